#pragma once
// The message lines of the automated update screen, as the work that runs
// inside it (the script generation, the stock writing) sees them.
#include <string_view>

namespace zqt {

class UpdateMessages {
public:
    virtual ~UpdateMessages() = default;
    // Shows the text as the next message line (and copies it to the log file
    // under the screen's rules).
    virtual void show_message(std::string_view text) = 0;
    // Draws the text over the message line just written, from its first
    // character column: a count that goes up without scrolling the display.
    virtual void redraw_last_message(std::string_view text) = 0;
};

}  // namespace zqt
