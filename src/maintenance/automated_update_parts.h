#pragma once
// The automated update screen's drawing of what a run shows: one view is made
// for each message that does work (the first paint, a timer tick) and draws
// on that message's presentation space.
#include <string_view>

#include "maintenance/automated_update.h"
#include "winsys/presentation_space.h"

namespace zqt {

class UpdateScreenView final : public UpdateView {
public:
    UpdateScreenView(AutomatedUpdateState& state, ws::Window client, ws::PresentationSpace* ps);

    void message_line(std::string_view line) override;
    void redraw_last_message(std::string_view text) override;
    void draw_counter(CounterField field, std::string_view text) override;

    // Fills the client, measures the Courier font and draws the counter panel.
    void draw_frame();
    // Selects the measured font and the text colours on the presentation space.
    void select_font();
    // After a resize: the client refilled, the panel and the last counters drawn again.
    void redraw_frame();

private:
    void draw_panel();

    AutomatedUpdateState& state_;
    UpdateDisplay& display_;
    ws::Window client_;
    ws::PresentationSpace* ps_;
};

}  // namespace zqt
