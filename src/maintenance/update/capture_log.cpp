// Handling the lines of the capture log: classifying them, finding the stock
// of a quote line and collecting its quote into the update table.
#include "maintenance/update/capture_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "maintenance/update/capture_parts.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"

namespace zqt {

using capture::Columns;

namespace {

// kStockComplete asks the caller to finish the collected stock and then hand over the same line
// again.
enum class LineEnd { kDone, kStockComplete };

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

int16_t plus_one(int16_t v) { return int16_t(v + 1); }

// Handles one capture line and is built anew for each. It sorts the line by its first words into a
// heading to skip, a symbol line or a quote line; a quote passes from there through price_step and
// store_quote into the update table. What must outlast the line, such as the current stock and the
// mark of its symbol line, is kept in CaptureState, while date_ holds for one call of handle.
class LineHandler {
public:
    LineHandler(Store& store, CaptureState& state, UpdateTable& table, UpdateCounters& counters,
                CaptureEvents& events)
        : store_(store),
          state_(state),
          table_(table),
          counters_(counters),
          events_(events),
          layout_(store.update.quote_format),
          historical_(is_historical_layout(layout_)) {}

    LineEnd handle();

private:
    Columns line() const { return Columns{state_.line}; }
    void log_line() { log_append(store_, "\n" + state_.line); }

    LineEnd classify(int p);
    LineEnd symbol_line(int column);
    LineEnd read_symbol(int column);
    LineEnd symbol_found(int symbol_start);
    LineEnd quote_line();
    void genie_price_step();
    void price_step(std::initializer_list<int> columns, int volume_column);
    void store_quote(int32_t price, int32_t volume);
    void report_error(int16_t code);
    void take_name_from_line();

    Store& store_;
    CaptureState& state_;
    UpdateTable& table_;
    UpdateCounters& counters_;
    CaptureEvents& events_;
    const int16_t layout_;
    const bool historical_;
    CaptureDate date_{};
};

LineEnd LineHandler::handle() {
    // The same handler may take its line twice, and a date from the first time must not carry
    // over.
    date_ = CaptureDate{};
    const Columns x = line();
    // Only the first 50 columns are searched; a line that is blank there is dropped, whatever
    // follows.
    for (int p = 0; p <= 49; ++p)
        if (!x.blank(p)) return classify(p);
    return LineEnd::kDone;
}

// The tests run in order and the first that fits decides, so a line counts as a quote only after
// no heading has claimed it. Daily and historical layouts read the same words differently: a
// historical "Issu" line has its symbol from p + 6 on, while a daily one has it after the first
// colon in columns 1 to 9.
LineEnd LineHandler::classify(int p) {
    const Columns x = line();
    const bool daily = !historical_;
    if (x.at(p) == 'E' && x.at(p + 1) == 'n' && x.at(p + 2) == 't' && x.blank(p + 5)) return LineEnd::kDone;
    if (x.starts(p, "Issu") && x.at(p + 5) == ':') {
        if (daily) {
            for (int k = 1; k <= 9; ++k)
                if (x.at(k) == ':') return symbol_line(k + 1);
            return LineEnd::kDone;
        }
        log_line();
        return symbol_line(p + 6);
    }
    bool upper_stock_heading = false;
    if (daily && x.at(p) == 'S' && x.at(p + 1) == 't' && x.at(p + 4) == 'k' && x.blank(p + 5))
        return LineEnd::kDone;
    if (daily && x.at(p) == 'S' && x.at(p + 1) == 'T' && x.at(p + 4) == 'K' && x.blank(p + 5))
        upper_stock_heading = true;
    if (!upper_stock_heading) {
        if (x.at(p) == 'S' && x.starts(p + 1, "ymb")) return LineEnd::kDone;
        if (historical_ && x.at(p) == 'S' && x.blank(p + 5) && x.length() < 41 && x.at(p + 12) != 'S' &&
            x.at(p + 12) != 'R') {
            // The 7 is blanked in the stored line itself, because read_symbol would otherwise take
            // it as the first character of the symbol.
            if (x.at(p + 6) == '7') state_.line[size_t(p + 6)] = ' ';
            log_line();
            return symbol_line(p + 5);
        }
    }
    if (x.starts(p, "NEW") && x.blank(p + 4) && x.at(p + 5) == 'A') return LineEnd::kDone;
    if (x.at(p) == 'P' &&
        (x.starts(p, "Pres") || (x.at(p + 1) == 'R' && x.at(p + 5) == 'G' && x.at(p + 6) == 'Y')))
        return LineEnd::kDone;
    for (const char* word : {"Basi", "One ", "Quot", "Tick", "You ", "*=C", "//", "--"})
        if (x.starts(p, word)) return LineEnd::kDone;
    if (layout_ == kProdigyDaily && (x.starts(p, "-") || x.starts(p, "St"))) return LineEnd::kDone;
    return quote_line();
}

LineEnd LineHandler::symbol_line(int column) {
    // The old mark goes before the lookup, so that in layouts that test it the quote lines after
    // an unknown symbol are not booked on the stock before.
    state_.symbol_line_mark = 0;
    return read_symbol(column);
}

LineEnd LineHandler::read_symbol(int column) {
    const capture::SymbolRead symbol = capture::read_symbol(line(), column);
    if (symbol.start == 0) {
        // A GEnie quote line without a symbol belongs to the stock remembered from an earlier
        // line; that stock is used once and then forgotten.
        if (layout_ == kGenieDaily && state_.remembered_stock != 0) {
            state_.current_stock = state_.remembered_stock;
            state_.remembered_stock = 0;
            genie_price_step();
        }
        return LineEnd::kDone;
    }
    // The lookups take the symbol from the cache's symbol_key, so it must be set before
    // symbol_found runs.
    std::memcpy(store_.cache.symbol_key, symbol.key, 7);
    store_.cache.symbol_key[7] = '\0';
    return symbol_found(symbol.start);
}

LineEnd LineHandler::symbol_found(int symbol_start) {
    StockCache& cache = store_.cache;
    if (historical_ && std::memcmp(cache.symbol_key, state_.collected_symbol, 7) == 0) {
        state_.symbol_line_mark = counters_.lines_read;
        return LineEnd::kDone;
    }
    if (historical_) {
        const int16_t stock = find_stock_in_any_window(store_);
        if (stock < 1) return LineEnd::kDone;
        // In the historical layouts current_stock is a stock number over all windows; in the daily
        // ones below it is a slot of the loaded window.
        state_.current_stock = stock;
    } else {
        const int16_t slot = cache_find_symbol(store_);
        if (slot < 1) return LineEnd::kDone;
        state_.current_stock = slot;
    }

    switch (layout_) {
    case kDowJonesDaily:
        if (symbol_start <= 2) price_step({48, 18, 8}, 58);
        return LineEnd::kDone;
    case kProdigyDaily:
        if (symbol_start <= 2) price_step({10, 31}, 65);
        return LineEnd::kDone;
    case kGenieDaily:
        state_.remembered_stock = state_.current_stock;
        genie_price_step();
        return LineEnd::kDone;
    case kCompuServeDaily: state_.symbol_line_mark = counters_.lines_read; return LineEnd::kDone;
    default:  // historical
        state_.symbol_line_mark = counters_.lines_read;
        // The table still holds the days of another stock, so the caller must be told first. On
        // the second time round collected_stock is 0, and this symbol is accepted.
        if (state_.collected_stock != 0 && state_.collected_stock != state_.current_stock)
            return LineEnd::kStockComplete;
        return LineEnd::kDone;
    }
}

void LineHandler::genie_price_step() {
    if (date_.found && !date_.after_latest) price_step({61, 43, 52}, 70);
}

LineEnd LineHandler::quote_line() {
    const Columns x = line();
    date_ = capture_find_date(store_, state_.line);
    const bool on_latest = date_.found && !date_.after_latest;
    // A daily update fills a single day, so a line dated on another stored day is passed over.
    // Lines without a date go on to the rules of their layout.
    if (!historical_ && on_latest && date_.slot != store_.update.update_start_slot) return LineEnd::kDone;

    switch (layout_) {
    case kDowJonesDaily:
    case kProdigyDaily: return read_symbol(0);
    case kGenieDaily:
        if (!date_.found) return LineEnd::kDone;
        return read_symbol(0);
    case kCompuServeDaily: {
        // An undated line also counts as a quote if a colon stands at column 50 or later.
        bool quote = on_latest;
        if (!date_.found && x.length() > 50)
            for (int k = 50; k < x.length() && !quote; ++k) quote = x.at(k) == ':';
        if (quote && state_.symbol_line_mark != 0) price_step({54}, 25);
        return LineEnd::kDone;
    }
    default:  // historical
        if (!date_.found || state_.symbol_line_mark == 0) return LineEnd::kDone;
        state_.collected_stock = state_.current_stock;
        std::memcpy(state_.collected_symbol, store_.cache.symbol_key, 7);
        if (date_.column > 5) return LineEnd::kDone;
        if (layout_ == kCommonHistorical) price_step({30, 20, 10}, 41);
        else price_step({48}, 9);
        return LineEnd::kDone;
    }
}

// Tries the price columns in the given order and takes the first that is not blank. Unless a
// layout's own rule steps in, a blank in the last column is reported as an error, as is an
// unreadable price in whichever column it is met. With {30, 20, 10}, a blank field at 30 leads to
// 20, and text there is reported without a look at 10.
void LineHandler::price_step(std::initializer_list<int> columns, int volume_column) {
    const Columns x = line();
    int32_t price = 0;
    int price_column = 0;
    for (const int column : columns) {
        log_line();
        const FieldValue field = capture_read_price(state_.line, column, layout_);
        if (layout_ == kGenieDaily && capture::word_not_in(x, 41, 60)) return store_quote(0, 0);
        // The mark 1 stands for a day without trading: the stock keeps its last close.
        if (layout_ == kCommonHistorical && capture::word_not_in(x, 0, 60)) return store_quote(1, 0);
        if (field.held) return store_quote(0, 0);
        // Column 8 is the last resort for Dow Jones lines: an error there becomes price 0 instead
        // of a report.
        if (layout_ == kDowJonesDaily && column == 8)
            return store_quote(field.error == 0 ? field.value : 0, 0);
        if (field.error == 1 && column != *(columns.end() - 1)) continue;
        if (field.error != 0) return report_error(field.error);
        price = field.value;
        price_column = column;
        break;
    }

    const FieldValue volume = capture_read_volume(state_.line, volume_column);
    if (volume.error != 0) {
        // The price was good, so it is kept with volume 0, but stocks_updated does not count it.
        // The entry is no longer -1 then, so a later quote for the stock is refused.
        if (!historical_ && state_.current_stock >= 1 && state_.current_stock <= store_.cache.cache_size) {
            UpdateEntry& entry = table_.entry[size_t(state_.current_stock)];
            entry.volume = 0;
            entry.price = price;
        }
        return report_error(volume.error);
    }
    int32_t shares = volume.value;
    if (layout_ == kProdigyDaily && price_column == 31) shares = 0;
    if (layout_ == kGenieDaily || layout_ == kCompuServeDaily) {
        if (price == 0) shares = 0;
        // Only GEnie quote lines begin with the company name; a CompuServe
        // line begins with its date.
        if (layout_ == kGenieDaily) take_name_from_line();
    }
    store_quote(price, shares);
}

// A stock listed without a company name takes it from the quote line.
void LineHandler::take_name_from_line() {
    StockCache& cache = store_.cache;
    // A slot counts from 1 within its window: first stock 101 and slot 5 give stock 105.
    const int16_t stock = int16_t(cache.cache_first_stock + state_.current_stock - 1);
    if (stock > cache.stock_count) return;
    // The working record may hold another stock since the symbol was found.
    cache_fetch(store_, stock);
    StockRecord& record = *cache.current_record;
    if (record.name[0] != ' ') return;
    const Columns x = line();
    for (int k = 0; k < 19; ++k) record.name[k] = x.at(k);
    record.name[19] = '\0';
    cache_store(store_, stock);
}

void LineHandler::store_quote(int32_t price, int32_t volume) {
    // The table's index differs by layout: the cache slot of the stock for daily quotes, the day
    // slot in the ring for historical ones.
    if (!historical_)
        collect_daily_quote(store_, table_, counters_, events_, state_.current_stock, price, volume);
    else collect_historical_day(table_, counters_, events_, date_.slot, price, volume);
}

void LineHandler::report_error(int16_t code) {
    if (line().starts(0, "DOW J")) return;
    report_quote_error(counters_, events_, code);
}

}  // namespace

// A run starts from nothing, whereas capture_begin_pass keeps the stock, symbol and mark in hand
// and resets only how the text is read.
void capture_begin_run(CaptureState& state) { state = CaptureState{}; }

void capture_begin_pass(CaptureState& state, UpdateCounters& counters, std::string text) {
    state.text = std::move(text);
    state.position = 0;
    state.line.clear();
    state.rehandle_line = false;
    counters.lines_read = 0;
}

// Works through the text line by line until it ends or the time for a timed update is up. The
// position is kept in state, so a call after kPaused goes on with the next line. At the end of the
// text a stock may still be in collection; collected_stock then names it, and end_of_stock has not
// been called for it.
CaptureStatus capture_process(Store& store, CaptureState& state, UpdateTable& table,
                              UpdateCounters& counters, CaptureEvents& events) {
    for (;;) {
        if (!capture_read_line(state.text, state.position, state.line)) return CaptureStatus::kEndOfFile;
        // Counting first makes the first line number 1, so a mark taken from it differs from 0,
        // which means no symbol.
        counters.lines_read = plus_one(counters.lines_read);
        events.show_message(state.line);
        LineHandler handler(store, state, table, counters, events);
        while (handler.handle() == LineEnd::kStockComplete) {
            events.end_of_stock(state.collected_stock);
            // Without this reset the second handling would report the same stock complete again
            // and the loop would not end.
            state.collected_stock = 0;
            std::memset(state.collected_symbol, ' ', 7);
        }
        if (store.settings.timed_update == 1 && events.out_of_time()) return CaptureStatus::kPaused;
    }
}

// The loaded window onward first, then once more from the window of stock 1,
// so that neither an unknown symbol nor a stock of an earlier window hides
// the stocks before the loaded window.
int16_t find_stock_in_any_window(Store& store) {
    StockCache& cache = store.cache;
    const int16_t searched_from = cache.cache_first_stock;
    int16_t slot = find_stock_by_symbol(store, searched_from);
    if (slot < 1 && searched_from != 1) {
        // Loading makes the window's blank records through symbol_key.
        char key[sizeof cache.symbol_key];
        std::memcpy(key, cache.symbol_key, sizeof key);
        cache.current_stock = 1;
        file_service(store, FileService::kMoveWindow);
        std::memcpy(cache.symbol_key, key, sizeof key);
        if (store.file_status == kFileOpenFailed || cache.cache_first_stock != 1) return 0;
        slot = find_stock_by_symbol(store, 1);
    }
    return slot < 1 ? int16_t(0) : int16_t(cache.cache_first_stock + slot - 1);
}

void collect_daily_quote(Store& store, UpdateTable& table, UpdateCounters& counters, CaptureEvents& events,
                         int16_t slot_number, int32_t price, int32_t volume) {
    StockCache& cache = store.cache;
    if (slot_number < 1 || slot_number > cache.cache_size) return;
    UpdateEntry& entry = table.entry[size_t(slot_number)];
    // A price of -1 marks an entry still to be filled, so the first quote for a stock wins.
    if (entry.price != -1) return;
    counters.stocks_updated = plus_one(counters.stocks_updated);
    entry.volume = volume;
    entry.price = price;
    // The last window may be only partly filled: first stock 101, size 50 and 130 stocks give 130,
    // not 150.
    const int last_stock = std::min(cache.cache_first_stock + cache.cache_size - 1, int(cache.stock_count));
    events.draw_counter(CounterField::kUpdated,
                        format("Stocks Updated   = %d   ", counters.stocks_updated));
    events.draw_counter(CounterField::kProgress, format("Stocks Processed = %d  ", last_stock));
    events.draw_counter(CounterField::kStocks, format("Total Stocks     = %d   ", cache.stock_count));
    events.draw_counter(CounterField::kErrors, format("Total Errors     = %d   ", counters.total_errors));
    char symbol[8];
    std::memcpy(symbol, cache.slot_record(slot_number - 1).symbol, 7);
    symbol[7] = '\0';
    // Prices are in cents: 4505 is shown as 45.05.
    events.show_message(format(">>> CLOSE=%d.%2.2d VOLUME=%ld SYMBOL=%s ", int(price / 100),
                               int(price % 100), long(volume), symbol));
}

void collect_historical_day(UpdateTable& table, UpdateCounters& counters, CaptureEvents& events,
                            int16_t day_slot, int32_t price, int32_t volume, bool one_marks_no_trading) {
    if (day_slot < 0 || day_slot >= kRingDays) return;
    UpdateEntry& entry = table.entry[size_t(day_slot)];
    if (entry.price != -1) return;
    counters.stock_days = plus_one(counters.stock_days);
    entry.volume = volume;
    entry.price = price;
    // The mark 1 is not a price of one cent, so it is shown as 0.00.
    const int cents = price == 1 && one_marks_no_trading ? 0 : int(price % 100);
    events.show_message(format(">>> DAY=%3.3d  VOLUME=%ld  CLOSE=%d.%2.2d ", day_slot + 1, long(volume),
                               int(price / 100), cents));
}

void report_quote_error(UpdateCounters& counters, CaptureEvents& events, int16_t code) {
    counters.stock_errors = plus_one(counters.stock_errors);
    counters.total_errors = plus_one(counters.total_errors);
    events.show_message(format("*** Error %d In Preceding Record ", int(code)));
    switch (code) {
    case 1: events.show_message(">>> Input Field Is Blank "); break;
    case 2: events.show_message(">>> Non-Numeric Character In Input Field Value "); break;
    default: events.show_message(">>> Price > 9999.99 "); break;
    }
    events.draw_counter(CounterField::kErrors, format("Total Errors     = %d", counters.total_errors));
}

}  // namespace zqt
