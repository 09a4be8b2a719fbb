// The CSV stock data files: a stock's daily history as quote sites download
// it, read into the ring by the date of each line.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/calendar.h"
#include "store/csv_reader.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/stock_record.h"

namespace zqt {

int load_csv_bytes(Store& store, int16_t stock, std::string_view bytes) {
    StockRecord& r = store.cache.working_record;
    std::array<int32_t, kRingDays> close{};
    std::array<int32_t, kRingDays> volume{};
    size_t position = 0;
    std::string_view line;
    if (!csv_next_line(bytes, position, line)) line = {};
    const CsvColumns columns = csv_read_header(line);
    std::vector<std::string> fields;
    int unread = 0;
    while (csv_next_line(bytes, position, line)) {
        if (csv_blank_line(line, columns.separator)) continue;
        csv_split(line, columns.separator, fields);
        CsvQuote quote;
        if (csv_read_quote(fields, columns, quote) != CsvRowError::kNone ||
            quote.close > kMostStoredClose) {
            ++unread;
            continue;
        }
        // Dates after the latest day or outside the ring are passed over; a
        // later line of the same date replaces an earlier one.
        const std::optional<int> slot =
            date_to_slot(store.calendar, quote.date.year % 100, quote.date.month, quote.date.day);
        if (!slot || *slot < 0 || *slot >= kRingDays) continue;
        close[size_t(*slot)] = int32_t(quote.close);
        volume[size_t(*slot)] = int32_t(std::min<int64_t>(quote.shares / 100, kMostStoredVolume));
    }
    for (int s = 0; s < kRingDays; ++s) {
        r.price_dollars[s] = int16_t(close[size_t(s)] / 100);
        r.volume_cents[s] = volume[size_t(s)] * 100 + close[size_t(s)] % 100;
    }
    cache_store(store, stock);
    return unread;
}

}  // namespace zqt
