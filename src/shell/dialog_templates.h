#pragma once
// Every dialog template of the program, as data.
#include <cstdint>
#include <vector>

#include "winsys/templates.h"

namespace zqt {

// Control ids the templates share.
enum DialogControl : int16_t {
    kUpperText = 10,    // templates 4 and 5: the line above the display
    kDisplayText = 13,  // the text a stepping dialog shows
    kFirstEntry = 15,
    kSecondEntry = 16,
    kFirstRadio = 10,
};
// The colour swatch control: id 32776, the same 16 bits as a signed id.
inline constexpr int16_t kSwatchControl = static_cast<int16_t>(32776);

std::vector<ws::DialogTemplate> dialog_templates();

// Registers every template with the window system.
void register_dialog_templates();

}  // namespace zqt
