#pragma once
// The function table: for every function code 0..199 one row that says all
// there is to know about it: its display name and its button in "Select
// Function Type", its family, what the driver does with it and the function
// that computes it, how it is smoothed, how its values print and scale, and
// the parameters the column editor asks for it. The driver, the column
// editor, the chart and the listing all read these rows; a new function is
// a compute file and one row here.
#include <cstdint>
#include <span>
#include <string>

#include "engine/column_function.h"
#include "engine/dialog_id.h"

namespace zqt {

enum class FunctionCode : int16_t {
    kEnd = 0,
    kNull = 1,
    kStockPrice = 20,
    kStockVolume = 21,
    kStockEarnings = 22,
    kStockPe = 23,
    kTargetPrice1 = 24,
    kTargetPrice2 = 25,
    kTruncatedStockVolume = 26,
    kStandardDeviation = 30,
    kNotes = 31,
    kNull32 = 32,
    kColumnMath = 40,
    kColumnChange = 41,
    kColumnChangePercent = 42,
    kColumnChangeVsAvg = 43,
    kColumnChangeLogic = 44,
    kColumnSummation = 50,
    kMomentum = 51,
    kRateOfChange = 52,
    kOscillator = 53,
    kRelativeStrength = 54,
    kAdvances = 80,
    kDeclines = 81,
    kAdvancingVolume = 82,
    kDecliningVolume = 83,
    kArmsIndex = 85,
    kOnBalanceVolume = 100,
    kPriceVolumeTrend = 101,
    kNegativeVolumeIndicator = 102,
    kPositiveVolumeIndicator = 103,
    kVolumeAccumulatorOscillator = 110,
    kEaseOfMovement = 120,
    kWvad = 121,
    kWilderRsi = 140,
    kCommodityChannelIndex = 150,
    kDirectionalMovement = 151,
    kPositiveDirectional = 152,
    kNegativeDirectional = 153,
    kLaneStochastic = 161,
    kNull170 = 170,
    kPriceComparison = 180,
    kVolumeComparison = 181,
    kEarningsComparison = 182,
    kPeComparison = 183,
};

constexpr int16_t code_number(FunctionCode code) { return int16_t(code); }
constexpr bool is_code(int16_t stored, FunctionCode code) { return stored == code_number(code); }

inline constexpr int kFunctionCodes = 200;
inline constexpr int kFunctionNames = 43;
inline constexpr int kFunctionNameBytes = 24;  // 23 characters blank padded + NUL
inline constexpr int kFunctionButtonBase = 9;  // button id = name index + 9
inline constexpr int kLastFunctionButton = kFunctionButtonBase + kFunctionNames - 1;

enum class Family : int8_t {
    kEmpty,          // no function: ends the table, or unlisted
    kStockSeries,    // a figure of one stock by day
    kColumn,         // arithmetic on other columns of the table
    kMarketBreadth,  // counts over the group of stocks
    kVolume,         // accumulated from price and volume
    kOscillator,     // indicators over a period of days
    kNotes,
    kComparison,  // one value per stock of the group: the table lists by stock
};

// What the driver does with a column of this code besides running `compute`.
enum class DriverRole : int8_t {
    kUnlisted,   // computes nothing; the row keeps its contents, statistics taken again
    kEndsTable,  // NULL: row set to zero and the pass ends
    kNotes,      // row set to zero, no smoothing, no statistics
    kComputed,   // `compute` fills the row
};

enum class UsesStock : int8_t {
    kNever,
    kAlways,
    kUnlessIndexParameter,  // sets table_uses_stock unless p3 = 1
};

// How the listing prints a value.
enum class ValueFormat : int8_t {
    kHundredths,   // 12345 prints 123.45
    kWholeVolume,  // printed whole
};

// How the chart scales a graph.
enum class ScaleClass : int8_t {
    kOwnRange,    // from the column's minimum and maximum
    kPercentage,  // always 0.00 .. 100.00
    kBars,        // volume bars from the minimum up
};

// What a parameter holds; it decides how the column editor asks for it.
enum class ParameterMeaning : int8_t {
    kValueType,      // radio: minimum, maximum or average value
    kWindow,         // a day window: start in `field`, end in `second_field`; period, then offset
    kSymbol,         // the stock: 0 the current one, k + 1 stock k (a second dialog picks it)
    kPeriod,         // a number of days, 0..maximum
    kSourceColumn,   // a column counted from 1; out of range shows 1
    kChangeColumn,   // a column stored counted from 0, shown from 1
    kMathType,       // radio: the column math operation
    kOperandColumn,  // a column counted from 1, 0 for none; out of range shows 0
    kConstant,       // dollars in `field`, cents in `second_field`
    kChangeType,     // radio: which changes count
    kAbsoluteValue,  // radio: the value or its absolute value
};

// When a parameter is asked: column math asks a column or a constant for
// operand B, by its math type (p5).
enum class AskedWhen : int8_t { kAlways, kMathOnColumns, kMathWithConstant };

struct Parameter {
    int8_t field;  // the p field it is stored in
    ParameterMeaning meaning;
    DialogId dialog;
    DialogId second_dialog = DialogId::kNone;  // the window's offset
    int16_t maximum = 0;                       // last radio button, or highest value (0: set by the table)
    int8_t second_field = -1;
    AskedWhen when = AskedWhen::kAlways;
};

struct FunctionInfo {
    FunctionCode code = FunctionCode::kNull;
    int16_t name_index = 1;
    const char* name = nullptr;         // 23 characters blank padded
    const char* button_text = nullptr;  // its button in "Select Function Type"
    Family family = Family::kEmpty;
    DriverRole role = DriverRole::kUnlisted;
    ColumnFunction compute = nullptr;  // only for kComputed
    bool smoothed = false;
    int16_t smoothing_divisor = 1;  // the moving average time is divided by this first
    UsesStock uses_stock = UsesStock::kNever;
    bool binds_stock = false;  // p3 names the stock the column shows
    ValueFormat format = ValueFormat::kHundredths;
    ScaleClass scale = ScaleClass::kOwnRange;
    char graph_mark = 0;                  // drawn beside the graph's last point
    bool chain_ends_after_other = false;  // the editor's chain stops after its parameters
    std::span<const Parameter> parameters = {};

    constexpr bool is_comparison() const { return family == Family::kComparison; }
};

// The row of a code; a code outside 0..199 reads as an unlisted code.
const FunctionInfo& function_info(int code);

// Codes from the lowest comparison up list by stock and have neither a
// moving average nor a graph, even where the table lists no function.
bool in_comparison_range(int code);

// Name index of a code (1, "NULL", for unlisted codes).
int16_t function_name_index(int code);
// The 24-byte display name field of a name index 0..42 (blank padded, NUL at 23).
const char* function_name_field(int name_index);
// The display name of a code without its trailing blanks.
std::string function_name(int code);
// The lowest code whose name index is `name_index`, -1 when none.
int16_t lowest_code_of_name(int name_index);

// "Select Function Type": the button of a code, and the text of button id
// 10..51 ("" for any other id).
inline int16_t function_button_id(int code) {
    return int16_t(function_name_index(code) + kFunctionButtonBase);
}
const char* function_button_text(int button_id);
// The code the editor stores for a chosen button: the lowest code whose name
// index is button id - 9 (-1 when none).
inline int16_t code_of_button(int button_id) {
    return lowest_code_of_name(button_id - kFunctionButtonBase);
}

}  // namespace zqt
