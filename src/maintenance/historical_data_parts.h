#pragma once
// The pieces of the historical data screen that live in files of their own.
#include <optional>
#include <string_view>
#include <vector>

#include "maintenance/historical_data_screen.h"
#include "store/calendar.h"

namespace zqt {

// The list and the buttons of the screen.
const EntryScreenShape& historical_data_shape();

// The day slot of row i: (latest_slot + 1 + i) mod 520.
int history_slot(const Calendar& cal, int row);
// The date of a day slot (nothing program-wide changes).
CalendarDate slot_date(Store& store, int slot);

// Loads stock n into the rows' buffers and fills the rows.
void load_history(Program& program, HistoricalDataState& state, ws::Window client, int16_t n);
// Writes the four texts of every row from the buffers.
void fill_history_rows(Program& program, const HistoricalDataState& state, ws::Window client);
// The row a DAY text stands for: (day - latest_slot - 2), plus 520 when negative.
int16_t row_of_day_text(const Calendar& cal, std::string_view day_text);

// MODIFY VALUE, SPLIT and DISTRIBUTION.
void modify_history_value(Program& program, HistoricalDataState& state, ws::Window client);
void split_history(Program& program, HistoricalDataState& state, ws::Window client);
void distribute_history(Program& program, HistoricalDataState& state, ws::Window client);

// Keeps the buffers in the current stock's record and writes its data file,
// when the data-changed flag says there is something to keep.
void store_history(Program& program, HistoricalDataState& state);

// LOG TO DISK: the buffers as they stand.
void log_history(Program& program, const HistoricalDataState& state, ws::Window client);

void paint_historical_data(Program& program, HistoricalDataState& state, ws::Window client);

// ---- the adjustments on the buffers ---------------------------------------
// A split field: one or two digits, a blank counting as 0; nothing for any
// other character.
std::optional<int32_t> parse_split_field(std::string_view text);
// An a-for-b split up to and including last_row: prices x b / a, volumes
// x a / b, NO_VALUE entries untouched. a and b must not be 0.
void apply_split(std::vector<int32_t>& price, std::vector<int32_t>& volume, int last_row, int32_t a,
                 int32_t b);
// A distribution of d hundredths up to and including last_row: prices less
// d, never below 0.
void apply_distribution(std::vector<int32_t>& price, int last_row, int32_t d);

}  // namespace zqt
