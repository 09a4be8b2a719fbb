/*
 * Converts trading days, counted five to the week from a year's first Monday, into dates, and
 * dates into slots of the 520-day ring. Both directions rest on the four year anchors in Calendar,
 * for current_year - 2 to current_year + 1, and the leap flags beside them. calendar_date walks a
 * working copy of that window year by year and writes it back on commit alone. slot_year_day and
 * date_to_slot read the committed state, so latest_slot, current_day and current_year must agree
 * before either is called.
 */
#include "store/calendar.h"

namespace zqt {

namespace {

// Days before months 1..13.
constexpr int kDaysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

int two_digit(int year) {
    int r = year % 100;
    return r < 0 ? r + 100 : r;
}

// Divisibility by 4 is enough because two-digit years stand for 1950 to 2049, where 2000 is a leap
// year.
bool is_leap(int two_digit_year) { return two_digit(two_digit_year) % 4 == 0; }

// The year y taken as the one nearest to cy, so that 99 lies before 0.
int near_year(int y, int cy) {
    int delta = two_digit(y - cy);
    if (delta >= 50) delta -= 100;
    return cy + delta;
}

struct Working {
    int cy;
    int s[4];  // year_start_day of cy - 2 .. cy + 1
    int latest_slot;
    int week_shifted;
};

void step_forward(Working& w) {
    w.cy += 1;
    w.s[0] = w.s[1];
    w.s[1] = w.s[2];
    w.s[2] = w.s[3];
    w.s[3] = first_monday(four_digit_year(two_digit(w.cy + 1)));
}

void step_back(Working& w) {
    w.cy -= 1;
    w.s[3] = w.s[2];
    w.s[2] = w.s[1];
    w.s[1] = w.s[0];
    w.s[0] = first_monday(four_digit_year(two_digit(w.cy - 2)));
    // An older year's anchor may not lie below the next one's: 260 trading days span 364 calendar
    // days, so consecutive starts drift a day or two earlier in January.
    if (w.s[1] > w.s[0]) w.s[0] += 7;
}

// Keeps consecutive trading years contiguous: a year that would hold 53
// Mondays starts a week later, and one that can start a week earlier does.
void realign_week(Working& w, int& n) {
    // The date stays the same, since 7 more on the anchor and 5 fewer on n cancel out in
    // calendar_date. An n of 0 to 4 turns negative here, and the caller's loop then steps back a
    // year.
    if (w.s[2] < w.s[3]) {
        w.s[0] += 7;
        w.s[1] += 7;
        w.s[2] += 7;
        n -= 5;
        w.latest_slot -= 5;
        w.week_shifted = 5;
    }
    // With n below 255, n + 5 still falls within the year's last day, 259.
    if (w.s[3] > 7 && n > 0 && n < 255) {
        for (int& v : w.s) v -= 7;
        n += 5;
        w.latest_slot += 5;
        w.week_shifted = 0;
    }
}

}  // namespace

int four_digit_year(int y) { return y < 50 ? 2000 + y : 1900 + y; }

int first_monday(int x) {
    const int z = x - 1;
    // d is the weekday of 1 January, 0 for Sunday. For 2024 the sum is 2549, so d is 1, a Monday,
    // and 9 - 1 = 8 is reduced to 1.
    int d = (z + z / 4 - z / 100 + z / 400 + 36) % 7;
    if (d < 0) d += 7;
    int day = 9 - d;
    return day > 7 ? day - 7 : day;
}

CalendarDate calendar_date(Store& store, bool commit, int n, int y) {
    Calendar& cal = store.calendar;
    Working w{cal.current_year, {}, cal.latest_slot, cal.week_shifted};
    for (int i = 0; i < 4; ++i) w.s[i] = cal.year_start_day[i];
    y = near_year(y, w.cy);

    // Far beyond any real request; bounds the walk for nonsense arguments.
    for (int guard = 0; guard < 1000000; ++guard) {
        bool forward;
        // y and w.cy move together here, so n = -1 in the current year ends as day 259 of the year
        // before.
        if (n < 0) {
            n += kYearDays, y -= 1, forward = false;
        } else if (n > kYearDays - 1) {
            n -= kYearDays, y += 1, forward = true;
        } else if (y < w.cy) {
            forward = false;
        } else if (y > w.cy) {
            forward = true;
        } else {
            break;
        }
        if (forward) step_forward(w);
        else step_back(w);
        if (commit) realign_week(w, n);
    }

    // Each full week passed adds its two weekend days: n = 7 with anchor 3 gives 7 + 2 + 3, 12
    // January.
    int doy = n + 2 * (n / 5) + w.s[2];
    const int leap = (doy > 59 && is_leap(w.cy)) ? 1 : 0;
    int year = w.cy;
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (doy <= kDaysBefore[m + 1] + leap) {
            month = m;
            break;
        }
    }
    if (month == 0) {
        month = 1;
        year += 1;
        doy -= 365;
    }
    const int day = month == 2 ? doy - 31 : doy - kDaysBefore[month] - leap;

    if (commit) {
        if (w.latest_slot < 0) w.latest_slot += kRingDays;
        else if (w.latest_slot > kRingDays - 1) w.latest_slot -= kRingDays;
        cal.latest_slot = int16_t(w.latest_slot);
        cal.current_day = int16_t(n);
        cal.current_year = int16_t(two_digit(w.cy));
        for (int i = 0; i < 4; ++i) cal.year_start_day[i] = int16_t(w.s[i]);
        refresh_leap_flags(cal);
        cal.week_shifted = int16_t(w.week_shifted);
    }
    return CalendarDate{int16_t(month), int16_t(day), int16_t(two_digit(year))};
}

SlotDay slot_year_day(const Calendar& cal, int slot) {
    slot %= kRingDays;
    if (slot < 0) slot += kRingDays;
    const bool latest_upper = cal.latest_slot >= kYearDays;
    const bool slot_upper = slot >= kYearDays;
    int year;
    // The latest day's half holds the current year up to latest_slot and the year before last
    // beyond it. With latest_slot 300, slot 290 is day 30 of the current year, slot 310 day 50 of
    // two years back, and slot 100 belongs to last year.
    if (slot_upper != latest_upper) year = cal.current_year - 1;
    else if (slot <= cal.latest_slot) year = cal.current_year;
    else year = cal.current_year - 2;
    return SlotDay{int16_t(two_digit(year)), int16_t(slot % kYearDays)};
}

std::optional<int> date_to_slot(const Calendar& cal, int yy, int mm, int dd) {
    if (mm < 1 || mm > 12 || dd < 1 || dd > 31) return std::nullopt;
    const int cy = cal.current_year;
    auto leap = [&](int index) { return int(cal.leap_year_flags[index]); };
    auto start = [&](int index) { return int(cal.year_start_day[index]); };
    const int doy = kDaysBefore[mm] + dd;
    const int year = two_digit(yy);

    // age: 0 the current year, 1 the year before, 2 the year before that.
    int age;
    int d;
    // Days before the first Monday close the previous trading year. With anchors 6 for 2020 and 4
    // for 2021, 1 January 2021 gives d = 1 + 365 + 1 - 6 = 361 and t = 5 * 51 + 4 = 259.
    if (year == two_digit(cy) && doy < start(2)) {
        age = 1;
        d = doy + 365 + leap(1) - start(1);
    } else if (year == two_digit(cy)) {
        age = 0;
        d = doy + (mm > 2 ? leap(2) : 0) - start(2);
    } else if (year == two_digit(cy + 1) && mm == 1 && doy < start(3)) {
        age = 0;
        d = doy + 365 + leap(2) - start(2);
    } else if (year == two_digit(cy - 1)) {
        age = 1;
        d = doy + (mm > 2 ? leap(1) : 0) - start(1);
    } else if (year == two_digit(cy - 2)) {
        age = 2;
        d = doy + (mm > 2 ? leap(0) : 0) - start(0);
    } else {
        return std::nullopt;
    }

    const int t = 5 * (d / 7) + d % 7;
    // A weekend after the last Friday numbers past the year's 260 days.
    if (t < 0 || t > kYearDays - 1) return std::nullopt;
    // The current year has already taken over these days in the half that both years share.
    if (age == 2 && t <= cal.current_day) return std::nullopt;
    if (age == 0 && t > cal.current_day) return std::nullopt;

    const int h = cal.latest_slot >= kYearDays ? 1 : 0;
    const int half = (age == 1) ? 1 - h : h;
    const int slot = t + kYearDays * half;
    if (slot < 0 || slot > kRingDays - 1) return std::nullopt;
    return slot;
}

void refresh_leap_flags(Calendar& cal) {
    for (int i = 0; i < 4; ++i) cal.leap_year_flags[i] = is_leap(cal.current_year - 2 + i) ? 1 : 0;
}

}  // namespace zqt
