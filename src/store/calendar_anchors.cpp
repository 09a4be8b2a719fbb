#include "store/calendar_anchors.h"

namespace zqt {

namespace {

int mod7(int x) {
    int r = x % 7;
    return r < 0 ? r + 7 : r;
}

// The start-up anchors use the century pivot 40 (the calendar itself uses 50).
int startup_four_digit_year(int two_digit_year) {
    return two_digit_year >= 40 ? 1900 + two_digit_year : 2000 + two_digit_year;
}

// 9 - (weekday term), where lead is the year whose leap days are counted.
int anchor_from(int year, int offset, int lead) {
    return 9 - mod7(year + offset + lead / 4 - lead / 100 + lead / 400);
}

}  // namespace

void compute_calendar_anchors(Calendar& cal) {
    const int y = startup_four_digit_year(cal.current_year);
    int computed[4];
    computed[0] = anchor_from(y, 33, y - 3);  // the oldest anchor is not reduced by 7
    computed[1] = anchor_from(y, 34, y - 2);
    computed[2] = anchor_from(y, 35, y - 1);
    computed[3] = anchor_from(y, 36, y);
    for (int i = 1; i < 4; ++i)
        if (computed[i] > 7) computed[i] -= 7;

    int16_t* a = cal.year_start_day;
    for (int i = 0; i < 4; ++i)
        if (a[i] <= 0) a[i] = int16_t(computed[i]);

    if (a[0] < a[1]) a[0] += 7;
    if (a[1] < a[2]) a[1] += 7, a[0] += 7;
    if (a[2] < a[3]) a[2] += 7, a[1] += 7, a[0] += 7;

    for (int i = 0; i < 4; ++i) cal.leap_year_flags[i] = ((y - 2 + i) % 4 == 0) ? 1 : 0;
}

}  // namespace zqt
