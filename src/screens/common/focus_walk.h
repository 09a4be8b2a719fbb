#pragma once
// The keyboard focus of the table screens: three areas (left buttons, list,
// right buttons) and a position 0..4 within a button column, both wrapping.
#include <cstdint>

#include "winsys/messages.h"

namespace zqt {

enum FocusArea : int16_t { kFocusLeftButtons = 1, kFocusList = 2, kFocusRightButtons = 3 };

struct ButtonFocus {
    int16_t area = kFocusLeftButtons;
    int16_t position = 0;
};

enum class FocusKey : uint8_t { kNone, kNextArea, kPreviousArea, kPreviousPosition, kNextPosition, kPress };

// What a virtual key does: Tab and Right the next area, Left the previous one,
// Up and Page Up the previous position, Down and Page Down the next one,
// Newline, Space and Enter press the button at the focus.
FocusKey focus_key_for(ws::VKey vk);

// Moves the focus for a navigation key (kPress and kNone change nothing).
void move_focus(ButtonFocus& focus, FocusKey key);

// The id of the button at the focus, the left column numbered from first_id
// and the right one from first_id + 5; 0 while the focus is in the list.
int16_t focused_button_id(const ButtonFocus& focus, int16_t first_id);

// The focus on the button with this id (first_id .. first_id + 9).
ButtonFocus focus_on_button(int16_t id, int16_t first_id);

// A key message on a button screen: a focus key, or else the character it
// typed (0 for none). Key releases are neither.
struct ScreenKey {
    FocusKey focus = FocusKey::kNone;
    uint16_t character = 0;
};
ScreenKey screen_key(ws::MsgParam mp1, ws::MsgParam mp2);

// Applies a focus key: kPress gives the id of the button at the focus (0 in
// the list) for the caller to run; the others move the focus and give 0.
int16_t apply_focus_key(ButtonFocus& focus, FocusKey key, int16_t first_id);

}  // namespace zqt
