#pragma once
// The controls of a button screen: a list between two columns of five
// buttons, created, placed, focused and destroyed the same way on every
// screen of that layout. Each screen names its ids, texts and colours.
#include <cstdint>
#include <functional>

#include "screens/common/button_screen_layout.h"
#include "screens/common/focus_walk.h"
#include "winsys/winsys.h"

namespace zqt {

inline constexpr int kButtonScreenButtons = kButtonColumns * kButtonsPerColumn;

struct ButtonScreenControls {
    int16_t list_id = 0;
    // The left column from first_button, the right one from first_button + 5.
    int16_t first_button = 0;
    const char* const* button_texts = nullptr;  // kButtonScreenButtons of them
    int32_t list_characters = 0;                // the list is never wider than this
    int32_t list_background = 0;
    // By position % 2: the first, third and fifth button of each column,
    // and the second and fourth.
    int32_t button_background[2] = {0, 0};
};

// The id of the button at position 0..4 of column 0 (left) or 1 (right).
int16_t button_screen_id(const ButtonScreenControls& controls, int column, int position);
// True for the id of one of the screen's buttons.
bool is_button_screen_id(const ButtonScreenControls& controls, int16_t id);

// Creates the list hidden, lets fill_list fill it, shows the client and the
// list and then creates the buttons. Returns the list.
ws::Window open_button_screen(const ButtonScreenControls& controls, ws::Window client,
                              const ScreenFrame& frame, int32_t char_width,
                              const std::function<void(ws::Window)>& fill_list);
// Moves and sizes the list and the buttons to frame.
void place_button_screen(const ButtonScreenControls& controls, ws::Window client, const ScreenFrame& frame,
                         int32_t char_width);
// Destroys the list, then the buttons.
void destroy_button_screen(const ButtonScreenControls& controls, ws::Window client);

// Gives the keyboard focus to the control at the focus.
void focus_button_screen(const ButtonScreenControls& controls, const ButtonFocus& focus, ws::Window client);

// A command message of one of the buttons: its id, with the focus moved onto
// it when it was clicked (the focus walk continues from there); 0 for any
// other command.
int16_t button_screen_command(const ButtonScreenControls& controls, ButtonFocus& focus, ws::MsgParam mp1,
                              ws::MsgParam mp2);

}  // namespace zqt
