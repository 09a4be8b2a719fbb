#pragma once
// A CSV quote file in place of a capture log: one line per quote under a
// header that names the columns (Symbol or Ticker, Date, Close, Volume). A
// daily update takes each stock's line dated on the latest day, a historical
// update every line inside the ring; the quotes are collected, counted and
// reported as the capture log's are, and a line that does not read is an
// error reported as theirs are. Without a Symbol column the file holds one
// stock, named by the file's base name.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "maintenance/update/capture_log.h"
#include "store/csv_reader.h"
#include "store/store.h"

namespace zqt {

// Historical: what the file gave one stock, in the file's order.
struct CsvStockDays {
    struct Day {
        int16_t slot;
        int32_t price;
        int32_t volume;
    };
    std::vector<Day> days;
    int16_t errors = 0;
};

struct CsvQuoteState {
    std::string text;
    size_t position = 0;
    bool header_read = false;
    CsvColumns columns;
    std::string file_symbol;  // the stock of a file without a Symbol column
    std::vector<std::string> fields;
    // Historical: each stock's lines are collected over the whole file and
    // stored stock by stock at its end, in the order the stocks first appear.
    std::vector<int16_t> stock_order;
    std::map<int16_t, CsvStockDays> collected;
    std::map<std::string, int16_t> stock_of_symbol;  // 0: not listed
};

// Start of a pass over the file (daily: once per cache window; historical:
// once). file_symbol is the file's base name; counters.lines_read starts at 0.
void csv_quotes_begin_pass(CsvQuoteState& state, UpdateCounters& counters, std::string text,
                           std::string file_symbol);

// Reads and handles lines as capture_process does, with the same pacing. At
// the end of a historical file every collected stock goes through
// events.end_of_stock with its days in the table.
CaptureStatus csv_quotes_process(Store& store, CsvQuoteState& state, UpdateTable& table,
                                 UpdateCounters& counters, CaptureEvents& events);

// The stock symbol of a file's base name ("data/ibm.csv" is IBM).
std::string csv_file_symbol(const std::string& file_name);

}  // namespace zqt
