/*
 * Moves one stock's history between its record, the screen's buffers, the list and the log.
 * load_history copies the record's ring of days into the buffers, oldest first, and
 * fill_history_rows writes them as list texts. Edits change only the buffers and raise
 * data_changed, until store_history copies them back and writes the stock. Each of these walks the
 * rows through history_slot, so row and slot must keep the same relation everywhere.
 */
#include <cstdio>
#include <string>

#include "maintenance/historical_data_parts.h"
#include "shell/start_screen.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

// These are the first two columns of the screen's shape; write_entry_values fills in the entered
// values.
enum HistoryColumn : int32_t { kDayColumn = 0, kDateColumn };

}  // namespace

// The slot after the latest one holds the oldest day, so the list starts there and wraps. With
// latest_slot 100, row 0 is slot 101, row 419 is slot 0 and row 519 is slot 100.
int history_slot(const Calendar& cal, int row) { return (cal.latest_slot + 1 + row) % kRingDays; }

CalendarDate slot_date(Store& store, int slot) {
    const SlotDay day = slot_year_day(store.calendar, slot);
    return calendar_date(store, false, day.day, day.year);
}

// Undoes history_slot for a DAY text, which shows slot + 1; that 1 and the one in history_slot
// make up the 2 subtracted. With latest_slot 100, "102" gives row 0 and "101" gives -1, which
// wraps to 519. Characters other than digits are skipped.
int16_t row_of_day_text(const Calendar& cal, std::string_view day_text) {
    int day = 0;
    for (const char c : day_text)
        if (c >= '0' && c <= '9') day = day * 10 + (c - '0');
    int row = day - cal.latest_slot - 2;
    if (row < 0) row += kRingDays;
    return int16_t(row);
}

// Overwrites both buffers, so edits worth keeping must go through store_history first. The buffers
// need room for kEntryRows entries beforehand.
void load_history(Program& program, HistoricalDataState& state, ws::Window client, int16_t n) {
    Store& store = program.store;
    select_stock(store, n);
    const StockRecord& record = *store.cache.current_record;
    for (int row = 0; row < kEntryRows; ++row) {
        const int slot = history_slot(store.calendar, row);
        state.entered_price[size_t(row)] = record.close_cents(slot);
        state.entered_volume[size_t(row)] = record.volume(slot);
    }
    fill_history_rows(program, state, client);
}

// Rewrites the whole list, which the split and distribution commands need since they can change
// many rows at once. Day and date come from the calendar, the rest from the buffers.
void fill_history_rows(Program& program, const HistoricalDataState& state, ws::Window client) {
    const ws::Window list = ws::window_from_id(client, kHistoryListId);
    char buf[32];
    for (int row = 0; row < kEntryRows; ++row) {
        const int slot = history_slot(program.store.calendar, row);
        std::snprintf(buf, sizeof buf, "%3.3d", slot + 1);
        ws::container_set_cell(list, row, kDayColumn, buf);
        const CalendarDate date = slot_date(program.store, slot);
        std::snprintf(buf, sizeof buf, "%2.2d/%2.2d/%2.2d", int(date.month), int(date.day), int(date.year));
        ws::container_set_cell(list, row, kDateColumn, buf);
        write_entry_values(state, list, row);
    }
}

void modify_history_value(Program& program, HistoricalDataState& state, ws::Window client) {
    if (!data_modification_allowed(program, client)) return;
    state.reopen = 0;
    // Without a valid current row the oldest day is offered.
    const int row = state.current_row >= 0 && state.current_row < kEntryRows ? state.current_row : 0;
    const int slot = history_slot(program.store.calendar, row);
    const CalendarDate date = slot_date(program.store, slot);

    char buf[48];
    std::snprintf(buf, sizeof buf, "%2.2d/%2.2d/%2.2d  (Day %3.3d)", int(date.month), int(date.day),
                  int(date.year), slot + 1);
    const int16_t closed = edit_entry_row(program, state, historical_data_shape(), client, row,
                                          kStockValuesByDateDialog, kStockValuesByDateKind, buf);
    // A cancelled dialog leaves the flag as it was, so earlier edits still count as unsaved.
    if (!program.dialog.cancelled) program.store.data_changed = 1;
    // The last argument is false on row 519, which has no row after it.
    follow_entry_dialog(state, historical_data_shape(), client, closed, row, row < kEntryRows - 1);
}

void store_history(Program& program, HistoricalDataState& state) {
    Store& store = program.store;
    if (!store.data_changed) return;
    StockCache& cache = store.cache;
    // The buffers belong to current_stock; never put them into another
    // stock's record.
    if (cache.loaded_stock != cache.current_stock && select_stock(store, cache.current_stock) < 0) return;
    // Reached only with the record of current_stock loaded; a failed selection has returned with
    // the flag still raised.
    StockRecord& record = *cache.current_record;
    for (int row = 0; row < kEntryRows; ++row)
        keep_entered_day(record, history_slot(store.calendar, row), state.entered_price[size_t(row)],
                         state.entered_volume[size_t(row)]);
    cache_store(store, cache.current_stock);
    // Lowered only after the buffers are in the record, so a second call does nothing until the
    // next edit.
    store.data_changed = 0;
    file_service(store, FileService::kWriteStock);
}

// Logs the buffers rather than the record, so edits not yet stored appear too. Unless log_enabled
// is 1, it returns without a message.
void log_history(Program& program, const HistoricalDataState& state, ws::Window client) {
    Store& store = program.store;
    if (store.log_enabled != 1) return;
    char buf[96];
    std::snprintf(buf, sizeof buf, "\n\n\n STOCK %4.4d : %s\n", int(store.cache.current_stock),
                  store.cache.symbol_key);
    std::string text = buf;
    text += "\n DAY    DATE       PRICE     VOLUME ";
    text += "\n ---  --------    -------   --------";
    for (int row = 0; row < kEntryRows; ++row) {
        const int slot = history_slot(store.calendar, row);
        const CalendarDate date = slot_date(store, slot);
        const int32_t price = state.entered_price[size_t(row)];
        // The price is split into whole units and hundredths: 12345 prints as 123.45.
        std::snprintf(buf, sizeof buf, "\n %3.3d  %2.2d/%2.2d/%2.2d %6d.%2.2d  %9d ", slot + 1,
                      int(date.month), int(date.day), int(date.year), int(price / 100), int(price % 100),
                      int(state.entered_volume[size_t(row)]));
        text += buf;
    }
    log_append(store, text);
    ws::message_box(client, kLoggedText, kMessageBoxTitle, ws::MbButtons::Ok, ws::MbIcon::None);
}

}  // namespace zqt
