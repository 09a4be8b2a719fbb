#pragma once
// The rules of the common dialog procedure that need no window: families,
// stepping with the wrap to the opposite bound, focus movement, display texts.
#include <cstdint>
#include <string>

#include "shell/dialog_state.h"

namespace zqt {

// Button ids of the stepping row.
enum DialogButton : int16_t {
    kButtonOk = 1,
    kButtonCancel = 2,  // the command Escape produces
    kButtonNext = 100,
    kButtonFastDown = 101,  // <<
    kButtonDown = 102,      // <
    kButtonUp = 103,        // >
    kButtonFastUp = 104,    // >>
};

enum class DialogFamily { kRadio, kColour, kStepping, kEntry };

DialogFamily dialog_family(int16_t kind);
bool is_colour_kind(int16_t kind);
// Kinds 252 and 254: < and > end the dialog like OK, with value 1 or 3.
bool steps_end_dialog(int16_t kind);

// Applies command 101..104 to request.value; the result past a bound becomes
// the opposite bound, never a modular wrap.
void step_value(DialogRequest& request, int16_t command);

// The highest focus position: 5, or 6 with the NEXT button of kind 177.
int16_t highest_focus(int16_t kind);
// Focus position after a key: up (+1) or down (-1), wrapping at both ends.
int16_t move_focus(int16_t focus, int delta, int16_t kind);
// The button id at a focus position (0 when there is none).
int16_t button_at_focus(int16_t focus);

// The display text of kinds 105, 109, 129 and 131; empty for the others.
std::string stepping_display_text(int16_t kind, int16_t value);

}  // namespace zqt
