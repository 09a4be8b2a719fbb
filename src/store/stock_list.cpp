// The stock list in its four layouts: the directory listings of the native and
// P formats, the TC2000 symbol list and the fixed columns of the MetaStock list.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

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
constexpr size_t kMetaStockNameLength = 16;   // columns 1-16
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
            log_append(store, "\nSymbol Longer Than 7 Characters Left Out : " + std::string(symbol.substr(0, 40)));
        return false;
    }
    set_symbol(stock, symbol);
    for (char& c : stock.symbol) c = char(std::toupper(static_cast<unsigned char>(c)));
    std::string_view name = comma == std::string_view::npos ? std::string_view() : trimmed_blanks(text.substr(comma + 1));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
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

void read_stock_list_bytes(Store& store, std::string_view bytes, int16_t stock, bool prepare_cache_window) {
    StockCache& c = store.cache;
    refresh_leap_flags(store.calendar);
    if (c.symtab_size <= 0) return;
    if (int(c.symbol_table.size()) < c.symtab_size) c.symbol_table.resize(c.symtab_size, {' ', ' ', ' ', ' ', ' ', ' ', ' '});

    const int wanted = std::max<int>(stock, 1);
    int first = c.symtab_first_stock;
    while (wanted < first) first -= c.symtab_size;
    while (wanted > first + c.symtab_size - 1) first += c.symtab_size;
    const bool moved = first != c.symtab_first_stock;
    c.symtab_first_stock = int16_t(first);
    if (!moved && c.stock_count_known) return;
    const int last = first + c.symtab_size - 1;

    LineReader reader(bytes, store.settings.data_format == kCsv ? Line::kMax : kListLineLength);
    Line line;
    ListedStock listed{};
    bool title_seen = false;
    int k = 0;
    while (k < kHighestStockNumber && reader.next(line)) {
        if (!names_stock(store, line, title_seen, listed)) continue;
        ++k;
        if (k > c.stock_count) c.stock_count = int16_t(k);
        if (k < first) continue;
        if (k > last) {
            if (c.stock_count_known) break;
            continue;
        }
        std::memcpy(c.symbol_table[positive_mod(k - 1, c.symtab_size)].data(), listed.symbol, 7);
        if (prepare_cache_window && in_cache_window(c, k)) prepare_cache_record(store, k, listed);
    }
    // Said once, when the list is first read to its end.
    if (k == kHighestStockNumber && !c.stock_count_known) {
        while (reader.next(line)) {
            if (!names_stock(store, line, title_seen, listed)) continue;
            log_append(store, kStockListTooLong);
            break;
        }
    }
}

void read_stock_list_for(Store& store, int16_t stock, bool prepare_cache_window) {
    std::string bytes;
    if (!read_file(store.names.name(kStockList), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    // A CSV list is written by hand: its last line counts without a line end.
    if (store.settings.data_format == kCsv && !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += '\n';
    read_stock_list_bytes(store, bytes, stock, prepare_cache_window);
}

// The symbol lookup of set_symbol_key moves only the symbol table: the records
// already loaded into the cache window stay as they are.
void read_stock_list(Store& store) { read_stock_list_for(store, store.cache.work_stock, false); }

}  // namespace zqt
