/*
 * Answers questions about a column's function code: its name, button text, the parameters to ask
 * for and the routine that computes it. The facts stand in constant rows that share the parameter
 * lists ahead of them. At compile time the rows are turned into an index from code to row and from
 * name to lowest code, and a check of both stops the build on a bad row. A lookup by code goes
 * through the index to its row; a lookup by name or button first finds the lowest code of that
 * name and then takes the same path. Nothing here changes at run time, so the lookups may be
 * called in any order.
 */
#include "engine/function_table.h"

#include <array>

#include "engine/column_arithmetic.h"
#include "engine/market_breadth.h"
#include "engine/price_oscillators.h"
#include "engine/stock_series.h"
#include "engine/volume_accumulators.h"

namespace zqt {
namespace {

using C = FunctionCode;
using D = DialogId;
using F = Family;
using M = ParameterMeaning;
using R = DriverRole;
using U = UsesStock;

// The radio dialogs' last buttons.
constexpr int16_t kLastValueType = 12;
constexpr int16_t kLastMathType = 17;
constexpr int16_t kLastChangeType = 15;
constexpr int16_t kLastAbsoluteValue = 11;
// Not a button number like the constants above but the upper bound of a length: each parameter
// here that means a period carries it as its maximum.
constexpr int16_t kLongestPeriod = 520;

// For the functions that ask no symbol. The window takes two dialogs and two fields in one entry,
// the period in 6 and the offset in 7. The lists below copy single entries by position, so
// reordering these two would also change kStockSeriesParameters.
constexpr Parameter kStockFigureParameters[] = {
    {.field = 5, .meaning = M::kValueType, .dialog = D::kValueType, .maximum = kLastValueType},
    {.field = 6,
     .meaning = M::kWindow,
     .dialog = D::kTimePeriod,
     .second_dialog = D::kTimeOffset,
     .second_field = 7},
};
// The first two entries are compile-time copies, so an edit to the figure list reaches both. Only
// the symbol in field 3 is added. The NULL rows and the unlisted codes use this list too, so
// changing it alters what is asked for a column that has no function yet.
constexpr Parameter kStockSeriesParameters[] = {
    kStockFigureParameters[0],
    kStockFigureParameters[1],
    {.field = 3, .meaning = M::kSymbol, .dialog = D::kSymbolChoice, .second_dialog = D::kSelectSymbol},
};
// The column is asked first although its field number is the higher one: the order of a list is
// independent of the order of the fields. Entry 1 is the period, and kColumnAndTwoPeriods relies
// on both positions.
constexpr Parameter kColumnAndPeriod[] = {
    {.field = 6, .meaning = M::kSourceColumn, .dialog = D::kSelectColumn},
    {.field = 3, .meaning = M::kPeriod, .dialog = D::kTimePeriod, .maximum = kLongestPeriod},
};
// The second period goes to field 7 because 6 already holds the column and 3 the first period. It
// has its own dialog, kTimePeriod2, which keeps the two questions apart.
constexpr Parameter kColumnAndTwoPeriods[] = {
    kColumnAndPeriod[0],
    kColumnAndPeriod[1],
    {.field = 7, .meaning = M::kPeriod, .dialog = D::kTimePeriod2, .maximum = kLongestPeriod},
};
constexpr Parameter kPeriod[] = {
    {.field = 3, .meaning = M::kPeriod, .dialog = D::kTimePeriod, .maximum = kLongestPeriod},
};
// Field 3 holds the second period here, but the only one in kPeriod. With 14 in field 6 and 9 in
// field 3, the first period is 14 and the second 9. Moving a function between the two lists
// therefore changes what its stored field 3 means.
constexpr Parameter kTwoPeriods[] = {
    {.field = 6, .meaning = M::kPeriod, .dialog = D::kTimePeriod, .maximum = kLongestPeriod},
    {.field = 3, .meaning = M::kPeriod, .dialog = D::kTimePeriod2, .maximum = kLongestPeriod},
};
// Field 7 is listed twice under different conditions: it is either the second operand's column or,
// together with field 4, a constant. The math type in field 5 is asked first because the
// conditions concern the kind of math. Code reading field 7 must know which kind applies before it
// takes the number for a column.
constexpr Parameter kColumnMathParameters[] = {
    {.field = 5, .meaning = M::kMathType, .dialog = D::kColumnMathType, .maximum = kLastMathType},
    {.field = 6, .meaning = M::kOperandColumn, .dialog = D::kOperandA},
    {.field = 7, .meaning = M::kOperandColumn, .dialog = D::kOperandB, .when = AskedWhen::kMathOnColumns},
    {.field = 7,
     .meaning = M::kConstant,
     .dialog = D::kOperandConstant,
     .second_field = 4,
     .when = AskedWhen::kMathWithConstant},
};
// The source column is in field 5 here, where column math keeps its math type, and field 6 holds
// the change type instead of a column. A field number has no meaning of its own; it has to be read
// through the list of the column's function.
constexpr Parameter kColumnChangeParameters[] = {
    {.field = 5, .meaning = M::kChangeColumn, .dialog = D::kSelectColumn},
    {.field = 6, .meaning = M::kChangeType, .dialog = D::kColumnChangeType, .maximum = kLastChangeType},
    {.field = 7, .meaning = M::kAbsoluteValue, .dialog = D::kAbsoluteValue, .maximum = kLastAbsoluteValue},
};
// Shares the column and change type with the list above, but field 7 is a period of up to 520
// instead of an absolute value choice of up to 11. The same stored number thus reads differently
// under the two lists.
constexpr Parameter kSummationParameters[] = {
    kColumnChangeParameters[0],
    kColumnChangeParameters[1],
    {.field = 7, .meaning = M::kPeriod, .dialog = D::kTimePeriod, .maximum = kLongestPeriod},
};
// Two groups of the same shape, one per side of the comparison: value type, period and offset in
// fields 5, 6, 7 for the first and 2, 3, 4 for the second. Field 3, the symbol in
// kStockSeriesParameters, is taken by the second period, so these functions ask no symbol.
constexpr Parameter kComparisonParameters[] = {
    {.field = 5, .meaning = M::kValueType, .dialog = D::kValueType1, .maximum = kLastValueType},
    {.field = 6,
     .meaning = M::kWindow,
     .dialog = D::kTimePeriod1,
     .second_dialog = D::kTimeOffset1,
     .second_field = 7},
    {.field = 2, .meaning = M::kValueType, .dialog = D::kValueType2, .maximum = kLastValueType},
    {.field = 3,
     .meaning = M::kWindow,
     .dialog = D::kTimePeriod2,
     .second_dialog = D::kTimeOffset2,
     .second_field = 4},
};

// Codes without a row, and the NULL codes, share this name and button.
constexpr const char* kNullName = "NULL                   ";
constexpr const char* kNullButton = "Null";

// A row for every code in use. Unlisted codes read as `kUnlisted`.
constexpr FunctionInfo kRows[] = {
    {.code = C::kEnd,
     .name_index = 0,
     .name = kNullName,
     .button_text = "",
     .role = R::kEndsTable,
     .parameters = kStockSeriesParameters},
    {.code = C::kNull,
     .name_index = 1,
     .name = kNullName,
     .button_text = kNullButton,
     .role = R::kEndsTable,
     .parameters = kStockSeriesParameters},
    {.code = C::kStockPrice,
     .name_index = 2,
     .name = "STOCK PRICE            ",
     .button_text = "Price",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_stock_price,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .binds_stock = true,
     .parameters = kStockSeriesParameters},
    {.code = C::kStockVolume,
     .name_index = 3,
     .name = "STOCK VOLUME           ",
     .button_text = "Volume",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_stock_volume,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .binds_stock = true,
     .format = ValueFormat::kWholeVolume,
     .scale = ScaleClass::kBars,
     .parameters = kStockSeriesParameters},
    {.code = C::kStockEarnings,
     .name_index = 40,
     .name = "STOCK EARNINGS         ",
     .button_text = "Stock EPS",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_stock_earnings,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .chain_ends_after_other = true,
     .parameters = kStockFigureParameters},
    {.code = C::kStockPe,
     .name_index = 41,
     .name = "STOCK PE               ",
     .button_text = "Stock PE",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_stock_pe,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .chain_ends_after_other = true,
     .parameters = kStockFigureParameters},
    {.code = C::kTargetPrice1,
     .name_index = 4,
     .name = "TARGET PRICE 1         ",
     .button_text = "Target 1",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_target_price_1,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .chain_ends_after_other = true,
     .parameters = kStockFigureParameters},
    {.code = C::kTargetPrice2,
     .name_index = 5,
     .name = "TARGET PRICE 2         ",
     .button_text = "Target 2",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_target_price_2,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .chain_ends_after_other = true,
     .parameters = kStockFigureParameters},
    {.code = C::kTruncatedStockVolume,
     .name_index = 7,
     .name = "TRUNCATED STOCK VOLUME ",
     .button_text = "Truncated Stock Volume",
     .family = F::kStockSeries,
     .role = R::kComputed,
     .compute = compute_truncated_stock_volume,
     .smoothed = true,
     .uses_stock = U::kUnlessIndexParameter,
     .binds_stock = true,
     .format = ValueFormat::kWholeVolume,
     .scale = ScaleClass::kBars,
     .parameters = kStockSeriesParameters},
    {.code = C::kStandardDeviation,
     .name_index = 28,
     .name = "STANDARD DEVIATION     ",
     .button_text = "Standard Deviation",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_standard_deviation,
     .smoothed = true,
     .chain_ends_after_other = true,
     .parameters = kColumnAndPeriod},
    {.code = C::kNotes,
     .name_index = 42,
     .name = "NOTES                  ",
     .button_text = "Notes",
     .family = F::kNotes,
     .role = R::kNotes,
     .chain_ends_after_other = true},
    {.code = C::kNull32,
     .name_index = 1,
     .name = kNullName,
     .button_text = kNullButton,
     .role = R::kEndsTable,
     .parameters = kStockSeriesParameters},
    {.code = C::kColumnMath,
     .name_index = 6,
     .name = "COLUMN MATH            ",
     .button_text = "Column Math",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_math,
     .smoothed = true,
     .parameters = kColumnMathParameters},
    {.code = C::kColumnChange,
     .name_index = 21,
     .name = "COLUMN CHANGE          ",
     .button_text = "Column Change",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_change,
     .parameters = kColumnChangeParameters},
    {.code = C::kColumnChangePercent,
     .name_index = 22,
     .name = "COLUMN CHANGE (PERCENT)",
     .button_text = "Colume Change (Percent)",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_change_percent,
     .parameters = kColumnChangeParameters},
    {.code = C::kColumnChangeVsAvg,
     .name_index = 23,
     .name = "COLUMN CHANGE (VS AVG) ",
     .button_text = "Colume Change (vs Avg)",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_change_vs_avg,
     .parameters = kColumnChangeParameters},
    {.code = C::kColumnChangeLogic,
     .name_index = 25,
     .name = "COLUMN CHANGE (LOGIC)  ",
     .button_text = "Colume Change (Logic)",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_change_logic,
     .parameters = kColumnChangeParameters},
    {.code = C::kColumnSummation,
     .name_index = 24,
     .name = "COLUMN SUMMATION       ",
     .button_text = "Column Summation",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_column_summation,
     .smoothed = true,
     .parameters = kSummationParameters},
    {.code = C::kMomentum,
     .name_index = 26,
     .name = "MOMENTUM               ",
     .button_text = "Momentum",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_momentum,
     .smoothed = true,
     .chain_ends_after_other = true,
     .parameters = kColumnAndPeriod},
    {.code = C::kRateOfChange,
     .name_index = 37,
     .name = "RATE OF CHANGE         ",
     .button_text = "Rate of Change",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_rate_of_change,
     .smoothed = true,
     .chain_ends_after_other = true,
     .parameters = kColumnAndPeriod},
    {.code = C::kOscillator,
     .name_index = 15,
     .name = "OSCILLATOR             ",
     .button_text = "Oscillator",
     .family = F::kColumn,
     .role = R::kComputed,
     .compute = compute_oscillator,
     .smoothed = true,
     .parameters = kColumnAndTwoPeriods},
    {.code = C::kRelativeStrength,
     .name_index = 27,
     .name = "RELATIVE STRENGTH      ",
     .button_text = "Relative Strength",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_relative_strength,
     .smoothed = true,
     .smoothing_divisor = 5,
     .scale = ScaleClass::kPercentage,
     .parameters = kPeriod},
    {.code = C::kAdvances,
     .name_index = 19,
     .name = "ADVANCES               ",
     .button_text = "Advances",
     .family = F::kMarketBreadth,
     .role = R::kComputed,
     .compute = compute_advances,
     .smoothed = true,
     .chain_ends_after_other = true},
    {.code = C::kDeclines,
     .name_index = 20,
     .name = "DECLINES               ",
     .button_text = "Declines",
     .family = F::kMarketBreadth,
     .role = R::kComputed,
     .compute = compute_declines,
     .smoothed = true,
     .chain_ends_after_other = true},
    {.code = C::kAdvancingVolume,
     .name_index = 16,
     .name = "ADVANCING VOLUME       ",
     .button_text = "Advancing Volume",
     .family = F::kMarketBreadth,
     .role = R::kComputed,
     .compute = compute_advancing_volume,
     .smoothed = true,
     .chain_ends_after_other = true},
    {.code = C::kDecliningVolume,
     .name_index = 17,
     .name = "DECLINING VOLUME       ",
     .button_text = "Declining Volume",
     .family = F::kMarketBreadth,
     .role = R::kComputed,
     .compute = compute_declining_volume,
     .smoothed = true,
     .chain_ends_after_other = true},
    {.code = C::kArmsIndex,
     .name_index = 18,
     .name = "ARMS INDEX             ",
     .button_text = "ARMS Index",
     .family = F::kMarketBreadth,
     .role = R::kComputed,
     .compute = compute_arms_index,
     .smoothed = true,
     .chain_ends_after_other = true},
    {.code = C::kOnBalanceVolume,
     .name_index = 8,
     .name = "ON BALANCE VOLUME      ",
     .button_text = "On Balance Volume",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_on_balance_volume,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .chain_ends_after_other = true},
    {.code = C::kPriceVolumeTrend,
     .name_index = 9,
     .name = "PRICE VOLUME TREND     ",
     .button_text = "Price Volume Trend",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_price_volume_trend,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .chain_ends_after_other = true},
    {.code = C::kNegativeVolumeIndicator,
     .name_index = 10,
     .name = "NEGATIVE VOLUME IND.   ",
     .button_text = "Negative Volume Indic.",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_negative_volume_indicator,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .chain_ends_after_other = true},
    {.code = C::kPositiveVolumeIndicator,
     .name_index = 11,
     .name = "POSITIVE VOLUME IND.   ",
     .button_text = "Positive Volume Indic.",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_positive_volume_indicator,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .chain_ends_after_other = true},
    {.code = C::kVolumeAccumulatorOscillator,
     .name_index = 34,
     .name = "VOLUME ACCUMULATOR OSC.",
     .button_text = "Volume Accumulator Osc",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_volume_accumulator_oscillator,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .parameters = kPeriod},
    {.code = C::kEaseOfMovement,
     .name_index = 30,
     .name = "ARMS EASE OF MOVEMENT  ",
     .button_text = "ARMS Ease of Movement",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_ease_of_movement,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .parameters = kPeriod},
    {.code = C::kWvad,
     .name_index = 29,
     .name = "WVAD                   ",
     .button_text = "WVAD",
     .family = F::kVolume,
     .role = R::kComputed,
     .compute = compute_wvad,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .parameters = kTwoPeriods},
    {.code = C::kWilderRsi,
     .name_index = 12,
     .name = "WILDER RSI             ",
     .button_text = "Wilder RSI",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_wilder_rsi,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .scale = ScaleClass::kPercentage,
     .parameters = kPeriod},
    {.code = C::kCommodityChannelIndex,
     .name_index = 31,
     .name = "COMMODITY CHANNEL INDEX",
     .button_text = "Commodity Channel Index",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_commodity_channel_index,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .parameters = kTwoPeriods},
    {.code = C::kDirectionalMovement,
     .name_index = 32,
     .name = "DIRECTIONAL MOVEMENT   ",
     .button_text = "Directional Movement",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_directional_movement,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .scale = ScaleClass::kPercentage,
     .parameters = kTwoPeriods},
    {.code = C::kPositiveDirectional,
     .name_index = 35,
     .name = "POSITIVE DIRECTIONAL   ",
     .button_text = "Positive Directional",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_positive_directional,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .scale = ScaleClass::kPercentage,
     .graph_mark = 'P',
     .parameters = kTwoPeriods},
    {.code = C::kNegativeDirectional,
     .name_index = 36,
     .name = "NEGATIVE DIRECTIONAL   ",
     .button_text = "Negative Directional",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_negative_directional,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .scale = ScaleClass::kPercentage,
     .graph_mark = 'M',
     .parameters = kTwoPeriods},
    {.code = C::kLaneStochastic,
     .name_index = 33,
     .name = "LANE STOCHASTIC        ",
     .button_text = "Lane Stochastic",
     .family = F::kOscillator,
     .role = R::kComputed,
     .compute = compute_lane_stochastic,
     .smoothed = true,
     .uses_stock = U::kAlways,
     .scale = ScaleClass::kPercentage,
     .parameters = kPeriod},
    {.code = C::kNull170,
     .name_index = 1,
     .name = kNullName,
     .button_text = kNullButton,
     .role = R::kEndsTable,
     .parameters = kStockSeriesParameters},
    {.code = C::kPriceComparison,
     .name_index = 13,
     .name = "PRICE COMPARISON       ",
     .button_text = "Price Comparison",
     .family = F::kComparison,
     .role = R::kComputed,
     .compute = compute_price_comparison,
     .parameters = kComparisonParameters},
    {.code = C::kVolumeComparison,
     .name_index = 14,
     .name = "VOLUME COMPARISON      ",
     .button_text = "Volume Comparison",
     .family = F::kComparison,
     .role = R::kComputed,
     .compute = compute_volume_comparison,
     .parameters = kComparisonParameters},
    {.code = C::kEarningsComparison,
     .name_index = 38,
     .name = "EARNINGS COMPARISON    ",
     .button_text = "EPS Comparison",
     .family = F::kComparison,
     .role = R::kComputed,
     .compute = compute_earnings_comparison,
     .parameters = kComparisonParameters},
    {.code = C::kPeComparison,
     .name_index = 39,
     .name = "PE COMPARISON          ",
     .button_text = "PE Comparison",
     .family = F::kComparison,
     .role = R::kComputed,
     .compute = compute_pe_comparison,
     .parameters = kComparisonParameters},
};

// Every code without a row of its own; the column editor asks it what a
// stock series asks.
constexpr FunctionInfo kUnlisted{.name_index = 1,
                                 .name = kNullName,
                                 .button_text = kNullButton,
                                 .parameters = kStockSeriesParameters};

// Two directions of lookup over the same rows. Codes have gaps, so a row's position cannot be
// computed from its code. Several codes may share one name, so the way back from a name has to
// settle on one of them, the lowest.
struct Index {
    std::array<int16_t, kFunctionCodes> row_of_code{};  // -1: unlisted
    std::array<int16_t, kFunctionNames> lowest_code{};  // -1: none
    // Starts one past the highest code, so that any comparison row lowers it.
    int16_t first_comparison = kFunctionCodes;
};

// Runs during compilation, where an access outside an array is an error. A row with a code or name
// index beyond the tables therefore fails to build instead of writing past them.
constexpr Index build_index() {
    Index x;
    // The arrays start as zeros, and 0 is a valid row and a valid code. Without these fills an
    // unlisted code would read as the first row, the one that ends a table.
    x.row_of_code.fill(-1);
    x.lowest_code.fill(-1);
    for (size_t r = 0; r < std::size(kRows); ++r) {
        const int16_t code = code_number(kRows[r].code);
        // If two rows had the same code, the later one would replace the earlier in the index.
        x.row_of_code[size_t(code)] = int16_t(r);
        if (kRows[r].is_comparison() && code < x.first_comparison) x.first_comparison = code;
    }
    // Runs downwards so that the last write for a name comes from its lowest code: if codes 40 and
    // 12 shared a name, 40 would be stored first and 12 would then overwrite it. This needs
    // row_of_code complete, hence the separate loop after the first.
    for (int code = kFunctionCodes - 1; code >= 0; --code) {
        const int16_t r = x.row_of_code[size_t(code)];
        // Unlisted codes count under the NULL name, so the lowest code of that name may be one
        // without a row. That does no harm to the text lookups, since kUnlisted has the same name
        // and button as the NULL rows.
        x.lowest_code[size_t(r < 0 ? kUnlisted.name_index : kRows[r].name_index)] = int16_t(code);
    }
    return x;
}

// A compile-time constant, so it is ready before any code runs, static initializers of other
// sources included. It must precede rows_are_sound, which reads it.
constexpr Index kIndex = build_index();

// States the rules the lookups and their callers lean on. Only kRows is walked; kUnlisted is
// outside these checks and has to be kept right by hand.
constexpr bool rows_are_sound() {
    for (const FunctionInfo& f : kRows) {
        // Fails when just one of the two holds. A caller that sees the computed role may thus call
        // the routine without testing for null, and a row with another role cannot carry a routine
        // that would go unused.
        if ((f.role == R::kComputed) != (f.compute != nullptr)) return false;
        if (f.name_index < 0 || f.name_index >= kFunctionNames) return false;
        // Names are fixed-width fields padded with blanks, with one byte left for the closing NUL.
        // "COLUMN CHANGE (PERCENT)" fills all 23 characters, while "WVAD" needs 19 blanks.
        // char_traits is used because its length works in a constant expression.
        if (std::char_traits<char>::length(f.name) != kFunctionNameBytes - 1) return false;
        // Every code from the lowest comparison up is a comparison or unlisted.
        if (code_number(f.code) >= kIndex.first_comparison && !f.is_comparison()) return false;
    }
    // Every name index needs at least one code. This lets function_name_field and
    // function_button_text use lowest_code as an index without testing for -1; a gap in the
    // numbering of names would break them.
    for (int16_t code : kIndex.lowest_code)
        if (code < 0) return false;
    return true;
}
// Adding a function means adding a row with the next free name index and raising kFunctionNames
// with it; forgetting either half stops the build here or in build_index.
static_assert(rows_are_sound());

}  // namespace

// Accepts any int and always returns a row, so callers need no test of their own. The range is
// checked before the cast, which would turn a negative code into a huge index. The reference is to
// constant data and stays valid for the whole run. An out-of-range code cannot be told from an
// unlisted one by the result.
const FunctionInfo& function_info(int code) {
    if (code < 0 || code >= kFunctionCodes) return kUnlisted;
    const int16_t r = kIndex.row_of_code[size_t(code)];
    return r < 0 ? kUnlisted : kRows[r];
}

// One comparison is enough because rows_are_sound keeps other functions below the lowest
// comparison code. It is wider than is_comparison(): unlisted codes above that point, and numbers
// past the end of the table, also give true.
bool in_comparison_range(int code) { return code >= kIndex.first_comparison; }

int16_t function_name_index(int code) { return function_info(code).name_index; }

// Returns the padded field, blanks included. An index outside the table is replaced by that of the
// NULL name before it is used, so the result is never null. The text is a literal and must not be
// freed.
const char* function_name_field(int name_index) {
    if (name_index < 0 || name_index >= kFunctionNames) name_index = kUnlisted.name_index;
    return function_info(kIndex.lowest_code[size_t(name_index)]).name;
}

// Goes from the code to its name index and back through the lowest code of that name, so codes
// sharing an index get the same text. The padding is then cut: "WILDER RSI" loses 13 of its 23
// characters. The test for empty keeps back() from being called on an empty string.
std::string function_name(int code) {
    std::string s(function_name_field(function_name_index(code)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Unlike function_name_field, a bad index is reported as -1 and not replaced by the NULL name.
// Within range the result is at least 0, as the build check guarantees, so -1 means only that the
// index was wrong.
int16_t lowest_code_of_name(int name_index) {
    if (name_index < 0 || name_index >= kFunctionNames) return -1;
    return kIndex.lowest_code[size_t(name_index)];
}

// Button ids are the base plus the name index, so kFunctionButtonBase + 12 gives index 12 and the
// text "Wilder RSI". Functions that share a name share one button, labelled from the row of the
// lowest code.
const char* function_button_text(int button_id) {
    const int index = button_id - kFunctionButtonBase;
    // Index 0 is left out because it belongs to the row that ends a table, which has no button.
    // Ids below the base give a negative index and are caught by the same test.
    if (index < 1 || index >= kFunctionNames) return "";
    return function_info(kIndex.lowest_code[size_t(index)]).button_text;
}

}  // namespace zqt
