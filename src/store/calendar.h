#pragma once
// The trading calendar: 260 trading days a year, two years and a part in the
// 520-slot ring.
#include <cstdint>
#include <optional>

#include "store/store.h"

namespace zqt {

struct CalendarDate {
    int16_t month;
    int16_t day;
    int16_t year;  // two-digit
};

// Four-digit year of a two-digit year: 0..49 are 2000..2049, 50..99 1950..1999.
int four_digit_year(int two_digit_year);
// Day of January of the first Monday of four-digit year x.
int first_monday(int x);
// Trading day n of year y; with commit the normalised day becomes current.
CalendarDate calendar_date(Store& store, bool commit, int n, int y);
// Year (two-digit) and trading day of a ring slot.
struct SlotDay {
    int16_t year;
    int16_t day;
};
SlotDay slot_year_day(const Calendar& cal, int slot);
// The slot of a dated foreign entry, or none.
std::optional<int> date_to_slot(const Calendar& cal, int yy, int mm, int dd);
// Refreshes the four leap flags from current_year.
void refresh_leap_flags(Calendar& cal);

}  // namespace zqt
