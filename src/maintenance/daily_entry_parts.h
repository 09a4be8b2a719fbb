#pragma once
// The pieces of the daily quote entry screen that live in files of their own.
#include "maintenance/daily_entry_screen.h"

namespace zqt {

// The list and the buttons of the screen.
const EntryScreenShape& daily_entry_shape();

// Number of list rows: min(520, stock_count).
int32_t daily_row_count(const Program& program);

// Fills the rows of the group that starts after group_start from the stock
// records' latest day; the rows' edits are forgotten.
void fill_daily_group(Program& program, DailyEntryState& state, ws::Window client);

// MODIFY VALUE: the entry dialog for the current row.
void modify_daily_value(Program& program, DailyEntryState& state, ws::Window client);

// Keeps the edited rows in their stock records and writes their data files.
void store_daily_values(Program& program, DailyEntryState& state);

// LOG TO DISK: the latest day of every stock, as the records hold it.
void log_daily_values(Program& program, ws::Window client);

void paint_daily_entry(Program& program, DailyEntryState& state, ws::Window client);

}  // namespace zqt
