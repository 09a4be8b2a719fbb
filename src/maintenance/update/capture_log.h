#pragma once
// Reading the capture log of the automated update: the text a communications
// program recorded while connected to an information service. Each line is
// classified by the layout of Store::update.quote_format, quote lines give
// symbol, date, closing price and volume from fixed columns, and the quotes are
// collected into the update table. No windows here: everything the screen must
// show or do goes through CaptureEvents.
//
// Division of work with the automated update screen:
// - The screen owns the UpdateTable and the UpdateCounters. It fills the table
//   with -1 (UpdateTable::clear) at the start of every daily pass and after every
//   end-of-stock step; the parser only writes entries that are still -1 (or, for a
//   daily volume error, replaces one).
// - The screen loads the cache window of a daily pass (file service 15). The
//   parser never moves the window in a daily layout (it searches the loaded window
//   with cache_find_symbol); in a historical layout it searches from the loaded
//   window onwards with find_stock_by_symbol and, when that fails, once more from
//   the window of stock 1, so it may move the window; the end-of-stock step (the
//   screen's) selects the collected stock itself.
// - The screen reads the capture log whole and hands its bytes to
//   capture_begin_pass; symbols read from it are used only for lookups.
// - Volumes are collected as the service reports them; dividing volumes in
//   shares by 100 is the screen's job when it writes the stocks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/store.h"

namespace zqt {

// quote_format values that the capture log parser knows.
enum QuoteLayout : int16_t {
    kDowJonesDaily = 0,
    kCommonHistorical = 2,
    kGenieDaily = 3,
    kCompuServeDaily = 4,
    kCompuServeHistorical = 5,
    kProdigyDaily = 6,
    // CSV quote files, read by their own reader rather than by this parser.
    kCsvDaily = 7,
    kCsvHistorical = 8,
};

bool is_historical_layout(int16_t quote_format);  // 2 and 5

// One collected quote; -1 and -1 means nothing collected.
struct UpdateEntry {
    int32_t volume = -1;
    int32_t price = -1;  // hundredths; 1 in a historical run marks a day without trading
};

// Daily runs index it by cache slot number (1 .. cache_size), historical runs
// by day slot (0 .. 519).
struct UpdateTable {
    static constexpr int kSize = 1300;
    std::array<UpdateEntry, kSize> entry{};
    void clear() { entry.fill(UpdateEntry{}); }  // every entry -1, -1
};

// The counters of the automated update (signed 16-bit, 0 at the start of a run).
struct UpdateCounters {
    int16_t lines_read = 0;  // in the current pass; the screen may read it, capture_begin_pass resets it
    int16_t stocks_updated = 0;
    int16_t stock_days = 0;  // days updated for the current stock (historical)
    int16_t total_days = 0;
    int16_t stock_errors = 0;  // errors for the current stock
    int16_t total_errors = 0;
};

// Fields of the screen's counter panel.
enum class CounterField { kProgress, kUpdated, kStocks, kErrors };

// What the parser needs from the automated update screen.
class CaptureEvents {
public:
    virtual ~CaptureEvents() = default;
    // The screen's show_message: the text as formatted (without padding); the
    // screen pads it, copies it to the log file under its own rules and draws it.
    virtual void show_message(std::string_view text) = 0;
    // Redraw one field of the counter panel with this exact text.
    virtual void draw_counter(CounterField field, std::string_view text) = 0;
    // Historical layouts: the end-of-stock step for the collected stock (a line
    // named another stock). The screen writes the stock's days when any were
    // collected, shows its messages, then fills the table with -1 and sets
    // stock_days and stock_errors to 0. Afterwards the parser restarts the
    // collection empty and handles the same line again from column 0. At the end
    // of the file the parser does NOT call it: the screen runs its own end-of-stock
    // step for CaptureState::collected_stock when that is not 0.
    virtual void end_of_stock(int16_t stock) = 0;
    // A paced run (timed_update 1) asks this after each line; true ends the
    // step, so that the next timer tick goes on. Every line is one step unless
    // the screen says otherwise.
    virtual bool out_of_time() { return true; }
};

// State of the parser for one run of the automated update.
struct CaptureState {
    // The capture log of the current pass and the read position in it.
    std::string text;
    size_t position = 0;

    // Count of lines read when the last symbol line whose symbol was found was
    // read; 0 = none (CompuServe daily and historical layouts).
    int16_t symbol_line_mark = 0;
    // Daily layouts: cache slot number (1 .. cache_size); historical: stock number.
    int16_t current_stock = 0;
    // GEnie daily: the stock (cache slot number) found on a line dated after the
    // latest day, used once by a later line without a symbol; 0 = none.
    int16_t remembered_stock = 0;
    // Historical layouts: the stock whose days are being collected (0 = none) and
    // its symbol (7 characters, blank padded, NUL; blanks when none).
    int16_t collected_stock = 0;
    char collected_symbol[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};

    // The line being handled, retained characters only (at most 90).
    std::string line;
    // Kept false: the end-of-stock step runs inside capture_process, which then
    // handles the same line again at once.
    bool rehandle_line = false;
};

enum class CaptureStatus {
    kPaused,     // lines were handled and the paced run waits for the next tick
    kEndOfFile,  // the capture log has ended; the screen runs its end-of-pass step
};

// Start of a run: forgets the symbol-line mark, current, remembered and
// collected stocks and the collected symbol.
void capture_begin_run(CaptureState& state);

// Start of a pass over the capture log (daily: once per cache window;
// historical: once): takes the file's bytes, reads from the first, and sets the
// lines read counter to 0. Run state (mark, stocks) is kept.
void capture_begin_pass(CaptureState& state, UpdateCounters& counters, std::string text);

// Reads and handles lines: when store.settings.timed_update is 1 until
// events.out_of_time() (then kPaused, at least one line), otherwise to the end
// of the file. Returns kEndOfFile once no line is
// left. Uses store.update (quote_format, update_start_slot), the calendar and the
// cache; writes the capture lines that the rules name to the log file.
CaptureStatus capture_process(Store& store, CaptureState& state, UpdateTable& table,
                              UpdateCounters& counters, CaptureEvents& events);

// ---- Finding and collecting a quote, shared with the CSV quote reader ----

// Historical layouts: the number of the stock whose symbol is in symbol_key,
// searched from the loaded window onward and, when that fails, once more from
// the window of stock 1 (the window may move); 0 when it is not listed.
int16_t find_stock_in_any_window(Store& store);

// Daily layouts: the quote of the stock in cache slot number slot_number
// (1 .. cache_size); a stock keeps its first quote. Counts it, redraws the
// counters and shows ">>> CLOSE=...".
void collect_daily_quote(Store& store, UpdateTable& table, UpdateCounters& counters, CaptureEvents& events,
                         int16_t slot_number, int32_t price, int32_t volume);
// Historical layouts: the quote of a day slot (0 .. 519) of the stock being
// collected; a day keeps its first quote. Shows ">>> DAY=...", with cents 0
// for a price of 1 where that marks a day without trading (capture logs).
void collect_historical_day(UpdateTable& table, UpdateCounters& counters, CaptureEvents& events,
                            int16_t day_slot, int32_t price, int32_t volume,
                            bool one_marks_no_trading = true);
// Counts an error of the current stock and shows its report (code 1 blank
// field, 2 non-numeric character, 3 price above 9999.99).
void report_quote_error(UpdateCounters& counters, CaptureEvents& events, int16_t code);

// ---- Pieces of the parser, exposed for the screen's tests and the fuzzer ----

// Reads the next capture line: up to a line feed or 90 characters consumed,
// retaining characters 32 to 122. False at the end of the file (a last
// unfinished line counts only when at least two characters were consumed).
bool capture_read_line(std::string_view text, size_t& position, std::string& line);

// A date found on a line. slot is the day slot of the ring, or -1 for a date
// after the latest day (which only the GEnie daily layout accepts).
struct CaptureDate {
    bool found = false;
    bool after_latest = false;
    int16_t slot = -1;
    int column = -1;  // the first "/" or the first digit of YYMMDD
};
CaptureDate capture_find_date(const Store& store, std::string_view line);

// A price or volume field: value and error code (0 none, 1 blank field,
// 2 non-numeric character, 3 price above 9999.99).
struct FieldValue {
    int32_t value = 0;
    int16_t error = 0;
    bool held = false;  // CompuServe historical "H": price 0, volume 0, store at once
};
FieldValue capture_read_price(std::string_view line, int column, int16_t quote_format);
FieldValue capture_read_volume(std::string_view line, int column);

}  // namespace zqt
