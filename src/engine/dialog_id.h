#pragma once
// The numbers of the dialog templates. The function table names here the
// dialogs that ask a column's parameters, so the names live below the
// window system, where the engine may see them; the shell registers its
// templates under the same names.
#include <cstdint>

namespace zqt {

enum class DialogId : int16_t {
    kNone = 0,
    kSelectSymbol = 4,
    kSelectTable = 5,
    kElementColour = 6,  // "Select Graph Color"
    kGraphColour = 7,    // "Select Chart Color"
    kUpdateType = 8,
    kQuoteSource = 9,
    kCompanyName = 10,
    kTargetPrices = 11,
    kTimerValue = 12,
    kSplitValues = 13,
    kDistribution = 14,
    kStockValuesByDate = 15,
    kTableName = 16,
    kFunctionType = 17,
    kColumnName = 18,
    kAverageType = 19,
    kAverageTime = 20,
    kGraphType = 21,
    kAbsoluteValue = 22,
    kGraphScale = 23,
    kColumnMathType = 24,
    kOperandA = 25,
    kOperandB = 26,
    kOperandConstant = 27,
    kValueType = 28,
    kTimePeriod = 29,
    kTimeOffset = 30,
    kSymbolChoice = 31,
    kValueType1 = 33,
    kTimePeriod1 = 34,
    kTimeOffset1 = 35,
    kValueType2 = 36,
    kTimePeriod2 = 37,
    kTimeOffset2 = 38,
    kSelectColumn = 39,
    kColumnChangeType = 40,
    kPaletteColours = 41,
    kStockValuesBySymbol = 42,
};

constexpr int16_t template_number(DialogId id) { return int16_t(id); }

}  // namespace zqt
