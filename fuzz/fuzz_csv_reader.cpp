// CSV quote files and CSV stock files: any bytes read as a header and quote
// lines give quotes in range, never a read past the input, and the same quote
// when a line is read twice; loaded as a stock's file (the first bytes give
// the calendar) they give sound words in the record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "stock_fuzz_support.h"
#include "store/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zqt;
    using zqt::fuzz::check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t position = 0;
    std::string_view line;
    CsvColumns columns;
    bool header = true;
    std::vector<std::string> fields;
    while (csv_next_line(text, position, line)) {
        check(line.size() <= size && position <= size, "lines stay inside the input");
        if (header) {
            columns = csv_read_header(line);
            header = false;
            continue;
        }
        csv_split(line, columns.separator, fields);
        check(!fields.empty(), "a line has at least one field");
        CsvQuote quote;
        const CsvRowError error = csv_read_quote(fields, columns, quote);
        if (quote.date_read) {
            check(quote.date.month >= 1 && quote.date.month <= 12, "month in range");
            check(quote.date.day >= 1 && quote.date.day <= 31, "day in range");
            check(quote.date.year >= 0 && quote.date.year <= 9999, "four-digit year");
        }
        if (error != CsvRowError::kNone) continue;
        check(quote.date_read, "a quote has its date");
        check(quote.close >= 0 && quote.close <= 100000000000, "close within nine whole digits");
        check(quote.shares >= 0 && quote.shares <= 999999999999, "shares within twelve digits");
        CsvQuote again;
        check(csv_read_quote(fields, columns, again) == error && again.close == quote.close &&
                  again.shares == quote.shares,
              "a line reads the same twice");
    }

    std::string_view input = text;
    auto store = zqt::fuzz::store_from(input, kCsv, 5);
    read_stock_list_bytes(*store, "SYM\n", 1);
    cache_fetch(*store, 1);
    check(load_csv_bytes(*store, 1, input) >= 0, "a count of lines");
    zqt::fuzz::check_slots(store->cache.slot_record(0), true);
    return 0;
}
