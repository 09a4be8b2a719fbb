// The stock list in its four layouts: the directory listings of the native and
// P formats, the TC2000 symbol list and the fixed columns of the MetaStock list.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "store/calendar.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/line_reader.h"
#include "store/log_file.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kListLineLength = 80;
constexpr size_t kMetaStockNameLength = 16;  // columns 1-16
constexpr int kHighestStockNumber = 32767;   // stock numbers are 16-bit
constexpr const char* kStockListTooLong = "\nStock List Holds More Than 32767 Stocks, The Rest Are Ignored";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Leading blanks dropped, every run of blanks folded into one.
std::string folded_text(const Line& line) {
    std::string out;
    out.reserve(line.length);
    for (int i = 0; i < line.length; ++i) {
        char c = line.text[i];
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    return out;
}

void set_symbol(ListedStock& stock, std::string_view text) {
    std::memset(stock.symbol, ' ', sizeof stock.symbol);
    std::memcpy(stock.symbol, text.data(), std::min<size_t>(text.size(), sizeof stock.symbol));
}

// A listing line "SYMBOL DAT size date ...": the symbol of 1 to 7 characters
// stands before the extension word at the start of the line.
bool listing_stock(const Line& line, std::string_view extension, ListedStock& stock) {
    const std::string folded = folded_text(line);
    if (folded.empty() || is_digit(folded[0])) return false;
    const std::string word = " " + std::string(extension) + " ";
    const size_t at = folded.find(word);
    if (at == std::string::npos || at < 1 || at > 7) return false;
    set_symbol(stock, std::string_view(folded).substr(0, at));
    return true;
}

// TC2000: after the title line, every non-empty line not starting with a digit.
bool tc2000_stock(const Line& line, bool& title_seen, ListedStock& stock) {
    const std::string folded = folded_text(line);
    if (folded.empty()) return false;
    if (!title_seen) {
        title_seen = true;
        return false;
    }
    if (is_digit(folded[0])) return false;
    set_symbol(stock, folded);
    return true;
}

// Columns 34-37: right aligned, leading blanks; anything else is no file number.
int16_t plain_file_number(const Line& line) {
    int col = 34;
    while (col <= 37 && line.at(col) == ' ') ++col;
    if (col > 37) return -1;
    int number = 0;
    for (; col <= 37; ++col) {
        if (!is_digit(line.at(col))) return -1;
        number = number * 10 + (line.at(col) - '0');
    }
    return int16_t(number);
}

// MetaStock: fixed columns as the MASTER file converter writes them.
bool metastock_stock(const Line& line, ListedStock& stock) {
    if (line.length < 37) return false;
    std::memset(stock.name, ' ', sizeof stock.name);
    std::memcpy(stock.name, line.text, kMetaStockNameLength);
    set_symbol(stock, std::string_view(line.text + 17, 7));
    stock.field_count = int16_t(line.at(33) - '0');
    stock.file_number = plain_file_number(line);
    return true;
}

// CSV: "SYMBOL" or "SYMBOL,Company Name"; blank lines and "#" lines name no
// stock, nor does a symbol longer than 7 characters, which the first reading
// of the list notes in the log.
bool csv_list_stock(Store& store, const Line& line, ListedStock& stock) {
    const std::string_view text(line.text, size_t(line.length));
    if (text.empty() || text[0] == '#') return false;
    const size_t comma = text.find(',');
    const std::string_view symbol = trimmed_blanks(text.substr(0, comma));
    if (symbol.empty()) return false;
    if (symbol.size() > sizeof stock.symbol) {
        if (!store.cache.stock_count_known)
            log_append(store,
                       "\nSymbol Longer Than 7 Characters Left Out : " + std::string(symbol.substr(0, 40)));
        return false;
    }
    set_symbol(stock, symbol);
    for (char& c : stock.symbol) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string_view name =
        comma == std::string_view::npos ? std::string_view() : trimmed_blanks(text.substr(comma + 1));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    std::memset(stock.name, ' ', sizeof stock.name);
    if (!name.empty()) std::memcpy(stock.name, name.data(), std::min(name.size(), sizeof stock.name));
    return true;
}

bool names_stock(Store& store, const Line& line, bool& title_seen, ListedStock& stock) {
    switch (store.settings.data_format) {
    case kFormatP: return listing_stock(line, "PRO", stock);
    case kTc2000: return tc2000_stock(line, title_seen, stock);
    case kMetaStock: return metastock_stock(line, stock);
    case kCsv: return csv_list_stock(store, line, stock);
    default: return listing_stock(line, "DAT", stock);
    }
}

int positive_mod(int value, int size) {
    int r = value % size;
    return r < 0 ? r + size : r;
}

bool in_cache_window(const StockCache& c, int stock) {
    return stock >= c.cache_first_stock && stock <= c.cache_first_stock + c.cache_size - 1;
}

// The record of a listed stock inside the cache window, before its data are read.
void prepare_cache_record(Store& store, int stock, const ListedStock& listed) {
    if (cache_init_slot(store, int16_t(stock)) < 0) return;
    if (!stock_list_prepares_records(store.settings.data_format)) return;
    StockRecord& r = store.cache.working_record;
    if (store.settings.data_format == kMetaStock) {
        r.info[0] = listed.file_number;
        r.info[1] = listed.field_count;
    }
    std::memcpy(r.name, listed.name, sizeof listed.name);
    cache_store(store, int16_t(stock));
}

}  // namespace

namespace {

// The window of the symbol table that holds `stock`: first and last stock.
// False when the table already holds it and the stocks are counted.
bool symbol_table_window(Store& store, int16_t stock, int& first, int& last) {
    StockCache& c = store.cache;
    refresh_leap_flags(store.calendar);
    if (c.symtab_size <= 0) return false;
    if (int(c.symbol_table.size()) < c.symtab_size)
        c.symbol_table.resize(c.symtab_size, {' ', ' ', ' ', ' ', ' ', ' ', ' '});

    const int wanted = std::max<int>(stock, 1);
    first = c.symtab_first_stock;
    while (wanted < first) first -= c.symtab_size;
    while (wanted > first + c.symtab_size - 1) first += c.symtab_size;
    const bool moved = first != c.symtab_first_stock;
    c.symtab_first_stock = int16_t(first);
    if (!moved && c.stock_count_known) return false;
    last = first + c.symtab_size - 1;
    return true;
}

// Where a reading of stock lines begins: at the list's start, or at the line
// of stock `counted` + 1 (a TC2000 title is then behind).
struct LinesFrom {
    int counted;
    bool at_stock_line;
};

// Reads the lines of bytes: counts the stocks, and fills the symbol table
// (and the cache window's records) for stocks first..last. Notes where each
// stock's line begins when asked. True when the lines were read to their end.
bool read_stock_lines(Store& store, std::string_view bytes, LinesFrom from, int first, int last,
                      bool prepare_cache_window, std::vector<uint64_t>* line_start) {
    StockCache& c = store.cache;
    const bool csv = store.settings.data_format == kCsv;
    LineReader reader(bytes, csv ? Line::kMax : kListLineLength,
                      csv ? LineReader::Overlong::kPassedOver : LineReader::Overlong::kNextLine);
    Line line;
    ListedStock listed{};
    bool title_seen = from.at_stock_line;
    int k = from.counted;
    bool stopped = false;  // where a reading that finds no more to do stops
    for (;;) {
        if (k >= kHighestStockNumber) {
            // Said once, when the list is first read to its end.
            if (!c.stock_count_known) {
                while (reader.next(line)) {
                    if (!names_stock(store, line, title_seen, listed)) continue;
                    log_append(store, kStockListTooLong);
                    break;
                }
            }
            return true;
        }
        const size_t begins = reader.position();
        if (!reader.next(line)) return true;
        if (!names_stock(store, line, title_seen, listed)) continue;
        ++k;
        if (line_start) line_start->push_back(begins);
        if (stopped) continue;  // only the line starts are still noted
        if (k > c.stock_count) c.stock_count = int16_t(k);
        if (k < first) continue;
        if (k > last) {
            if (!c.stock_count_known) continue;
            if (!line_start) return false;
            stopped = true;
            continue;
        }
        std::memcpy(c.symbol_table[positive_mod(k - 1, c.symtab_size)].data(), listed.symbol, 7);
        if (prepare_cache_window && in_cache_window(c, k)) prepare_cache_record(store, k, listed);
    }
}

// A CSV list is written by hand: its last line counts without a line end.
void end_last_csv_line(const Store& store, std::string& bytes) {
    if (store.settings.data_format == kCsv && !bytes.empty() && bytes.back() != '\n' &&
        bytes.back() != '\r')
        bytes += '\n';
}

// The window's lines alone, where the index of the unchanged file says they
// are; the stock count as reading the whole list would leave it.
void read_indexed_window(Store& store, const FileStamp& stamp, int first, int last,
                         bool prepare_cache_window) {
    StockCache& c = store.cache;
    const std::vector<uint64_t>& starts = c.stock_list_index.line_start;
    const int listed = int(starts.size());
    if (first <= listed) {
        const uint64_t from = starts[size_t(first - 1)];
        const uint64_t to = last < listed ? starts[size_t(last)] : stamp.size;
        std::string bytes;
        if (!read_file_range(store.names.name(kStockList), from, to - from, bytes)) {
            store.file_status = kFileOpenFailed;
            return;
        }
        if (to == stamp.size) end_last_csv_line(store, bytes);
        read_stock_lines(store, bytes, {first - 1, true}, first, last, prepare_cache_window, nullptr);
    }
    // Reading on, the next stock's line would have been counted too.
    c.stock_count = int16_t(std::max<int>(c.stock_count, std::min(listed, last + 1)));
}

}  // namespace

void read_stock_list_bytes(Store& store, std::string_view bytes, int16_t stock, bool prepare_cache_window) {
    int first = 0, last = 0;
    if (symbol_table_window(store, stock, first, last))
        read_stock_lines(store, bytes, {0, false}, first, last, prepare_cache_window, nullptr);
}

void read_stock_list_for(Store& store, int16_t stock, bool prepare_cache_window) {
    StockCache& c = store.cache;
    auto& index = c.stock_list_index;
    const std::string name = store.names.name(kStockList);
    FileStamp stamp;
    const bool stamped = file_stamp(name, stamp);
    if (stamped && c.stock_count_known && !index.line_start.empty() && index.file == name &&
        index.format == store.settings.data_format && index.size == stamp.size &&
        index.changed == stamp.changed) {
        int first = 0, last = 0;
        if (symbol_table_window(store, stock, first, last))
            read_indexed_window(store, stamp, first, last, prepare_cache_window);
        return;
    }
    std::string bytes;
    if (!read_file(name, bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    const size_t file_size = bytes.size();
    end_last_csv_line(store, bytes);
    int first = 0, last = 0;
    if (!symbol_table_window(store, stock, first, last)) return;
    std::vector<uint64_t> starts;
    const bool whole =
        read_stock_lines(store, bytes, {0, false}, first, last, prepare_cache_window, &starts);
    // Only a reading of the whole list, of a file that stood still meanwhile, is kept.
    FileStamp after;
    if (whole && stamped && file_size == stamp.size && file_stamp(name, after) && after == stamp)
        index = {name, store.settings.data_format, stamp.size, stamp.changed, std::move(starts)};
}

// The symbol lookup of set_symbol_key moves only the symbol table: the records
// already loaded into the cache window stay as they are.
void read_stock_list(Store& store) { read_stock_list_for(store, store.cache.work_stock, false); }

}  // namespace zqt
