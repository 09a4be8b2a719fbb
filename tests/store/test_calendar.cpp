// The trading calendar: trading days to dates, slots to years, dated entries
// to slots, and the start-up anchors.
#include <gtest/gtest.h>

#include <chrono>

#include "store/calendar.h"
#include "store/calendar_anchors.h"

namespace zqt {
namespace {

namespace chr = std::chrono;

void set_calendar(Calendar& cal, int year, int day, int latest_slot, std::array<int16_t, 4> starts) {
    cal.current_year = int16_t(year);
    cal.current_day = int16_t(day);
    cal.latest_slot = int16_t(latest_slot);
    for (int i = 0; i < 4; ++i) cal.year_start_day[i] = starts[i];
    refresh_leap_flags(cal);
}

std::array<int16_t, 4> starts_of(const Calendar& cal) {
    return {cal.year_start_day[0], cal.year_start_day[1], cal.year_start_day[2], cal.year_start_day[3]};
}

chr::sys_days as_civil(const CalendarDate& d) {
    int year = d.year < 50 ? 2000 + d.year : 1900 + d.year;
    chr::year_month_day ymd{chr::year{year}, chr::month{unsigned(d.month)}, chr::day{unsigned(d.day)}};
    EXPECT_TRUE(ymd.ok()) << d.year << "-" << d.month << "-" << d.day;
    return chr::sys_days{ymd};
}

chr::sys_days next_weekday(chr::sys_days d, int direction) {
    do d += chr::days{direction};
    while (chr::weekday{d} == chr::Saturday || chr::weekday{d} == chr::Sunday);
    return d;
}

// The system date screen's move: day and latest slot together, then commit.
CalendarDate commit_step(Store& store, int direction) {
    Calendar& cal = store.calendar;
    cal.latest_slot = int16_t(cal.latest_slot + direction);
    return calendar_date(store, true, cal.current_day + direction, cal.current_year);
}

void expect_date(const CalendarDate& d, int month, int day, int year) {
    EXPECT_EQ(d.month, month);
    EXPECT_EQ(d.day, day);
    EXPECT_EQ(d.year, year);
}

TEST(Calendar, FirstMondayOfTheYear) {
    struct Case {
        int year, day;
    } cases[] = {{1992, 6}, {1993, 4}, {1994, 3}, {1995, 2}, {1996, 1},
                 {1997, 6}, {2000, 3}, {2001, 1}, {2007, 1}, {2011, 3}};
    for (const auto& c : cases) EXPECT_EQ(first_monday(c.year), c.day) << c.year;
}

TEST(Calendar, WalkThrough1994And1995) {
    Store store;
    Calendar& cal = store.calendar;
    set_calendar(cal, 94, 0, 0, {6, 4, 3, 2});
    expect_date(calendar_date(store, false, 0, 94), 1, 3, 94);
    expect_date(calendar_date(store, false, 259, 94), 12, 30, 94);
    EXPECT_EQ(cal.current_day, 0);  // without commit nothing moves

    cal.current_day = 259;
    cal.latest_slot = 259;
    expect_date(commit_step(store, 1), 1, 2, 95);
    EXPECT_EQ(cal.current_year, 95);
    EXPECT_EQ(cal.current_day, 0);
    EXPECT_EQ(cal.latest_slot, 260);
    EXPECT_EQ(starts_of(cal), (std::array<int16_t, 4>{4, 3, 2, 1}));

    cal.current_day = 259;
    cal.latest_slot = 519;
    cal.week_shifted = 0;
    expect_date(calendar_date(store, false, 259, 95), 12, 29, 95);
    expect_date(commit_step(store, 1), 1, 1, 96);
    EXPECT_EQ(cal.current_year, 95);
    EXPECT_EQ(cal.current_day, 255);
    EXPECT_EQ(cal.latest_slot, 515);  // 519 + 1 - 5
    EXPECT_EQ(cal.week_shifted, 5);
    EXPECT_EQ(starts_of(cal), (std::array<int16_t, 4>{11, 10, 9, 8}));

    for (int i = 0; i < 4; ++i) commit_step(store, 1);
    expect_date(commit_step(store, 1), 1, 8, 96);
    EXPECT_EQ(cal.current_year, 96);
    EXPECT_EQ(cal.current_day, 0);
    EXPECT_EQ(cal.latest_slot, 0);  // 520 brought back into the ring
}

// Day by day, forwards over eight years and back over two: every committed
// day is the next weekday of the real calendar, whatever week shifts and
// century turns happen, and the newest slot stays where the current day says.
// (Far back the anchors cannot carry an old shift any more, and the calendar
// shifts back by a week again; the walks stop short of that.)
TEST(Calendar, CommittedDaysAreConsecutiveWeekdays) {
    struct Walk {
        int year, day, latest_slot;
        std::array<int16_t, 4> starts;  // all 0: computed as at start-up
        int direction, steps;
    } walks[] = {
        {94, 0, 0, {6, 4, 3, 2}, 1, 8 * 260},
        {96, 100, 360, {10, 9, 8, 6}, -1, 2 * 260},  // back through the shift of 1995
        {2, 100, 360, {0, 0, 0, 0}, -1, 2 * 260},    // back over the turn of the century
    };
    for (const auto& w : walks) {
        Store store;
        Calendar& cal = store.calendar;
        set_calendar(cal, w.year, w.day, w.latest_slot, w.starts);
        if (w.starts[0] == 0) compute_calendar_anchors(cal);
        chr::sys_days previous = as_civil(calendar_date(store, false, cal.current_day, cal.current_year));
        for (int step = 0; step < w.steps; ++step) {
            chr::sys_days now = as_civil(commit_step(store, w.direction));
            ASSERT_EQ(now, next_weekday(previous, w.direction)) << "step " << step << " from " << w.year;
            ASSERT_TRUE(cal.latest_slot == cal.current_day || cal.latest_slot == cal.current_day + 260)
                << cal.latest_slot << " " << cal.current_day;
            ASSERT_TRUE(cal.current_day >= 0 && cal.current_day <= 259);
            ASSERT_TRUE(cal.current_year >= 0 && cal.current_year <= 99);
            // The committed state dates its current day as the commit did.
            ASSERT_EQ(as_civil(calendar_date(store, false, cal.current_day, cal.current_year)), now);
            previous = now;
        }
    }
}

TEST(Calendar, LeapDaysAndTheTurnOfTheYear) {
    Store store;
    Calendar& cal = store.calendar;
    set_calendar(cal, 96, 0, 0, {10, 9, 8, 6});  // 1996 after the week shift starts 8 January
    expect_date(calendar_date(store, false, 38, 96), 2, 29, 96);
    expect_date(calendar_date(store, false, 39, 96), 3, 1, 96);
    expect_date(calendar_date(store, false, 37, 96), 2, 28, 96);

    set_calendar(cal, 0, 0, 0, {12, 11, 10, 8});                // 2000 running into 2001
    expect_date(calendar_date(store, false, 255, 0), 1, 1, 1);  // day of year 367
    expect_date(calendar_date(store, false, 256, 0), 1, 2, 1);  // 368
    expect_date(calendar_date(store, false, 254, 0), 12, 29, 0);

    set_calendar(cal, 95, 0, 0, {11, 10, 9, 8});  // not a leap year: 366 is 1 January
    expect_date(calendar_date(store, false, 255, 95), 1, 1, 96);

    // Days outside the year step into the neighbouring years.
    set_calendar(cal, 94, 0, 0, {6, 4, 3, 2});
    expect_date(calendar_date(store, false, -1, 94), 12, 31, 93);
    expect_date(calendar_date(store, false, 260, 94), 1, 2, 95);
    expect_date(calendar_date(store, false, 0, 95), 1, 2, 95);
    expect_date(calendar_date(store, false, 0, 93), 1, 4, 93);
    EXPECT_EQ(starts_of(cal), (std::array<int16_t, 4>{6, 4, 3, 2}));
}

TEST(Calendar, YearBeforeTheCenturyIsTheYearBefore) {
    Store store;
    set_calendar(store.calendar, 0, 0, 0, {5, 4, 3, 1});
    expect_date(calendar_date(store, false, 0, 99), 1, 4, 99);
    expect_date(calendar_date(store, false, 0, 1), 1, 1, 1);
}

TEST(Calendar, SlotYearAndDay) {
    Calendar cal;
    set_calendar(cal, 95, 40, 300, {4, 3, 2, 1});
    struct Case {
        int slot, year, day;
    } cases[] = {{300, 95, 40}, {260, 95, 0}, {301, 93, 41}, {519, 93, 259}, {0, 94, 0}, {259, 94, 259}};
    for (const auto& c : cases) {
        SlotDay sd = slot_year_day(cal, c.slot);
        EXPECT_EQ(sd.year, c.year) << c.slot;
        EXPECT_EQ(sd.day, c.day) << c.slot;
    }
    set_calendar(cal, 0, 40, 40, {5, 4, 3, 1});
    EXPECT_EQ(slot_year_day(cal, 41).year, 98);
    EXPECT_EQ(slot_year_day(cal, 300).year, 99);
}

TEST(Calendar, DatedEntriesToSlots) {
    Calendar a;  // 1994, day 100, lower half: 1993 in the upper half
    set_calendar(a, 94, 100, 100, {6, 4, 3, 2});
    Calendar b;  // 1996 after the week shift, last day, upper half
    set_calendar(b, 96, 259, 519, {10, 9, 8, 6});
    struct Case {
        const Calendar* cal;
        int yy, mm, dd;
        int slot;  // -1: no slot
    } cases[] = {
        {&a, 94, 1, 3, 0},                              // trading day 0
        {&a, 94, 5, 23, 100},                           // the current day
        {&a, 94, 5, 24, -1},                            // after the current day
        {&a, 93, 1, 4, 260},                            // the year before, in the other half
        {&a, 93, 12, 31, 519},                          // its last Friday
        {&a, 94, 1, 1, -1},                             // a Saturday after that Friday: day 260
        {&a, 94, 1, 2, -1},                             // 2 January before trading day 0: day 261
        {&a, 92, 12, 31, 258},                          // two years back, after the current day
        {&a, 92, 3, 2, -1},                             // two years back, not after the current day
        {&a, 94, 1, 8, 5},                              // a Saturday takes the next Monday's number
        {&a, 94, 1, 9, 6},                              // a Sunday the next Tuesday's
        {&a, 91, 6, 3, -1},                             // outside the ring
        {&a, 95, 1, 2, -1},                             // next year's trading day 0 is 2 January
        {&a, 94, 0, 10, -1},                            // no such month
        {&a, 94, 13, 10, -1},      {&a, 94, 2, 0, -1},  // no such day
        {&a, 94, 2, 32, -1},       {&b, 97, 1, 3, 519},  // early January of the next year belongs to this one
        {&b, 97, 1, 6, -1},        {&b, 96, 1, 5, 259},  // before this year's trading day 0: the year before
        {&b, 96, 2, 29, 260 + 38}, {&b, 96, 3, 1, 260 + 39}, {&b, 95, 3, 1, 37},  // not a leap year
    };
    for (const auto& c : cases) {
        std::optional<int> slot = date_to_slot(*c.cal, c.yy, c.mm, c.dd);
        EXPECT_EQ(slot.value_or(-1), c.slot) << c.yy << "-" << c.mm << "-" << c.dd;
    }
}

TEST(Calendar, NoDateEverLeavesTheRing) {
    Calendar cal;
    for (int latest : {0, 259, 260, 519}) {
        for (int day : {0, 100, 259}) {
            set_calendar(cal, 95, day, latest >= 260 ? day + 260 : day, {4, 3, 2, 1});
            for (int yy = 0; yy < 100; ++yy)
                for (int mm = 1; mm <= 12; ++mm)
                    for (int dd = 1; dd <= 31; ++dd) {
                        std::optional<int> slot = date_to_slot(cal, yy, mm, dd);
                        if (slot) {
                            ASSERT_TRUE(*slot >= 0 && *slot < 520) << yy << "-" << mm << "-" << dd;
                        }
                    }
        }
    }
}

TEST(Calendar, LeapFlagsFollowTheCurrentYear) {
    Calendar cal;
    cal.current_year = 94;
    refresh_leap_flags(cal);
    EXPECT_EQ(std::vector<int>(cal.leap_year_flags, cal.leap_year_flags + 4),
              (std::vector<int>{1, 0, 0, 0}));
    cal.current_year = 0;
    refresh_leap_flags(cal);
    EXPECT_EQ(std::vector<int>(cal.leap_year_flags, cal.leap_year_flags + 4),
              (std::vector<int>{0, 0, 1, 0}));
}

TEST(CalendarAnchors, ComputedChainedAndKept) {
    struct Case {
        int year;
        std::array<int16_t, 4> supplied, anchors;
        std::array<int16_t, 4> leap;
    } cases[] = {
        {95, {0, 0, 0, 0}, {4, 3, 2, 1}, {0, 0, 0, 1}},     {97, {0, 0, 0, 0}, {16, 8, 6, 5}, {0, 1, 0, 0}},
        {95, {11, 10, 9, 8}, {11, 10, 9, 8}, {0, 0, 0, 1}},  // values from the parameter file stay
        {95, {0, 0, 9, 8}, {11, 10, 9, 8}, {0, 0, 0, 1}},    // and the computed ones chain to them
        {95, {-3, 0, 0, 0}, {4, 3, 2, 1}, {0, 0, 0, 1}},     // not above 0: computed
    };
    for (const auto& c : cases) {
        Calendar cal;
        cal.current_year = int16_t(c.year);
        for (int i = 0; i < 4; ++i) cal.year_start_day[i] = c.supplied[i];
        compute_calendar_anchors(cal);
        EXPECT_EQ(starts_of(cal), c.anchors) << c.year;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(cal.leap_year_flags[i], c.leap[i]) << c.year << " " << i;
    }
}

TEST(CalendarAnchors, AreFirstMondaysModuloAWeekWithTheCenturyPivotAt40) {
    for (int yy = 0; yy < 100; ++yy) {
        Calendar cal;
        cal.current_year = int16_t(yy);
        compute_calendar_anchors(cal);
        const int y = yy >= 40 ? 1900 + yy : 2000 + yy;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cal.year_start_day[i] % 7, first_monday(y - 2 + i) % 7) << yy << " " << i;
            EXPECT_EQ(cal.leap_year_flags[i], (y - 2 + i) % 4 == 0 ? 1 : 0);
        }
        EXPECT_EQ(cal.year_start_day[3], first_monday(y + 1)) << yy;
        for (int i = 0; i < 3; ++i) EXPECT_GE(cal.year_start_day[i], cal.year_start_day[i + 1]) << yy;
    }
}

}  // namespace
}  // namespace zqt
