/*
 * Holds the window-free arithmetic of the dialogs: which family a kind belongs to, how a button
 * changes the value and how the focus walks along the button row. A focus position becomes a
 * button id through button_at_focus, and step_value applies such an id to the request. Only
 * step_value changes what it is given; the other functions compute from their arguments.
 */
#include "shell/dialog_stepping.h"

#include <cstdio>

namespace zqt {

bool is_colour_kind(int16_t kind) {
    return kind == kColourClosingKind || kind == kElementColourKind || kind == kGraphColourKind ||
           kind == kPaletteColoursKind;
}

DialogFamily dialog_family(int16_t kind) {
    // Must come before the range tests: 107, 127 and 177 are colour kinds but also lie in
    // 100..199, and would otherwise count as stepping.
    if (is_colour_kind(kind)) return DialogFamily::kColour;
    if (kind >= 100 && kind <= 199) return DialogFamily::kStepping;
    if (kind >= 200 && kind <= 299) return DialogFamily::kEntry;
    return DialogFamily::kRadio;
}

bool steps_end_dialog(int16_t kind) {
    return kind == kStockValuesByDateKind || kind == kStockValuesBySymbolKind;
}

void step_value(DialogRequest& r, int16_t command) {
    // Sums are taken in 32 bits so that a value near the 16-bit limit still
    // wraps to the opposite bound.
    int32_t v = r.value;
    switch (command) {
    case kButtonUp:
        v += 1;
        // Overshoot is not carried over: with bounds 1 and 120 and a big step of 10, fast up from
        // 115 reaches 125 and gives 1.
        if (v > r.maximum) v = r.minimum;
        break;
    case kButtonFastUp:
        v += r.big_step;
        if (v > r.maximum) v = r.minimum;
        break;
    case kButtonDown:
        v -= 1;
        if (v < r.minimum) v = r.maximum;
        break;
    case kButtonFastDown:
        v -= r.big_step;
        if (v < r.minimum) v = r.maximum;
        break;
    default: return;
    }
    r.value = static_cast<int16_t>(v);
}

int16_t highest_focus(int16_t kind) { return kind == kPaletteColoursKind ? 6 : 5; }

int16_t move_focus(int16_t focus, int delta, int16_t kind) {
    const int16_t top = highest_focus(kind);
    int f = focus + delta;
    // Going down from 1 gives 0 and so lands on the top position, 5 or 6 depending on the kind.
    if (f < 1) f = top;
    if (f > top) f = 1;
    return static_cast<int16_t>(f);
}

int16_t button_at_focus(int16_t focus) {
    switch (focus) {
    case 1: return kButtonFastDown;
    case 2: return kButtonDown;
    case 3: return kButtonOk;
    case 4: return kButtonUp;
    case 5: return kButtonFastUp;
    case 6: return kButtonNext;
    default: return 0;
    }
}

std::string stepping_display_text(int16_t kind, int16_t value) {
    char buf[64];
    switch (kind) {
    case kDaysKind: std::snprintf(buf, sizeof buf, "Time = %3.3d Days", value); break;
    case kColumnKind: std::snprintf(buf, sizeof buf, "Column = %2.2d", value); break;
    case kConstantKind:
        // The value is in hundredths: 1250 splits into 12 and 50 and shows as "Constant = 012.50".
        std::snprintf(buf, sizeof buf, "Constant = %3.3d.%2.2d", value / 100, value % 100);
        break;
    case kTimerKind: std::snprintf(buf, sizeof buf, "Timer = %4.4d (Msec)", value); break;
    default: return {};
    }
    return buf;
}

}  // namespace zqt
