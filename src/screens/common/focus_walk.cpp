/*
 * Turns key messages into a focus move, the id of a button to run or a typed character. screen_key
 * sorts the message; its focus key then goes to apply_focus_key, which either changes the
 * ButtonFocus or looks up the id at it. The ids are ten consecutive numbers, five for each column.
 */
#include "screens/common/focus_walk.h"

namespace zqt {

FocusKey focus_key_for(ws::VKey vk) {
    switch (vk) {
    case ws::VK_TAB:
    case ws::VK_RIGHT: return FocusKey::kNextArea;
    case ws::VK_LEFT: return FocusKey::kPreviousArea;
    case ws::VK_UP:
    case ws::VK_PAGEUP: return FocusKey::kPreviousPosition;
    case ws::VK_DOWN:
    case ws::VK_PAGEDOWN: return FocusKey::kNextPosition;
    case ws::VK_NEWLINE:
    case ws::VK_SPACE:
    case ws::VK_ENTER: return FocusKey::kPress;
    default: return FocusKey::kNone;
    }
}

void move_focus(ButtonFocus& focus, FocusKey key) {
    switch (key) {
    case FocusKey::kNextArea:
        // The position is kept while the area changes, so crossing the list loses nothing: from
        // left position 3, two steps reach right position 3.
        focus.area = int16_t(focus.area + 1);
        if (focus.area > kFocusRightButtons) focus.area = kFocusLeftButtons;
        break;
    case FocusKey::kPreviousArea:
        focus.area = int16_t(focus.area - 1);
        if (focus.area < kFocusLeftButtons) focus.area = kFocusRightButtons;
        break;
    case FocusKey::kPreviousPosition:
        focus.position = int16_t(focus.position - 1);
        if (focus.position < 0) focus.position = 4;
        break;
    case FocusKey::kNextPosition:
        focus.position = int16_t(focus.position + 1);
        if (focus.position > 4) focus.position = 0;
        break;
    default: break;
    }
}

int16_t focused_button_id(const ButtonFocus& focus, int16_t first_id) {
    if (focus.area == kFocusLeftButtons) return int16_t(first_id + focus.position);
    if (focus.area == kFocusRightButtons) return int16_t(first_id + 5 + focus.position);
    return 0;
}

ButtonFocus focus_on_button(int16_t id, int16_t first_id) {
    // The inverse of focused_button_id: with first_id 200, id 207 has offset 7, hence right
    // position 2, and 200 + 5 + 2 leads back to 207.
    const int offset = id - first_id;
    if (offset < 5) return ButtonFocus{kFocusLeftButtons, int16_t(offset)};
    return ButtonFocus{kFocusRightButtons, int16_t(offset - 5)};
}

ScreenKey screen_key(ws::MsgParam mp1, ws::MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    if (flags & ws::KEY_UP) return {};
    if (flags & ws::KEY_VIRTUAL) {
        const FocusKey key = focus_key_for(ws::char_vkey(mp2));
        // Other virtual keys go on to the character test, since a message can carry both flags.
        if (key != FocusKey::kNone) return ScreenKey{key, 0};
    }
    if (!(flags & ws::KEY_CHAR)) return {};
    return ScreenKey{FocusKey::kNone, ws::char_code(mp2)};
}

int16_t apply_focus_key(ButtonFocus& focus, FocusKey key, int16_t first_id) {
    // The focus does not move on a press. A result of 0 means there is nothing to run, whether the
    // focus moved or the press was in the list.
    if (key == FocusKey::kPress) return focused_button_id(focus, first_id);
    move_focus(focus, key);
    return 0;
}

}  // namespace zqt
