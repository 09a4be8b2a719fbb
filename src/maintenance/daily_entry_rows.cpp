/*
 * Moves the latest day's quotes between the stock records and the rows of one group. Filling
 * copies each record's price and volume into the entered values, the dialog changes a row's values
 * and marks it, and storing puts the marked rows back into their records and files. Rows find
 * their stock through group_start, so it must stay unchanged from the filling until the edits are
 * stored.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "maintenance/daily_entry_parts.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

constexpr int kSymbolCell = 6;
constexpr const char* kLoggedTitle = "ZQTWin";

enum DailyColumn : int32_t { kNumberColumn = 0, kSymbolColumn, kPriceColumn, kVolumeColumn };

// Rows count from 0 and stocks from 1: with a group start of 520, row 0 is stock 521.
int32_t stock_of_row(const Program& program, int row) {
    return int32_t(program.engine.group_start) + row + 1;
}

// False for the first row past the last stock, which is also what ends the storing loop.
bool row_holds_stock(const Program& program, int row) {
    return row >= 0 && row < kEntryRows && stock_of_row(program, row) <= program.store.cache.stock_count;
}

// The symbol up to its first blank, at most 6 characters, blank padded to 6.
std::string symbol_cell_text(const StockRecord& record) {
    // A zero byte ends the symbol as a blank does, and one that uses all 6 characters needs no
    // terminator.
    std::string text(kSymbolCell, ' ');
    for (int i = 0; i < kSymbolCell; ++i) {
        const char c = record.symbol[i];
        if (c == ' ' || c == '\0') break;
        text[size_t(i)] = c;
    }
    return text;
}

void blank_row(ws::Window list, int row) {
    ws::container_set_cell(list, row, kNumberColumn, std::string(4, ' '));
    ws::container_set_cell(list, row, kSymbolColumn, std::string(6, ' '));
    ws::container_set_cell(list, row, kPriceColumn, std::string(10, ' '));
    ws::container_set_cell(list, row, kVolumeColumn, std::string(10, ' '));
}

// Entered values wait to be stored. The data-changed flag says so, but a
// move of the cache window (selecting a stock outside it, as the filling
// and the log do) clears that flag while the rows still hold their edits.
bool values_pending(const Program& program, const DailyEntryState& state) {
    return program.store.data_changed != 0 ||
           std::any_of(state.modified.begin(), state.modified.end(), [](int32_t m) { return m != 0; });
}

}  // namespace

// A negative count gives 0 rows.
int32_t daily_row_count(const Program& program) {
    return std::clamp<int32_t>(program.store.cache.stock_count, 0, kEntryRows);
}

void fill_daily_group(Program& program, DailyEntryState& state, ws::Window client) {
    Store& store = program.store;
    const ws::Window list = ws::window_from_id(client, kDailyListId);
    // Edits not stored before this point are lost, which is why a group step stores first.
    std::fill(state.modified.begin(), state.modified.end(), 0);
    char buf[16];
    for (int row = 0; row < kEntryRows; ++row) {
        const int32_t n = stock_of_row(program, row);
        if (n > store.cache.stock_count) {
            // With fewer than 520 stocks, daily_row_count asks for no rows beyond them, so nothing
            // is left to blank. With more, a short last group has to clear the texts of the group
            // shown before it.
            if (store.cache.stock_count < kEntryRows) break;
            blank_row(list, row);
            continue;
        }
        select_stock(store, int16_t(n));
        const StockRecord& record = *store.cache.current_record;
        const int slot = store.calendar.latest_slot;
        state.entered_price[size_t(row)] = record.close_cents(slot);
        state.entered_volume[size_t(row)] = record.volume(slot);
        std::snprintf(buf, sizeof buf, "%4.4d", int(n));
        ws::container_set_cell(list, row, kNumberColumn, buf);
        ws::container_set_cell(list, row, kSymbolColumn, symbol_cell_text(record));
        write_entry_values(state, list, row);
    }
}

void modify_daily_value(Program& program, DailyEntryState& state, ws::Window client) {
    if (!data_modification_allowed(program, client)) return;
    const int row = state.current_row;
    if (!row_holds_stock(program, row)) return;
    Store& store = program.store;
    StockCache& cache = store.cache;
    // Selected before the title is built, so that the number and symbol in it are those of the
    // row.
    select_stock(store, int16_t(stock_of_row(program, row)));

    char buf[48];
    std::snprintf(buf, sizeof buf, "Symbol %4.4d = %s", int(cache.current_stock), cache.symbol_key);
    const int16_t closed = edit_entry_row(program, state, daily_entry_shape(), client, row,
                                          kStockValuesBySymbolDialog, kStockValuesBySymbolKind, buf);
    // A cancelled dialog leaves the row unmarked. Otherwise the new values stay in the state and
    // reach the record only through store_daily_values.
    if (!program.dialog.cancelled) {
        store.data_changed = 1;
        state.modified[size_t(row)] = 1;
    }
    follow_entry_dialog(state, daily_entry_shape(), client, closed, row, row_holds_stock(program, row + 1));
}

void store_daily_values(Program& program, DailyEntryState& state) {
    Store& store = program.store;
    if (values_pending(program, state)) {
        for (int row = 0; row_holds_stock(program, row); ++row) {
            if (!state.modified[size_t(row)]) continue;
            const auto n = int16_t(stock_of_row(program, row));
            // A stock whose data could not be loaded is not written over
            // with the record that happens to be current.
            if (select_stock(store, n) < 0) continue;
            // The entered day goes into the current record before the cache and the file are
            // written, so that neither works on the old figures. The mark is cleared last.
            keep_entered_day(*store.cache.current_record, store.calendar.latest_slot,
                             state.entered_price[size_t(row)], state.entered_volume[size_t(row)]);
            cache_store(store, n);
            file_service(store, FileService::kWriteStock);
            state.modified[size_t(row)] = 0;
        }
    }
    // A row skipped above keeps its mark, so it still counts as pending although this flag is
    // reset.
    store.data_changed = 0;
}

void log_daily_values(Program& program, ws::Window client) {
    Store& store = program.store;
    if (store.log_enabled != 1) return;
    std::string text =
        "\n\nSYMBOL      VOLUME     CLOSE  COMPANY NAME       "
        "\n------      ------     -----  -------------------";
    char buf[96];
    for (int n = 1; n <= store.cache.stock_count; ++n) {
        select_stock(store, int16_t(n));
        const StockRecord& record = *store.cache.current_record;
        const int slot = store.calendar.latest_slot;
        // The length is bounded by the field, since a name that fills it may have no terminating
        // zero.
        const std::string name(record.name, strnlen(record.name, sizeof record.name));
        // The close is printed from two fields: whole dollars, and cents as the last two digits of
        // volume_cents. Dollars of 12 and a remainder of 5 print as 12.05.
        std::snprintf(buf, sizeof buf, "\n %s %9d %6d.%2.2d  %s", store.cache.symbol_key,
                      int(record.volume(slot)), int(record.price_dollars[slot]),
                      int(record.volume_cents[slot] % 100), name.c_str());
        text += buf;
    }
    // The text is collected for all stocks and appended in one call.
    log_append(store, text);
    ws::message_box(client, kLoggedText, kLoggedTitle, ws::MbButtons::Ok, ws::MbIcon::None);
}

}  // namespace zqt
