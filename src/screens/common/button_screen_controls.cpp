/*
 * Creates a list and its flanking push buttons from a ButtonScreenControls description and then
 * manages them without keeping any window handles. Opening gives each child a fixed id under the
 * client; placing, focusing and destroying look the children up again by id, so the same
 * description has to be passed every time. Opening and placing take their rectangles from the same
 * layout functions, so a resized screen matches a new one. The button ids are consecutive, which
 * lets the id test and the text lookup work by arithmetic.
 */
#include "screens/common/button_screen_controls.h"

#include "shell/screen_switch.h"

namespace zqt {

// With first_button 100, column 1 and position 2 give 100 + 1 * 5 + 2 = 107. The column must be 0
// or 1 and the position 0 to 4, or the id falls outside the screen's range.
int16_t button_screen_id(const ButtonScreenControls& controls, int column, int position) {
    return int16_t(controls.first_button + column * kButtonsPerColumn + position);
}

bool is_button_screen_id(const ButtonScreenControls& controls, int16_t id) {
    return id >= controls.first_button && id < controls.first_button + kButtonScreenButtons;
}

ws::Window open_button_screen(const ButtonScreenControls& controls, ws::Window client,
                              const ScreenFrame& frame, int32_t char_width,
                              const std::function<void(ws::Window)>& fill_list) {
    const ControlRect l = list_rect(frame, char_width, controls.list_characters);
    const ws::Window list = ws::create_control(client, ws::ControlKind::ListBox, controls.list_id, "", l.x,
                                               l.y, l.cx, l.cy, ws::STYLE_HIDDEN);
    ws::set_control_colours(list, CLR_WHITE, controls.list_background);
    // The list is still hidden while it is filled, so its rows do not appear one by one.
    fill_list(list);
    show_client(client);
    ws::show_window(list, true);
    for (int column = 0; column < kButtonColumns; ++column)
        for (int position = 0; position < kButtonsPerColumn; ++position) {
            const ControlRect b = button_rect(frame, column, position);
            const int16_t id = button_screen_id(controls, column, position);
            const ws::Window button =
                ws::create_control(client, ws::ControlKind::PushButton, id,
                                   controls.button_texts[id - controls.first_button], b.x, b.y, b.cx, b.cy);
            // position % 2 restarts in each column, so buttons side by side share a colour.
            ws::set_control_colours(button, CLR_WHITE, controls.button_background[position % 2]);
        }
    return list;
}

void place_button_screen(const ButtonScreenControls& controls, ws::Window client, const ScreenFrame& frame,
                         int32_t char_width) {
    const ControlRect l = list_rect(frame, char_width, controls.list_characters);
    ws::set_window_pos(ws::window_from_id(client, controls.list_id), l.x, l.y, l.cx, l.cy,
                       ws::SWP_MOVE | ws::SWP_SIZE);
    for (int column = 0; column < kButtonColumns; ++column)
        for (int position = 0; position < kButtonsPerColumn; ++position) {
            const ControlRect b = button_rect(frame, column, position);
            ws::set_window_pos(ws::window_from_id(client, button_screen_id(controls, column, position)),
                               b.x, b.y, b.cx, b.cy, ws::SWP_MOVE | ws::SWP_SIZE);
        }
}

void destroy_button_screen(const ButtonScreenControls& controls, ws::Window client) {
    // A child that is not found is skipped, so a second call does nothing.
    if (const ws::Window list = ws::window_from_id(client, controls.list_id)) ws::destroy_window(list);
    for (int i = 0; i < kButtonScreenButtons; ++i)
        if (const ws::Window w = ws::window_from_id(client, int16_t(controls.first_button + i)))
            ws::destroy_window(w);
}

void focus_button_screen(const ButtonScreenControls& controls, const ButtonFocus& focus,
                         ws::Window client) {
    const int16_t id =
        focus.area == kFocusList ? controls.list_id : focused_button_id(focus, controls.first_button);
    ws::set_focus(ws::window_from_id(client, id));
}

int16_t button_screen_command(const ButtonScreenControls& controls, ButtonFocus& focus, ws::MsgParam mp1,
                              ws::MsgParam mp2) {
    const int16_t id = ws::low16s(mp1);
    // 0 means "not ours" to the caller, so no button may have the id 0.
    if (!is_button_screen_id(controls, id)) return 0;
    // A command from another source still returns its id but leaves the focus where it was.
    if (ws::low16(mp2) == ws::CMD_FROM_BUTTON) focus = focus_on_button(id, controls.first_button);
    return id;
}

}  // namespace zqt
