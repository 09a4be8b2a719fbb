#include "store/calendar.h"

namespace zqt {
// placeholders until implemented
int four_digit_year(int y) { return y < 50 ? 2000 + y : 1900 + y; }
int first_monday(int) { return 1; }
CalendarDate calendar_date(Store&, bool, int, int) { return {1, 1, 0}; }
SlotDay slot_year_day(const Calendar&, int) { return {0, 0}; }
std::optional<int> date_to_slot(const Calendar&, int, int, int) { return std::nullopt; }
void refresh_leap_flags(Calendar&) {}
}  // namespace zqt
