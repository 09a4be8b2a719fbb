#pragma once
// What the common dialog procedure does with the dialog it runs: each caller
// names its kind before the dialog opens. The hundreds say the family:
// 0..99 radio buttons, 100..199 stepping, 200..299 entry fields; the colour
// kinds are picked out by name (dialog_stepping.cpp).
#include <cstdint>

namespace zqt {

enum DialogKind : int16_t {
    kNoDialogKind = 0,
    kColourClosingKind = 1,  // also marks a colour window that is closing
    kFunctionTypeKind = 2,
    kAverageTypeKind = 4,
    kGraphTypeKind = 6,  // two radio groups
    kGraphScaleKind = 8,
    kOtherRadioKind = 9,
    kUpdateTypeKind = 11,
    kServiceKind = 12,
    kDaysKind = 105,  // "Time = 000 Days"
    kElementColourKind = 107,
    kColumnKind = 109,  // "Column = 00"
    kGraphColourKind = 127,
    kConstantKind = 129,  // "Constant = 000.00"
    kTimerKind = 131,     // "Timer = 0000 (Msec)"
    kPaletteColoursKind = 177,
    kSelectTableKind = 196,
    kSelectSymbolKind = 197,
    kTableNameKind = 201,
    kColumnNameKind = 202,
    kCompanyNameKind = 203,
    kDistributionKind = 211,
    kSplitKind = 251,
    kStockValuesByDateKind = 252,
    kTargetPricesKind = 253,
    kStockValuesBySymbolKind = 254,
};

}  // namespace zqt
