#pragma once
// The pieces behind the stock list and stock data file services, declared for
// the services themselves and for tests, fuzzers and benchmarks that feed them
// bytes directly.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/store.h"

namespace zqt {

// ---- stock list ----------------------------------------------------------

// A stock named by one line of the stock list.
struct ListedStock {
    char symbol[7];  // blank padded
    char name[19];   // MetaStock: columns 1-16, blank padded; CSV: the company name's first 19 characters
    int16_t file_number;  // MetaStock: the data file number; -1 when not a plain number
    int16_t field_count;  // MetaStock: column 33 as a digit
};

// Reads a stock list held in bytes for the window holding `stock`: fills the
// symbol table, counts the stocks and, when asked (the window loads), prepares
// the records of the stocks that lie in the cache window.
void read_stock_list_bytes(Store& store, std::string_view bytes, int16_t stock,
                           bool prepare_cache_window = true);
// Reads the stock list file for the window holding `stock`; file_status 4 when
// it does not open.
void read_stock_list_for(Store& store, int16_t stock, bool prepare_cache_window);

// ---- file names ----------------------------------------------------------

// The symbol up to its first blank, at most 7 characters.
std::string symbol_file_stem(const char symbol[7]);

// ---- native text format --------------------------------------------------

// Reads a native stock data file held in bytes into the record of `stock`
// (index_record for 0, else working_record, which the caller prepared as a
// blank record) and stores it into the cache when the file is complete.
void read_native_bytes(Store& store, int16_t stock, std::string_view bytes);
// The exact bytes of the native data file of a record.
std::string native_file_bytes(const Store& store, const StockRecord& record);

// ---- foreign binary formats ----------------------------------------------

// Loads one foreign stock data file held in bytes into the cache slot of
// `stock` (working_record already prepared: blank, or the MetaStock record of
// the stock list) and stores it.
void load_foreign_bytes(Store& store, int16_t stock, std::string_view bytes);
// Loads one CSV stock data file held in bytes into the cache slot of `stock`
// (working_record prepared from the stock list) and stores it. Returns the
// number of lines that do not read (blank lines are none).
int load_csv_bytes(Store& store, int16_t stock, std::string_view bytes);
// The foreign loading of every stock of the cache window.
void load_foreign_window(Store& store);

// Shows " LOADING STOCK CACHE : (%4.4d) " through store.progress when it is set.
void show_loading_progress(Store& store, int stock);

// A foreign date (two-digit year, month, day) before the ring placement.
struct ForeignDate {
    int year;
    int month;
    int day;
};
// MBF date: the whole value as YYMMDD, year taken modulo 100.
ForeignDate mbf_date(const uint8_t bytes[4]);
// P day number; false when the number lies outside the ring's range.
bool p_day_date(unsigned day_number, ForeignDate& date);

}  // namespace zqt
