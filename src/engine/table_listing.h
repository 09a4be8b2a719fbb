#pragma once
// The table listing's numbers, free of any window: which rows and columns a
// listing has, the sorted row order of a by-stock listing, the texts of its
// labels and values, and the table log that "Log Table" appends.
#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "store/calendar.h"
#include "store/store.h"

namespace zqt {

struct ListingLayout {
    bool by_stock = false;
    int rows = 0;            // 523 by day; by stock the group's stocks + 3
    int columns_in_use = 0;  // 1 + the last column whose code is not 0
    int sort_column = 0;
    bool descending = false;
};

// Paint step "compute": selects current_stock, computes the table and, by
// stock, sorts the row order (engine.day_work_table).
ListingLayout compute_listing(Store& store, EngineState& engine);

// The ring slot of by-day row r and its date, without moving the calendar.
struct DayRow {
    int slot;
    CalendarDate date;
};
DayRow day_row(Store& store, int r);
// day_row of rows 0 .. 519, kept in the engine while the calendar stays the
// same: a report over every stock dates its rows once. The pointer holds
// until the calendar changes.
const DayRow* day_rows(Store& store, EngineState& engine);

// The symbol key as text (up to its NUL).
std::string symbol_key_text(const Store& store);

// The symbol of the stock that row r of a by-stock listing stands for; the
// current stock stays as it was.
std::string row_symbol(Store& store, const EngineState& engine, int r);

// Whether a code's values are whole volumes (listed without decimals).
bool is_whole_volume_code(int16_t code);

// The k-th (0..2) heading word of a 27-character column name, 9 characters.
std::string column_heading_word(const char* name, int k);
// A value as the listing shows it: 9 characters (10 for a volume of 10 digits).
std::string listing_value_text(int32_t v, int16_t code);
// The same written into out, which has room for kListingValueRoom characters;
// returns the end. whole_volume: the code's values are whole shares.
inline constexpr int kListingValueRoom = 16;
char* put_listing_value(char* out, int32_t v, bool whole_volume);
// Row label: "%3.3d %2.2d/%2.2d/%2.2d" by day, "%4.4d %s" by stock (sets symbol_key).
std::string listing_row_label(Store& store, const EngineState& engine, const ListingLayout& layout, int r);
// The value of column c in row r.
int32_t listing_value(EngineState& engine, const ListingLayout& layout, int c, int r);

// The whole text that "Log Table" appends to the log file, for the values
// that compute_listing left in the engine.
std::string table_log_text(Store& store, EngineState& engine, const ListingLayout& layout);
// The same text appended to `text`.
void append_table_log_text(std::string& text, Store& store, EngineState& engine,
                           const ListingLayout& layout);

}  // namespace zqt
