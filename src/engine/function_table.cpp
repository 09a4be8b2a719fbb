#include "engine/function_table.h"

#include <array>

#include "engine/column_arithmetic.h"
#include "engine/market_breadth.h"
#include "engine/price_oscillators.h"
#include "engine/stock_series.h"
#include "engine/volume_accumulators.h"

namespace zqt {
namespace {

// Display names by name index, each 23 characters blank padded.
constexpr const char* kNames[kFunctionNames] = {
    "NULL                   ",   // 0
    "NULL                   ",   // 1
    "STOCK PRICE            ",   // 2
    "STOCK VOLUME           ",   // 3
    "TARGET PRICE 1         ",   // 4
    "TARGET PRICE 2         ",   // 5
    "COLUMN MATH            ",   // 6
    "TRUNCATED STOCK VOLUME ",   // 7
    "ON BALANCE VOLUME      ",   // 8
    "PRICE VOLUME TREND     ",   // 9
    "NEGATIVE VOLUME IND.   ",   // 10
    "POSITIVE VOLUME IND.   ",   // 11
    "WILDER RSI             ",   // 12
    "PRICE COMPARISON       ",   // 13
    "VOLUME COMPARISON      ",   // 14
    "OSCILLATOR             ",   // 15
    "ADVANCING VOLUME       ",   // 16
    "DECLINING VOLUME       ",   // 17
    "ARMS INDEX             ",   // 18
    "ADVANCES               ",   // 19
    "DECLINES               ",   // 20
    "COLUMN CHANGE          ",   // 21
    "COLUMN CHANGE (PERCENT)",   // 22
    "COLUMN CHANGE (VS AVG) ",   // 23
    "COLUMN SUMMATION       ",   // 24
    "COLUMN CHANGE (LOGIC)  ",   // 25
    "MOMENTUM               ",   // 26
    "RELATIVE STRENGTH      ",   // 27
    "STANDARD DEVIATION     ",   // 28
    "WVAD                   ",   // 29
    "ARMS EASE OF MOVEMENT  ",   // 30
    "COMMODITY CHANNEL INDEX",   // 31
    "DIRECTIONAL MOVEMENT   ",   // 32
    "LANE STOCHASTIC        ",   // 33
    "VOLUME ACCUMULATOR OSC.",   // 34
    "POSITIVE DIRECTIONAL   ",   // 35
    "NEGATIVE DIRECTIONAL   ",   // 36
    "RATE OF CHANGE         ",   // 37
    "EARNINGS COMPARISON    ",   // 38
    "PE COMPARISON          ",   // 39
    "STOCK EARNINGS         ",   // 40
    "STOCK PE               ",   // 41
    "NOTES                  ",   // 42
};

// Dialog 17 button texts by name index (index 0 has no button).
constexpr const char* kButtonTexts[kFunctionNames] = {
    "",                          // 0
    "Null",                      // 10
    "Price",                     // 11
    "Volume",                    // 12
    "Target 1",                  // 13
    "Target 2",                  // 14
    "Column Math",               // 15
    "Truncated Stock Volume",    // 16
    "On Balance Volume",         // 17
    "Price Volume Trend",        // 18
    "Negative Volume Indic.",    // 19
    "Positive Volume Indic.",    // 20
    "Wilder RSI",                // 21
    "Price Comparison",          // 22
    "Volume Comparison",         // 23
    "Oscillator",                // 24
    "Advancing Volume",          // 25
    "Declining Volume",          // 26
    "ARMS Index",                // 27
    "Advances",                  // 28
    "Declines",                  // 29
    "Column Change",             // 30
    "Colume Change (Percent)",   // 31
    "Colume Change (vs Avg)",    // 32
    "Column Summation",          // 33
    "Colume Change (Logic)",     // 34
    "Momentum",                  // 35
    "Relative Strength",         // 36
    "Standard Deviation",        // 37
    "WVAD",                      // 38
    "ARMS Ease of Movement",     // 39
    "Commodity Channel Index",   // 40
    "Directional Movement",      // 41
    "Lane Stochastic",           // 42
    "Volume Accumulator Osc",    // 43
    "Positive Directional",      // 44
    "Negative Directional",      // 45
    "Rate of Change",            // 46
    "EPS Comparison",            // 47
    "PE Comparison",             // 48
    "Stock EPS",                 // 49
    "Stock PE",                  // 50
    "Notes",                     // 51
};

using R = DriverRole;
using U = UsesStock;

constexpr FunctionInfo kListed[] = {
    {0, 0, R::kEndsTable, nullptr, false, 1, U::kNever},
    {1, 1, R::kEndsTable, nullptr, false, 1, U::kNever},
    {20, 2, R::kComputed, compute_stock_price, true, 1, U::kUnlessIndexParameter},
    {21, 3, R::kComputed, compute_stock_volume, true, 1, U::kUnlessIndexParameter},
    {22, 40, R::kComputed, compute_stock_earnings, true, 1, U::kUnlessIndexParameter},
    {23, 41, R::kComputed, compute_stock_pe, true, 1, U::kUnlessIndexParameter},
    {24, 4, R::kComputed, compute_target_price_1, true, 1, U::kUnlessIndexParameter},
    {25, 5, R::kComputed, compute_target_price_2, true, 1, U::kUnlessIndexParameter},
    {26, 7, R::kComputed, compute_truncated_stock_volume, true, 1, U::kUnlessIndexParameter},
    {30, 28, R::kComputed, compute_standard_deviation, true, 1, U::kNever},
    {31, 42, R::kNotes, nullptr, false, 1, U::kNever},
    {32, 1, R::kEndsTable, nullptr, false, 1, U::kNever},
    {40, 6, R::kComputed, compute_column_math, true, 1, U::kNever},
    {41, 21, R::kComputed, compute_column_change, false, 1, U::kNever},
    {42, 22, R::kComputed, compute_column_change_percent, false, 1, U::kNever},
    {43, 23, R::kComputed, compute_column_change_vs_avg, false, 1, U::kNever},
    {44, 25, R::kComputed, compute_column_change_logic, false, 1, U::kNever},
    {50, 24, R::kComputed, compute_column_summation, true, 1, U::kNever},
    {51, 26, R::kComputed, compute_momentum, true, 1, U::kNever},
    {52, 37, R::kComputed, compute_rate_of_change, true, 1, U::kNever},
    {53, 15, R::kComputed, compute_oscillator, true, 1, U::kNever},
    {54, 27, R::kComputed, compute_relative_strength, true, 5, U::kNever},
    {80, 19, R::kComputed, compute_advances, true, 1, U::kNever},
    {81, 20, R::kComputed, compute_declines, true, 1, U::kNever},
    {82, 16, R::kComputed, compute_advancing_volume, true, 1, U::kNever},
    {83, 17, R::kComputed, compute_declining_volume, true, 1, U::kNever},
    {85, 18, R::kComputed, compute_arms_index, true, 1, U::kNever},
    {100, 8, R::kComputed, compute_on_balance_volume, true, 1, U::kAlways},
    {101, 9, R::kComputed, compute_price_volume_trend, true, 1, U::kAlways},
    {102, 10, R::kComputed, compute_negative_volume_indicator, true, 1, U::kAlways},
    {103, 11, R::kComputed, compute_positive_volume_indicator, true, 1, U::kAlways},
    {110, 34, R::kComputed, compute_volume_accumulator_oscillator, true, 1, U::kAlways},
    {120, 30, R::kComputed, compute_ease_of_movement, true, 1, U::kAlways},
    {121, 29, R::kComputed, compute_wvad, true, 1, U::kAlways},
    {140, 12, R::kComputed, compute_wilder_rsi, true, 1, U::kAlways},
    {150, 31, R::kComputed, compute_commodity_channel_index, true, 1, U::kAlways},
    {151, 32, R::kComputed, compute_directional_movement, true, 1, U::kAlways},
    {152, 35, R::kComputed, compute_positive_directional, true, 1, U::kAlways},
    {153, 36, R::kComputed, compute_negative_directional, true, 1, U::kAlways},
    {161, 33, R::kComputed, compute_lane_stochastic, true, 1, U::kAlways},
    {170, 1, R::kEndsTable, nullptr, false, 1, U::kNever},
    {180, 13, R::kComputed, compute_price_comparison, false, 1, U::kNever},
    {181, 14, R::kComputed, compute_volume_comparison, false, 1, U::kNever},
    {182, 38, R::kComputed, compute_earnings_comparison, false, 1, U::kNever},
    {183, 39, R::kComputed, compute_pe_comparison, false, 1, U::kNever},
};

struct Table {
    std::array<FunctionInfo, kFunctionCodes> entry;
    std::array<int16_t, kFunctionNames> lowest_code;
    FunctionInfo unlisted;
};

Table build_table() {
    Table t{};
    t.unlisted = {-1, 1, R::kUnlisted, nullptr, false, 1, U::kNever};
    for (int code = 0; code < kFunctionCodes; ++code) {
        t.entry[code] = t.unlisted;
        t.entry[code].code = int16_t(code);
    }
    for (const FunctionInfo& f : kListed) t.entry[f.code] = f;
    t.lowest_code.fill(-1);
    for (int code = kFunctionCodes - 1; code >= 0; --code) t.lowest_code[t.entry[code].name_index] = int16_t(code);
    return t;
}

const Table& table() {
    static const Table t = build_table();
    return t;
}

}  // namespace

const FunctionInfo& function_info(int code) {
    if (code < 0 || code >= kFunctionCodes) return table().unlisted;
    return table().entry[code];
}

int16_t function_name_index(int code) { return function_info(code).name_index; }

const char* function_name_field(int name_index) {
    if (name_index < 0 || name_index >= kFunctionNames) name_index = 1;
    return kNames[name_index];
}

std::string function_name(int code) {
    std::string s(function_name_field(function_name_index(code)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int16_t lowest_code_of_name(int name_index) {
    if (name_index < 0 || name_index >= kFunctionNames) return -1;
    return table().lowest_code[name_index];
}

const char* function_button_text(int button_id) {
    int index = button_id - kFunctionButtonBase;
    if (index < 1 || index >= kFunctionNames) return "";
    return kButtonTexts[index];
}

}  // namespace zqt
