// The automated update run: the header, the holiday update, the passes over
// the capture log and the writing of the collected quotes into the stocks.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "maintenance/automated_update_parts.h"
#include "maintenance/script_generation.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int16_t kHolidayFormat = 9;
constexpr int16_t kScriptFormat = 10;
constexpr int16_t kSameSlot = 2;
// The limits keep a stored slot in range: 9999999 * 100 + 99 fits 32 bits, and a price of 999999
// splits into 9999 dollars, which fits 16 bits, and 99 cents.
constexpr int32_t kMaxVolume = 9999999;
constexpr int32_t kMaxPrice = 999999;
// A historical day without trading (the word NOT on its line).
constexpr int32_t kNoTradingMark = 1;

// Text beyond 159 characters is cut off.
std::string format_text(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The slots form a ring, so the day before slot 0 is in slot kRingDays - 1.
int16_t slot_before(int slot) { return int16_t(slot == 0 ? kRingDays - 1 : slot - 1); }

// Both fields must be cleared, because the cents of the price are kept in the volume field.
void clear_slot(StockRecord& r, int slot) {
    r.price_dollars[slot] = 0;
    r.volume_cents[slot] = 0;
}

// Price in hundredths and volume in whole shares, both already in range.
void store_slot(StockRecord& r, int slot, int32_t price, int32_t volume) {
    // A price of 1234 and a volume of 500 are stored as 12 and 50034.
    r.price_dollars[slot] = int16_t(price / 100);
    r.volume_cents[slot] = volume * 100 + price % 100;
}

// A symbol that fills all 7 characters needs no terminator, as the length is bounded here.
std::string symbol_of(const StockRecord& r) { return std::string(r.symbol, strnlen(r.symbol, 7)); }

// Empty text counts as blank, and so do null characters. The cast is needed because isspace is
// undefined for negative char values.
bool all_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\0' || std::isspace((unsigned char)c); });
}

// The script and holiday formats are tested first, so they win over the same-slot setting, which
// only separates daily from historical quotes.
UpdateKind kind_of(const Program& program) {
    const int16_t format = program.store.update.quote_format;
    if (format == kScriptFormat) return UpdateKind::kScript;
    if (format == kHolidayFormat) return UpdateKind::kHoliday;
    if (program.startup.same_slot_update == kSameSlot) return UpdateKind::kDaily;
    return UpdateKind::kHistorical;
}

}  // namespace

const char* update_source_text(int16_t quote_format) {
    switch (quote_format) {
    case 0:
    case 2: return "DOW JONES NEWS RETRIEVAL ";
    case 3: return "GENIE ";
    case 4:
    case 5: return "COMPUSERVE ";
    case 6: return "PRODIGY ";
    default: return "OTHER ";
    }
}

// The first run of a program appends to the log that the start-up began;
// every later one starts it anew. A log that logging needs but that cannot
// be opened stops the run before any stock changes.
bool UpdateRun::open_log() {
    // Taken before the count goes up. A run is counted even with logging off, so if logging is
    // turned on later, that run starts the log anew instead of appending.
    const bool first = state_.runs_in_program == 0;
    ++state_.runs_in_program;
    if (store_.log_enabled != 1) return true;
    const std::string name = store_.names.name(kLogFile);
    // Writing an empty string tests that the log can be opened without adding a line to it.
    if (first ? append_file(name, "") : create_file(name, "")) return true;
    show_message(format_text("*** Open Failed For Log File : %s ", store_.names.field(kLogFile).c_str()));
    return false;
}

void UpdateRun::show_header() {
    const Store& s = store_;
    if (state_.kind == UpdateKind::kScript) {
        show_message(">>> ZQT/2 Script File Generation");
    } else {
        show_message(">>> ZQT/2 Automated Stock File Update");
        if (state_.kind == UpdateKind::kHistorical) {
            show_message(">>> Update Type = HISTORICAL QUOTES ");
        } else {
            // A holiday run takes this branch too, since only the script and historical kinds are
            // singled out.
            show_message(">>> Update Type = DAILY QUOTES ");
            // The stored day counts from 0 and is shown from 1 with three digits: day 34 of 1994
            // appears as 1994.035.
            show_message(format_text(">>> Update Day  = %d.%3.3d", s.calendar.current_year,
                                     s.calendar.current_day + 1));
        }
        show_message(std::string(">>> Data Source = ") + update_source_text(s.update.quote_format));
        show_message(format_text(">>> Quote File  = %s ", s.names.field(kCaptureLog).c_str()));
    }
    show_message(format_text(">>> Stock List  = %s ", s.names.field(kStockList).c_str()));
}

// Script and holiday runs finish within this call. Daily and historical runs may pause in import,
// after which tick carries them on, so what they need later has to be in state_ and not in local
// variables.
void UpdateRun::start() {
    state_.run_started = true;
    const bool untimed = store_.settings.timed_update != 1;
    if (untimed) ws::set_pointer(ws::Pointer::Wait);
    draw_frame();
    display_.display_line = 1;
    display_.counter_text = {};
    state_.counters = UpdateCounters{};
    program_.startup.pending_update = 0;
    // The kind must be known before the first message, because the header text and the marker line
    // both depend on it.
    state_.kind = kind_of(program_);
    display_.script_generation = state_.kind == UpdateKind::kScript;

    if (!open_log()) {
        end_run();
    } else {
        show_header();
        // With an empty stock list, first stock 1 is above count 0 and the run ends after the
        // header.
        if (store_.cache.cache_first_stock > store_.cache.stock_count) {
            end_run();
        } else {
            switch (state_.kind) {
            case UpdateKind::kScript:
                generate_script(store_, *this);
                end_run();
                break;
            case UpdateKind::kHoliday: run_holiday(); break;
            case UpdateKind::kDaily:
                capture_begin_run(state_.capture);
                // Each of the two helpers ends the run itself before it returns false, so there is
                // nothing to do here in that case.
                if (load_first_window() && begin_daily_pass()) import();
                break;
            case UpdateKind::kHistorical:
                capture_begin_run(state_.capture);
                if (load_first_window() && begin_historical_pass()) import();
                break;
            }
        }
    }
    if (untimed) ws::set_pointer(ws::Pointer::Arrow);
}

void UpdateRun::tick() {
    // end_run leaves the timer alone; the tick that follows it stops the timer here and returns
    // the state to idle.
    if (state_.run_state == kRunFinished || state_.run_state == kRunIdle) {
        state_.run_state = kRunIdle;
        ws::stop_timer(client_, kUpdateTimerId);
        return;
    }
    select_font();
    // These are the steps of redraw_frame, so a change to one belongs in the other as well. The
    // character box keeps its measured size, and earlier message lines are not drawn again.
    if (state_.run_state == kRunResized) {
        const ws::Rect r = ws::query_window_rect(client_);
        display_.width = r.x_right;
        display_.height = r.y_top;
        if (ps_) ps_->fill_rect(r, CLR_DARKBLUE);
        draw_panel();
        for (int f = 0; f < 4; ++f)
            if (!display_.counter_text[f].empty())
                draw_counter(static_cast<CounterField>(f), std::string(display_.counter_text[f]));
    }
    // Set before import, which may move the state on to kRunFinished.
    state_.run_state = kRunWaiting;
    import();
}

// Zeroes the start slot of each stock and writes it to disk at once, without pausing. The first
// stock's message takes a new line and the later ones overwrite it. A stock that cannot be
// selected is skipped and keeps its quotes.
void UpdateRun::run_holiday() {
    show_message(">>> Holiday Stock File Update In Progress");
    const int16_t slot = store_.update.update_start_slot;
    for (int16_t n = 1; n <= store_.cache.stock_count; ++n) {
        const std::string text = format_text("... Setting Price and Volume To Zero For Symbol %d    ", n);
        if (n == 1) show_message(text);
        else redraw_last_message(text);
        if (select_stock(store_, n) < 0) continue;
        clear_slot(*store_.cache.current_record, slot);
        cache_store(store_, n);
        file_service(store_, FileService::kWriteStock);
    }
    show_message(">>> End of Holiday Update");
    end_run();
}

// The passes begin with the window of stock 1: the start-up's index
// computation leaves the last window it selected loaded, and a pass that
// began there would never reach the stocks before it.
bool UpdateRun::load_first_window() {
    StockCache& c = store_.cache;
    if (c.cache_first_stock == 1) return true;
    c.current_stock = 1;
    file_service(store_, FileService::kMoveWindow);
    // The window's first stock is checked as well as the file status, because the daily pass
    // counts its windows upwards from there.
    if (store_.file_status != kFileOpenFailed && c.cache_first_stock == 1) return true;
    show_message(format_text("*** Open Failed For Stock List : %s ", store_.names.field(kStockList).c_str()));
    end_run();
    return false;
}

// A capture log without a non-blank character is a capture that failed: it
// would set the latest day of every stock to 0, so it stops the run as a log
// that does not open does.
bool UpdateRun::open_capture_log() {
    std::string text;
    if (!read_file(store_.names.name(kCaptureLog), text) || all_blank(text)) {
        show_message(format_text("*** Open Failed For Quote File  = %s ", store_.names.field(kCaptureLog).c_str()));
        end_run();
        return false;
    }
    // A daily run comes here once for each window of stocks, so the whole log is read again each
    // time.
    capture_begin_pass(state_.capture, state_.counters, std::move(text));
    return true;
}

// Step 1 of a daily pass: true when a pass over the capture log began.
bool UpdateRun::begin_daily_pass() {
    StockCache& c = store_.cache;
    draw_counters_of_pass();
    state_.table->clear();
    // end_of_window has moved the first stock on by the cache size. With 120 stocks and a cache of
    // 50 the passes begin at 1, 51 and 101, and 151 ends the run.
    if (c.cache_first_stock > c.stock_count) {
        // A list smaller than the cache had only one window, which no later load has replaced, so
        // setting the numbers back to 1 is enough.
        if (c.stock_count < c.cache_size) c.current_stock = c.cache_first_stock = 1;
        show_message(">>> End of Update");
        end_run();
        return false;
    }
    return open_capture_log();
}

// The end of a daily pass: the window's stocks take their quotes (or 0 and
// 0, or the day before's quote for a price of 0) in the latest slot.
void UpdateRun::end_of_window() {
    StockCache& c = store_.cache;
    UpdateCounters& n = state_.counters;
    UpdateTable& table = *state_.table;
    // The last window may be partly filled: first 101 and size 50 with 120 stocks give 120, not
    // 150.
    const int16_t last = int16_t(std::min<int>(c.cache_first_stock + c.cache_size - 1, c.stock_count));
    show_message(format_text(">>> End Of File:  Updates = %d/%d,  Errors = %d ", n.stocks_updated, last,
                             n.total_errors));
    store_.data_changed = 1;
    const int16_t first = c.cache_first_stock;
    const int16_t size = c.cache_size;
    const int16_t count = c.stock_count;
    if (store_.update.volume_in_shares)
        for (int k = 1; k <= size && first + k - 1 <= count && k < UpdateTable::kSize; ++k)
            table.entry[k].volume /= 100;
    show_message("... Writing Updated Stock Files To Disk");

    const int16_t slot = store_.update.update_start_slot;
    // Entry k belongs to the k-th stock of the window, counted from 1: with first stock 51, entry
    // 1 is stock 51. The table size is a further bound.
    for (int k = 1; k <= size && first + k - 1 <= count && k < UpdateTable::kSize; ++k) {
        const int16_t stock = int16_t(first + k - 1);
        draw_counter(CounterField::kProgress, counter_text("Stocks Processed = %d  ", stock));
        if (select_stock(store_, stock) < 0) continue;
        StockRecord& r = *c.current_record;
        clear_slot(r, slot);
        int32_t price = table.entry[k].price;
        int32_t volume = table.entry[k].volume;
        // A price of -1 marks a stock without a quote in the log. The message is left out when no
        // stock was updated at all, as it would then repeat for the whole list.
        if (price == -1 && n.stocks_updated > 0)
            show_message(format_text(">** Symbol=%s Not Updated ", symbol_of(r).c_str()));
        if (price == 0) {
            // No trading reported: the day repeats the day before.
            int16_t before = slot_before(slot);
            price = r.close_cents(before);
            volume = r.volume(before);
            // Looking back a second day steps over one zeroed day, such as run_holiday leaves. If
            // that day is 0 too, the slot stays at 0.
            if (price == 0) {
                before = slot_before(before);
                price = r.close_cents(before);
                volume = r.volume(before);
            }
        }
        // The -1 of a stock without a quote becomes 0 here, after the look-back, so such a stock
        // does not repeat the day before.
        price = std::max(price, 0);
        volume = std::clamp(volume, 0, kMaxVolume);
        store_slot(r, slot, price, volume);
        cache_store(store_, stock);
        file_service(store_, FileService::kWriteStock);
    }

    c.cache_first_stock = int16_t(c.cache_first_stock + c.cache_size);
    // Past the last stock nothing is loaded, and begin_daily_pass then ends the run.
    if (c.cache_first_stock <= c.stock_count) file_service(store_, FileService::kLoadWindow);
}

bool UpdateRun::begin_historical_pass() {
    draw_counters_of_pass();
    // Here the table holds the days of one stock, indexed by ring slot, whereas a daily pass
    // indexes it by the stock's place in the window.
    state_.table->clear();
    return open_capture_log();
}

// The collected days of one stock go into its ring; a gap between the first
// and the last collected day is cleared, slots outside that span keep their
// quotes.
void UpdateRun::end_of_stock(int16_t stock) {
    UpdateCounters& n = state_.counters;
    UpdateTable& table = *state_.table;
    if (n.stock_days > 0 && select_stock(store_, stock) >= 0) {
        StockRecord& r = *store_.cache.current_record;
        const int start = store_.update.update_start_slot;
        int first = -1;
        int last = -1;
        // i counts days from the start slot and not slots, so first and last stay in order when
        // the span wraps: from start slot kRingDays - 2, day 3 is slot 1.
        for (int i = 0; i < kRingDays; ++i) {
            UpdateEntry& e = table.entry[(start + i) % kRingDays];
            if (e.price == -1) continue;
            if (first < 0) first = i;
            last = i;
            if (store_.update.volume_in_shares) e.volume /= 100;
        }
        // Going forward from the start slot means that the day before has already been stored when
        // a day without trading looks back at it, so it repeats the newly collected price.
        for (int i = 0; i < kRingDays; ++i) {
            const int slot = (start + i) % kRingDays;
            if (i >= first && i <= last) clear_slot(r, slot);
            const UpdateEntry& e = table.entry[slot];
            if (e.price == -1) continue;
            // The mark stands in the price field. Such a day takes the previous close, or the one
            // before that if it is 0, with a volume of 0.
            if (e.price == kNoTradingMark) {
                int32_t price = r.close_cents(slot_before(slot));
                if (price == 0) price = r.close_cents(slot_before(slot_before(slot)));
                store_slot(r, slot, price, 0);
            } else {
                store_slot(r, slot, std::clamp(e.price, 0, kMaxPrice), std::clamp(e.volume, 0, kMaxVolume));
            }
        }
        cache_store(store_, stock);
        file_service(store_, FileService::kWriteStock);
        store_.data_changed = 0;

        n.total_days = int16_t(n.total_days + n.stock_days);
        ++n.stocks_updated;
        draw_counter(CounterField::kProgress, counter_text("Days Updated     = %d   ", n.total_days));
        draw_counter(CounterField::kUpdated, counter_text("Stocks Updated   = %d   ", n.stocks_updated));
        draw_counter(CounterField::kErrors, counter_text("Total Errors     = %d   ", n.total_errors));
        show_message(">>> End Of Data For Symbol ");
        show_message(counter_text(">>> Days Updated = %d   ", n.stock_days));
        show_message(counter_text(">>> Errors       = %d   ", n.stock_errors));
    }
    // Done even when nothing was written, so that no day of this stock is left for the next one.
    table.clear();
    n.stock_days = 0;
    n.stock_errors = 0;
}

void UpdateRun::end_of_historical_file() {
    // The stock still being collected when the log ends is written here; 0 means that there is
    // none.
    if (state_.capture.collected_stock != 0) end_of_stock(state_.capture.collected_stock);
    const UpdateCounters& n = state_.counters;
    show_message(counter_text(">>> Total Days Updated = %d   ", n.total_days));
    show_message(counter_text(">>> Total Errors       = %d   ", n.total_errors));
    show_message(format_text(">>> Stocks Updated     = %d/%d   ", n.stocks_updated, store_.cache.stock_count));
    end_run();
}

// Works until the capture pauses or the run ends. A pause starts the timer, and the next tick
// calls import again. Historical quotes need a single pass over the log, while a daily run stores
// its window and begins another pass for the next one.
void UpdateRun::import() {
    for (;;) {
        const CaptureStatus status =
            capture_process(store_, state_.capture, *state_.table, state_.counters, *this);
        if (status == CaptureStatus::kPaused) {
            ws::start_timer(client_, kUpdateTimerId, kUpdateTimerMs);
            state_.run_state = kRunWaiting;
            return;
        }
        if (state_.kind != UpdateKind::kDaily) {
            end_of_historical_file();
            return;
        }
        end_of_window();
        if (!begin_daily_pass()) return;
    }
}

// Saves changed parameters and colours and marks the run finished. It does not leave the calling
// method, so a caller must do no more work on stocks after it.
void UpdateRun::end_run() {
    if (store_.saved.parameters_changed) file_service(store_, FileService::kWriteParameterFile);
    if (store_.colours.colours_changed == 1) file_service(store_, FileService::kWriteColourFile);
    state_.run_state = kRunFinished;
}

}  // namespace zqt
