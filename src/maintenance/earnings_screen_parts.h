#pragma once
// The pieces of the earnings screen that live in files of their own: the
// figures it shows (worked out from the current record and the calendar),
// their texts, and the paint.
#include <array>
#include <cstdint>
#include <string>

#include "maintenance/earnings_screen.h"
#include "screens/common/button_screen_layout.h"
#include "store/store.h"

namespace zqt {

inline constexpr int kQuarterRows = 16;

// One row of the quarter table.
struct QuarterRow {
    int16_t month = 1;  // 1..12, of the quarter's end
    int16_t year = 0;   // two-digit
    int32_t eps = 0;    // the quarter's earnings, cents
    // From row 3 on: the trailing four quarters' sum; from row 4 on the two
    // growth rates in percent, bounded to -999..999. All three are 0 in rows
    // after the last quarter with earnings.
    int32_t annual_sum = 0;
    int32_t quarter_growth = 0;
    int32_t annual_growth = 0;
};

// Lowest, highest and latest of one line of the statistics panel.
struct RangeLine {
    int32_t lowest = 0;
    int32_t highest = 0;
    int32_t last = 0;
};

struct EarningsFigures {
    std::array<QuarterRow, kQuarterRows> quarters{};
    RangeLine price;  // hundredths
    RangeLine eps;    // cents, trailing twelve months
    RangeLine pe;     // price/earnings ratio in hundredths, at most 99.00
};

// The quarter table from the eps words and fiscal date of current_record.
std::array<QuarterRow, kQuarterRows> quarter_rows(const StockRecord& record);

// The statistics over every priced slot of the ring of current_record, with
// the trailing earnings of each slot's day.
void ring_statistics(const Store& store, EarningsFigures& figures);

EarningsFigures earnings_figures(const Store& store);

// An amount in hundredths as the screen prints it: its absolute value with
// "%5.5d.%2.2d", the leading zeros of the first four characters blanked,
// 8 characters ("    0.05", " 1234.56").
std::string amount_text(int32_t value);
// A growth rate: its absolute value with "%3d%%".
std::string percent_text(int32_t value);
// "JAN" .. "DEC".
const char* month_text(int month);

// The client area in the screen's virtual units (620 x 450).
ScreenFrame earnings_frame(const Program& program);
// Button i (0 EXIT, 1 PREV SYMBOL, 2 NEXT SYMBOL): 200 x 45 units at
// x = 60, y = 188 + 66 i.
ControlRect earnings_button_rect(const ScreenFrame& frame, int index);

void paint_earnings(Program& program, EarningsScreenState& state, ws::Window client);

}  // namespace zqt
