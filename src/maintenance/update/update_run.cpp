// The automated update run: the header, the holiday update, the passes over
// the quote file and the writing of the collected quotes into the stocks.
#include "maintenance/update/update_run.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "maintenance/update/script_generation.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"
#include "store/stock_record.h"

namespace zqt {

namespace {

// A historical day without trading (the word NOT on its line).
constexpr int32_t kNoTradingMark = 1;

// Text beyond 159 characters is cut off, so a message that carries a long file name loses its end
// but does not overrun the buffer.
std::string format_text(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The days form a ring: the day before slot 0 is in slot kRingDays - 1.
int16_t slot_before(int slot) { return int16_t(slot == 0 ? kRingDays - 1 : slot - 1); }

void clear_slot(StockRecord& r, int slot) {
    r.price_dollars[slot] = 0;
    r.volume_cents[slot] = 0;
}

// Price in hundredths and volume in whole shares, both already in range.
void store_slot(StockRecord& r, int slot, int32_t price, int32_t volume) {
    // The cents do not go with the dollars but into the last two digits of the volume word: a
    // price of 12345 and a volume of 5000 become 123 dollars and 500045. Callers limit the volume
    // first, because it is multiplied by 100 here.
    r.price_dollars[slot] = int16_t(price / 100);
    r.volume_cents[slot] = volume * 100 + price % 100;
}

// The length is bounded because a symbol that fills its 7 characters need not have a zero after
// it.
std::string symbol_of(const StockRecord& r) { return std::string(r.symbol, strnlen(r.symbol, 7)); }

// Zero bytes count as blank, and an empty text is blank too. The cast keeps characters above 127
// from reaching isspace as negative values, for which it is undefined.
bool all_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '\0' || std::isspace((unsigned char)c); });
}

// The two special formats are tested before the flag because set_up_update sets the same-slot flag
// for a holiday as well as for a daily update. With the flag tested first, a holiday would run as
// a daily update.
UpdateKind kind_of(const Store& store, const StartupState& startup) {
    const int16_t format = store.update.quote_format;
    if (format == UpdateSettings::kScriptFormat) return UpdateKind::kScript;
    if (format == UpdateSettings::kHolidayFormat) return UpdateKind::kHoliday;
    if (startup.same_slot_update == StartupState::kSameSlotUpdate) return UpdateKind::kDaily;
    return UpdateKind::kHistorical;
}

bool reads_csv(const Store& store) {
    return store.update.quote_format == kCsvDaily || store.update.quote_format == kCsvHistorical;
}

// A text shorter than the prefix compares unequal, since substr stops at the end of the text.
bool begins(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A file named as this system names it, not through the DOS names.
bool read_host_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// Reads without changing the store, so a caller can try the quotes before it commits to a run. The
// text is filled even when the outcome is kQuoteFileBlank.
UpdateOutcome read_quote_file(const Store& store, const std::string& quote_file, std::string& text) {
    const bool read = quote_file.empty() ? read_file(store.names.name(kCaptureLog), text)
                                         : read_host_file(quote_file, text);
    if (!read) return UpdateOutcome::kQuoteFileFailed;
    return all_blank(text) ? UpdateOutcome::kQuoteFileBlank : UpdateOutcome::kRunning;
}

std::string counter_text(const char* format, int value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const char* update_source_text(int16_t quote_format) {
    switch (quote_format) {
    case 0:
    case 2: return "DOW JONES NEWS RETRIEVAL ";
    case 3: return "GENIE ";
    case 4:
    case 5: return "COMPUSERVE ";
    case 6: return "PRODIGY ";
    case kCsvDaily:
    case kCsvHistorical: return "CSV ";
    default: return "OTHER ";
    }
}

UpdateRun::UpdateRun(Store& store, StartupState& startup, UpdateRunData& state, UpdateView& view,
                     std::function<bool()> out_of_time)
    : store_(store), startup_(startup), state_(state), view_(view), out_of_time_(std::move(out_of_time)) {}

// The first run of a program appends to the log that the start-up began;
// every later one starts it anew. A log that logging needs but that cannot
// be opened stops the run before any stock changes.
bool UpdateRun::open_log() {
    // Must be taken before the count goes up, or the first run would start the log anew and lose
    // what the start-up wrote.
    const bool first = state_.runs_in_program == 0;
    ++state_.runs_in_program;
    if (store_.log_enabled != 1) return true;
    const std::string name = store_.names.name(kLogFile);
    // Writing an empty text tests that the log opens: the first run leaves its contents in place,
    // a later run empties it.
    if (first ? append_file(name, "") : create_file(name, "")) return true;
    show_message(format_text("*** Open Failed For Log File : %s ", store_.names.field(kLogFile).c_str()));
    return false;
}

// The quote file as the header names it: the start list's 30-character
// field, or the file given in its place.
std::string UpdateRun::quote_file_field() const {
    if (state_.quote_file.empty()) return store_.names.field(kCaptureLog);
    std::string field = state_.quote_file;
    if (field.size() < kNameField) field.resize(kNameField, ' ');
    return field;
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
            show_message(">>> Update Type = DAILY QUOTES ");
            // The day of the year is counted from 0 in the calendar and from 1 on display: a
            // current_day of 4 prints as 005.
            show_message(format_text(">>> Update Day  = %d.%3.3d", s.calendar.current_year,
                                     s.calendar.current_day + 1));
        }
        show_message(std::string(">>> Data Source = ") + update_source_text(s.update.quote_format));
        show_message(format_text(">>> Quote File  = %s ", quote_file_field().c_str()));
    }
    show_message(format_text(">>> Stock List  = %s ", s.names.field(kStockList).c_str()));
}

// Returns true only when a daily or historical import pauses. Each path that returns false has
// already gone through end_run, so the caller finds the result in state_.outcome. The counts of
// the run before are reset here, while runs_in_program and quote_file carry over.
bool UpdateRun::start() {
    state_.counters = UpdateCounters{};
    state_.stock_writes = state_.failed_writes = 0;
    state_.outcome = UpdateOutcome::kRunning;
    startup_.pending_update = 0;
    state_.kind = kind_of(store_, startup_);

    if (!open_log()) {
        end_run(UpdateOutcome::kLogFailed);
        return false;
    }
    show_header();
    // With an empty stock list the window starts at 1 and the count is 0, so the run finishes
    // after its header without reading quotes.
    if (store_.cache.cache_first_stock > store_.cache.stock_count) {
        end_run(UpdateOutcome::kFinished);
        return false;
    }
    switch (state_.kind) {
    case UpdateKind::kScript:
        generate_script(store_, *this);
        end_run(UpdateOutcome::kFinished);
        return false;
    case UpdateKind::kHoliday: run_holiday(); return false;
    case UpdateKind::kDaily:
        capture_begin_run(state_.capture);
        // Each step that returns false has ended the run itself, so the chain just has to stop
        // there. The window must be loaded before the pass begins, because the pass takes its
        // stocks from cache_first_stock.
        return load_first_window() && begin_daily_pass() && import();
    case UpdateKind::kHistorical:
        capture_begin_run(state_.capture);
        return load_first_window() && begin_historical_pass() && import();
    }
    return false;
}

// Once an outcome is set, further calls return false and touch no file, so a late timer tick does
// no harm.
bool UpdateRun::resume() { return state_.outcome == UpdateOutcome::kRunning && import(); }

bool UpdateRun::out_of_time() { return !out_of_time_ || out_of_time_(); }

// Pads the text to the message width, copies it to the log under the
// update's rules and hands it to the view.
void UpdateRun::show_message(std::string_view text) {
    std::string line(text);
    if (line.size() < kUpdateMessageWidth) line.resize(kUpdateMessageWidth, ' ');
    const StockCache& c = store_.cache;
    // A daily run reads the quote file again for each window, so a NEWS A line would enter the log
    // once per pass; it is logged with the last window only. With windows of 100 and 150 stocks,
    // the window at 101 is the last, since 201 is above 150. Progress lines that begin with dots
    // stay out of the log.
    const bool last_window = c.cache_first_stock + c.cache_size > c.stock_count;
    if (begins(line, ">") || begins(line, "**") || (begins(line, "NEWS A") && last_window))
        log_append(store_, "\n" + line);
    view_.message_line(line);
}

void UpdateRun::redraw_last_message(std::string_view text) { view_.redraw_last_message(text); }

void UpdateRun::draw_counter(CounterField field, std::string_view text) { view_.draw_counter(field, text); }

// For a daily run the stocks before the window are the ones done. The limit matters at the end:
// with 150 stocks and windows of 100 the window start reaches 201, and the counter must show 150
// rather than 200.
void UpdateRun::draw_counters_of_pass() {
    const StockCache& c = store_.cache;
    const UpdateCounters& n = state_.counters;
    if (state_.kind == UpdateKind::kHistorical)
        draw_counter(CounterField::kProgress, counter_text("Days Updated     = %d   ", n.total_days));
    else
        draw_counter(CounterField::kProgress,
                     counter_text("Stocks Processed = %d  ",
                                  std::min<int>(c.cache_first_stock - 1, c.stock_count)));
    draw_counter(CounterField::kUpdated, counter_text("Stocks Updated   = %d ", n.stocks_updated));
    draw_counter(CounterField::kStocks, counter_text("Total Stocks     = %d   ", c.stock_count));
    draw_counter(CounterField::kErrors, counter_text("Total Errors     = %d   ", n.total_errors));
}

void UpdateRun::run_holiday() {
    show_message(">>> Holiday Stock File Update In Progress");
    const int16_t slot = store_.update.update_start_slot;
    for (int16_t n = 1; n <= store_.cache.stock_count; ++n) {
        const std::string text = format_text("... Setting Price and Volume To Zero For Symbol %d    ", n);
        // The first text makes a new message line and the later ones are drawn over it, so the
        // count rises in place instead of scrolling.
        if (n == 1) show_message(text);
        else redraw_last_message(text);
        // A stock that cannot be selected keeps its quotes and is not counted as a write.
        if (select_stock(store_, n) < 0) continue;
        clear_slot(*store_.cache.current_record, slot);
        cache_store(store_, n);
        write_stock();
    }
    show_message(">>> End of Holiday Update");
    end_run(UpdateOutcome::kFinished);
}

// The passes begin with the window of stock 1: the start-up's index
// computation leaves the last window it selected loaded, and a pass that
// began there would never reach the stocks before it.
bool UpdateRun::load_first_window() {
    StockCache& c = store_.cache;
    if (c.cache_first_stock == 1) return true;
    c.current_stock = 1;
    // The window to load is chosen by current_stock, which therefore has to be 1 before this call.
    file_service(store_, FileService::kMoveWindow);
    if (store_.file_status != kFileOpenFailed && c.cache_first_stock == 1) return true;
    show_message(
        format_text("*** Open Failed For Stock List : %s ", store_.names.field(kStockList).c_str()));
    end_run(UpdateOutcome::kStockListFailed);
    return false;
}

// A capture log without a non-blank character is a capture that failed: it
// would set the latest day of every stock to 0, so it stops the run as a log
// that does not open does.
bool UpdateRun::open_quote_file() {
    std::string text;
    // A file that does not open and a blank one show the same message here; the two outcomes let
    // the caller tell them apart.
    if (const UpdateOutcome failed = read_quote_file(store_, state_.quote_file, text);
        failed != UpdateOutcome::kRunning) {
        show_message(format_text("*** Open Failed For Quote File  = %s ", quote_file_field().c_str()));
        end_run(failed);
        return false;
    }
    // The CSV reader is also given a symbol derived from the file's name. Both readers take over
    // the text, and a daily run reads it afresh for its next window.
    if (reads_csv(store_))
        csv_quotes_begin_pass(state_.csv, state_.counters, std::move(text),
                              csv_file_symbol(state_.quote_file.empty() ? store_.names.name(kCaptureLog)
                                                                        : state_.quote_file));
    else capture_begin_pass(state_.capture, state_.counters, std::move(text));
    return true;
}

// Step 1 of a daily pass: true when a pass over the capture log began.
bool UpdateRun::begin_daily_pass() {
    StockCache& c = store_.cache;
    draw_counters_of_pass();
    // Entries left from the window before would otherwise be written to the stocks at the same
    // positions of this one.
    state_.table->clear();
    if (c.cache_first_stock > c.stock_count) {
        // When the stocks fit in one window, that window is still loaded, because end_of_window
        // loads another only if stocks remain. Setting the numbers back to 1 makes them agree with
        // it again.
        if (c.stock_count < c.cache_size) c.current_stock = c.cache_first_stock = 1;
        show_message(">>> End of Update");
        end_run(UpdateOutcome::kFinished);
        return false;
    }
    return open_quote_file();
}

// The end of a daily pass: the window's stocks take their quotes (or 0 and
// 0, or the day before's quote for a price of 0) in the latest slot.
void UpdateRun::end_of_window() {
    StockCache& c = store_.cache;
    UpdateCounters& n = state_.counters;
    // In a daily pass entry k belongs to the k-th stock of the window, counted from 1: with the
    // window at 101, entry 3 is stock 103. A historical pass indexes the same table by ring slot
    // instead.
    UpdateTable& table = *state_.table;
    const int16_t last = int16_t(std::min<int>(c.cache_first_stock + c.cache_size - 1, c.stock_count));
    show_message(format_text(">>> End Of File:  Updates = %d/%d,  Errors = %d ", n.stocks_updated, last,
                             n.total_errors));
    store_.data_changed = 1;
    const int16_t first = c.cache_first_stock;
    const int16_t size = c.cache_size;
    const int16_t count = c.stock_count;
    // Whole division drops the remainder: 12345 becomes 123. This is done once per pass, since the
    // table is cleared before the next one is read.
    if (store_.update.volume_in_shares)
        for (int k = 1; k <= size && first + k - 1 <= count && k < UpdateTable::kSize; ++k)
            table.entry[k].volume /= 100;
    show_message("... Writing Updated Stock Files To Disk");

    const int16_t slot = store_.update.update_start_slot;
    for (int k = 1; k <= size && first + k - 1 <= count && k < UpdateTable::kSize; ++k) {
        const int16_t stock = int16_t(first + k - 1);
        draw_counter(CounterField::kProgress, counter_text("Stocks Processed = %d  ", stock));
        if (select_stock(store_, stock) < 0) continue;
        StockRecord& r = *c.current_record;
        clear_slot(r, slot);
        int32_t price = table.entry[k].price;
        int32_t volume = table.entry[k].volume;
        // A price of -1 marks an entry without a quote. It is reported only if the run updated
        // some stock; the stock itself still gets 0 and 0 below.
        if (price == -1 && n.stocks_updated > 0)
            show_message(format_text(">** Symbol=%s Not Updated ", symbol_of(r).c_str()));
        if (price == 0) {
            // No trading reported: the day repeats the day before.
            int16_t before = slot_before(slot);
            price = r.close_cents(before);
            volume = r.volume(before);
            // A holiday leaves a price of 0, so the search goes one day further back to find a
            // real quote. It stops there: after two days at 0 the new day is stored as 0. Price
            // and volume come from the same day, unlike a historical day without trading, which
            // takes volume 0.
            if (price == 0) {
                before = slot_before(before);
                price = r.close_cents(before);
                volume = r.volume(before);
            }
        }
        // Turns the -1 of a missing quote into 0, so that store_slot never splits a negative price
        // into dollars and cents.
        price = std::max(price, 0);
        volume = std::clamp(volume, 0, kMostStoredVolume);
        store_slot(r, slot, price, volume);
        cache_store(store_, stock);
        write_stock();
    }

    // The start may move past the last stock, which is how begin_daily_pass sees that the run is
    // done: 101 plus 100 gives 201 for 150 stocks. In that case no window is loaded.
    c.cache_first_stock = int16_t(c.cache_first_stock + c.cache_size);
    if (c.cache_first_stock <= c.stock_count) file_service(store_, FileService::kLoadWindow);
}

bool UpdateRun::begin_historical_pass() {
    draw_counters_of_pass();
    state_.table->clear();
    return open_quote_file();
}

// The collected days of one stock go into its ring; a gap between the first
// and the last collected day is cleared, slots outside that span keep their
// quotes.
void UpdateRun::end_of_stock(int16_t stock) {
    UpdateCounters& n = state_.counters;
    UpdateTable& table = *state_.table;
    // A stock without a collected day is not written, but the reset at the end still runs so that
    // its errors do not pass to the next stock.
    if (n.stock_days > 0 && select_stock(store_, stock) >= 0) {
        StockRecord& r = *store_.cache.current_record;
        // The start slot is the oldest day, so i counts days in time order, not slots. In a ring
        // of 10 days starting at slot 7, day 4 is slot 1. first and last are kept as such day
        // numbers, which lets the collected span cross the end of the ring.
        const int start = store_.update.update_start_slot;
        int first = -1;
        int last = -1;
        for (int i = 0; i < kRingDays; ++i) {
            UpdateEntry& e = table.entry[(start + i) % kRingDays];
            if (e.price == -1) continue;
            if (first < 0) first = i;
            last = i;
            if (store_.update.volume_in_shares) e.volume /= 100;
        }
        // Must run from the oldest day to the newest: a day without trading copies the price of
        // the day before, which has to hold its new quote by then. Clearing each slot just before
        // it is filled leaves the gaps inside the span at 0.
        for (int i = 0; i < kRingDays; ++i) {
            const int slot = (start + i) % kRingDays;
            if (i >= first && i <= last) clear_slot(r, slot);
            const UpdateEntry& e = table.entry[slot];
            if (e.price == -1) continue;
            // A CSV file marks no day: there a price of 1 is a close of 0.01.
            if (e.price == kNoTradingMark && !reads_csv(store_)) {
                // Looks at most two days back, as the daily update does, but keeps only the price.
                int32_t price = r.close_cents(slot_before(slot));
                if (price == 0) price = r.close_cents(slot_before(slot_before(slot)));
                store_slot(r, slot, price, 0);
            } else {
                // The upper limits keep the split dollars and the volume times 100 within the
                // record's fields.
                store_slot(r, slot, std::clamp(e.price, 0, kMostUpdatedPrice),
                           std::clamp(e.volume, 0, kMostStoredVolume));
            }
        }
        cache_store(store_, stock);
        write_stock();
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
    // The table and the stock's own counts belong to one stock at a time and are emptied for the
    // next; the totals in the counters go on.
    table.clear();
    n.stock_days = 0;
    n.stock_errors = 0;
}

void UpdateRun::end_of_historical_file() {
    // The last stock has no following symbol to close it, so it is written here if the capture
    // reader still holds one; 0 means none. It comes before the totals so that they include it.
    if (state_.capture.collected_stock != 0) end_of_stock(state_.capture.collected_stock);
    const UpdateCounters& n = state_.counters;
    show_message(counter_text(">>> Total Days Updated = %d   ", n.total_days));
    show_message(counter_text(">>> Total Errors       = %d   ", n.total_errors));
    show_message(
        format_text(">>> Stocks Updated     = %d/%d   ", n.stocks_updated, store_.cache.stock_count));
    end_run(UpdateOutcome::kFinished);
}

// A historical file is read once for its stocks. A daily file is read from its beginning for each
// window: 250 stocks in windows of 100 take three passes, and the fourth begin_daily_pass finds
// the start at 301 and ends the run. A pause returns with the readers' state kept in state_, from
// which the next resume goes on.
bool UpdateRun::import() {
    for (;;) {
        const CaptureStatus status =
            reads_csv(store_)
                ? csv_quotes_process(store_, state_.csv, *state_.table, state_.counters, *this)
                : capture_process(store_, state_.capture, *state_.table, state_.counters, *this);
        if (status == CaptureStatus::kPaused) return true;
        if (state_.kind != UpdateKind::kDaily) {
            end_of_historical_file();
            return false;
        }
        end_of_window();
        if (!begin_daily_pass()) return false;
    }
}

// Works on the current stock, so select_stock must have succeeded just before. A failed write is
// counted and the run goes on with the next stock; file_status is read at once, before another
// file request can replace it.
void UpdateRun::write_stock() {
    file_service(store_, FileService::kWriteStock);
    ++state_.stock_writes;
    if (store_.file_status == kFileOpenFailed) ++state_.failed_writes;
}

// Failed outcomes pass through here too, so changed parameters, such as a date moved by
// step_latest_day, are saved even when the run stopped early.
void UpdateRun::end_run(UpdateOutcome outcome) {
    if (store_.saved.parameters_changed) file_service(store_, FileService::kWriteParameterFile);
    if (store_.colours.colours_changed == 1) file_service(store_, FileService::kWriteColourFile);
    state_.outcome = outcome;
}

}  // namespace zqt
