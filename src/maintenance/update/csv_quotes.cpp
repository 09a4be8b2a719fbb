/*
 * Turns the text of a CSV quote file into entries of the update table, line by line. The first
 * line of a pass sets the columns, and each later line is split, read as a quote and sent down a
 * daily or a historical path. A daily quote goes straight into the table when its stock is in the
 * loaded cache window, so the file is read again for each window. Historical quotes wait in
 * CsvQuoteState, grouped by stock, until the file ends, because the table holds the days of one
 * stock at a time. csv_quotes_begin_pass must run before csv_quotes_process, which may be called
 * repeatedly until it returns kEndOfFile.
 */
#include "maintenance/update/csv_quotes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "store/calendar.h"
#include "store/stock_cache.h"
#include "store/stock_record.h"

namespace zqt {

namespace {

constexpr size_t kShownWidth = 89;
constexpr int64_t kHighestPrice = 999999;  // 9999.99, as the capture log's prices
constexpr int64_t kMostShares = int64_t(kMostStoredVolume) * 100 + 99;  // the most stored once divided
constexpr int16_t kErrorBlank = 1;
constexpr int16_t kErrorNotNumeric = 2;
constexpr int16_t kErrorPrice = 3;

// The line as a message line: printable characters only.
std::string shown_text(std::string_view line) {
    std::string out;
    for (const char c : line) {
        if (out.size() >= kShownWidth) break;
        // Control characters and bytes above 126 are dropped whether char is signed or not, and do
        // not count toward the width.
        if (c >= 32 && c <= 126) out += c;
    }
    return out;
}

// The symbol as the stock list holds it: upper case, blank padded to 7
// characters; false when it is empty or longer.
bool set_key(Store& store, const std::string& symbol) {
    // On failure symbol_key keeps its earlier contents, so callers must not search after a false
    // result.
    if (symbol.empty() || symbol.size() > 7) return false;
    char* key = store.cache.symbol_key;
    std::memset(key, ' ', 7);
    for (size_t i = 0; i < symbol.size(); ++i)
        key[i] = char(std::toupper(static_cast<unsigned char>(symbol[i])));
    key[7] = '\0';
    return true;
}

std::optional<int> slot_of(const Store& store, const CsvDate& date) {
    // The calendar is asked with a two-digit year: 1997 and 97 both become 97.
    return date_to_slot(store.calendar, date.year % 100, date.month, date.day);
}

int16_t error_code(CsvRowError error) {
    // Everything except kBlank becomes the non-numeric code, kNone included, so callers test for
    // kNone first.
    return error == CsvRowError::kBlank ? kErrorBlank : kErrorNotNumeric;
}

class CsvLine {
public:
    CsvLine(Store& store, CsvQuoteState& state, UpdateTable& table, UpdateCounters& counters,
            CaptureEvents& events)
        : store_(store), state_(state), table_(table), counters_(counters), events_(events) {}

    void handle(std::string_view line);
    void store_collected_stocks();

private:
    void daily(const CsvQuote& quote, CsvRowError error);
    void historical(const CsvQuote& quote, CsvRowError error);
    int16_t listed_stock();

    Store& store_;
    CsvQuoteState& state_;
    UpdateTable& table_;
    UpdateCounters& counters_;
    CaptureEvents& events_;
};

void CsvLine::handle(std::string_view line) {
    if (!state_.header_read) {
        // The first line is taken as the header even if it is blank, since the blank-line test
        // comes later.
        state_.header_read = true;
        state_.columns = csv_read_header(line);
        return;
    }
    if (csv_blank_line(line, state_.columns.separator)) return;
    csv_split(line, state_.columns.separator, state_.fields);
    CsvQuote quote;
    const CsvRowError error = csv_read_quote(state_.fields, state_.columns, quote);
    // This has to precede both paths, which look the stock up by quote.symbol.
    if (state_.columns.symbol < 0) quote.symbol = state_.file_symbol;
    if (store_.update.quote_format == kCsvHistorical) historical(quote, error);
    else daily(quote, error);
}

// Each stock's line dated on the latest day, from the loaded window; a line
// whose stock lies in another window waits for that window's pass.
void CsvLine::daily(const CsvQuote& quote, CsvRowError error) {
    if (!set_key(store_, quote.symbol)) {
        // A line that names no stock belongs to no window: the first pass reports it.
        if (quote.symbol.empty() && store_.cache.cache_first_stock == 1)
            report_quote_error(counters_, events_,
                               error == CsvRowError::kNone ? kErrorBlank : error_code(error));
        return;
    }
    // The stock is looked up before errors are reported, so a bad line counts only in the pass
    // whose window holds its stock, not once per window.
    const int16_t slot_number = cache_find_symbol(store_);
    if (slot_number < 1) return;
    // A line whose date was read but is not the latest day is passed over silently, even if its
    // other fields are bad.
    if (quote.date_read) {
        const std::optional<int> slot = slot_of(store_, quote.date);
        if (!slot || *slot != store_.update.update_start_slot) return;
    }
    if (error != CsvRowError::kNone) return report_quote_error(counters_, events_, error_code(error));
    if (quote.close > kHighestPrice) return report_quote_error(counters_, events_, kErrorPrice);
    // The share count is 64 bits wide and must be limited before the cast. The 99 in the limit
    // vanishes in the later division by 100, leaving kMostStoredVolume.
    collect_daily_quote(store_, table_, counters_, events_, slot_number, int32_t(quote.close),
                        int32_t(std::min(quote.shares, kMostShares)));
}

// The stock of the symbol in symbol_key in any window, looked up once per symbol.
int16_t CsvLine::listed_stock() {
    const std::string key(store_.cache.symbol_key, 7);
    const auto known = state_.stock_of_symbol.find(key);
    if (known != state_.stock_of_symbol.end()) return known->second;
    const int16_t stock = find_stock_in_any_window(store_);
    // A result of 0 is kept too, so an unlisted symbol does not cause a search through the windows
    // on each of its lines.
    state_.stock_of_symbol[key] = stock;
    return stock;
}

void CsvLine::historical(const CsvQuote& quote, CsvRowError error) {
    if (!set_key(store_, quote.symbol)) {
        if (quote.symbol.empty())
            report_quote_error(counters_, events_,
                               error == CsvRowError::kNone ? kErrorBlank : error_code(error));
        return;
    }
    const int16_t stock = listed_stock();
    if (stock < 1) return;
    // A stock enters stock_order only on its first line, even if that line is in error; the map
    // alone would give stock number order.
    auto [at, added] = state_.collected.try_emplace(stock);
    if (added) state_.stock_order.push_back(stock);
    CsvStockDays& days = at->second;
    int16_t code = 0;
    if (error != CsvRowError::kNone) code = error_code(error);
    else if (quote.close > kHighestPrice) code = kErrorPrice;
    if (code != 0) {
        // Stocks may be interleaved in the file, so errors are also counted per stock here; the
        // shared stock_errors counter mixes them until the end.
        ++days.errors;
        return report_quote_error(counters_, events_, code);
    }
    // Days outside the ring, and days after the latest, are passed over.
    const std::optional<int> slot = slot_of(store_, quote.date);
    if (!slot) return;
    days.days.push_back(
        {int16_t(*slot), int32_t(quote.close), int32_t(std::min(quote.shares, kMostShares))});
}

void CsvLine::store_collected_stocks() {
    for (const int16_t stock : state_.stock_order) {
        const CsvStockDays& collected = state_.collected[stock];
        table_.clear();
        counters_.stock_days = 0;
        // Days are replayed in file order, so the first quote of a repeated day wins. The false
        // makes a price of 1 an ordinary price of 0.01 instead of a day without trading.
        for (const CsvStockDays::Day& d : collected.days)
            collect_historical_day(table_, counters_, events_, d.slot, d.price, d.volume, false);
        // Replaces the count run up over the whole file with this stock's own, before the
        // end-of-stock step uses it.
        counters_.stock_errors = collected.errors;
        events_.end_of_stock(stock);
    }
    // Emptying both means another call at the end of the file stores nothing twice.
    state_.stock_order.clear();
    state_.collected.clear();
}

}  // namespace

void csv_quotes_begin_pass(CsvQuoteState& state, UpdateCounters& counters, std::string text,
                           std::string file_symbol) {
    state.text = std::move(text);
    state.position = 0;
    state.header_read = false;
    state.columns = CsvColumns{};
    state.file_symbol = std::move(file_symbol);
    state.stock_order.clear();
    state.collected.clear();
    // Stock numbers found in an earlier pass are not carried over.
    state.stock_of_symbol.clear();
    counters.lines_read = 0;
}

CaptureStatus csv_quotes_process(Store& store, CsvQuoteState& state, UpdateTable& table,
                                 UpdateCounters& counters, CaptureEvents& events) {
    // The handler holds only references, so a paused run loses nothing when it is rebuilt on the
    // next call.
    CsvLine handler(store, state, table, counters, events);
    for (;;) {
        std::string_view line;
        if (!csv_next_line(state.text, state.position, line)) {
            if (store.update.quote_format == kCsvHistorical) handler.store_collected_stocks();
            return CaptureStatus::kEndOfFile;
        }
        // Header and blank lines are counted and shown as well.
        counters.lines_read = int16_t(counters.lines_read + 1);
        events.show_message(shown_text(line));
        handler.handle(line);
        if (store.settings.timed_update == 1 && events.out_of_time()) return CaptureStatus::kPaused;
    }
}

std::string csv_file_symbol(const std::string& file_name) {
    const size_t separator = file_name.find_last_of("\\/");
    std::string base = file_name.substr(separator == std::string::npos ? 0 : separator + 1);
    const size_t dot = base.rfind('.');
    // Only the last extension is cut, so "brk.b.csv" gives "BRK.B"; a name whose only dot comes
    // first, such as ".csv", stays whole rather than becoming empty.
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    for (char& c : base) c = char(std::toupper(static_cast<unsigned char>(c)));
    return base;
}

}  // namespace zqt
