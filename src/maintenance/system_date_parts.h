#pragma once
// The pieces of the system date screen that live in files of their own.
#include <cstdint>
#include <string>

#include "maintenance/system_date_screen.h"
#include "maintenance/update/week_realignment.h"
#include "screens/common/button_screen_layout.h"
#include "store/calendar.h"

namespace zqt {

// The client area as the screen lays it out.
ScreenFrame system_date_frame(const Program& program);

// Button i (0..3): 120 x 70 units at x = 60 + 130 i, y = 40.
ControlRect date_button_rect(const ScreenFrame& frame, int index);

// Moves the date position to its committed form (year, day, slot in range)
// and returns the date of the latest day; remembers the year it gave.
CalendarDate commit_latest_day(Program& program, SystemDateState& state);

// Paints the screen; after INCREASE or DECREASE only the date panel.
void paint_system_date(Program& program, SystemDateState& state, ws::Window client);

// The "LAST UPDATE : mm/dd/yy  (ddd)" line for a date and a trading day number 0..259.
std::string last_update_text(const CalendarDate& date, int16_t current_day);

// The update choice of the UPDATE button: dialogs "Select Update Type" and,
// for daily and historical updates, the information service; sets the
// update settings and the pending update. False, with nothing set, when the
// user cancelled either dialog.
bool choose_update(Program& program);

}  // namespace zqt
