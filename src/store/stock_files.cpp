// File services 15, 16, 17 and 25: loading the cache window and the index
// stock, writing the current stock. Only the native format is ever written.
#include <algorithm>
#include <cstdio>
#include <string>

#include "store/earnings.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/quotes_version.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store_services.h"

namespace zqt {

namespace {

// The native data file of a symbol: in the data directory, or in the current
// directory for the index stock. Empty when the symbol would leave it.
std::string native_file_name(const Store& store, const char symbol[7], bool index_stock) {
    const std::string stem = symbol_file_stem(symbol);
    if (!is_plain_file_name(stem)) return std::string();
    return (index_stock ? std::string() : store.names.name(kDataDir)) + stem + ".DAT";
}

void load_native_window(Store& store) {
    StockCache& c = store.cache;
    const int last = std::min<int>(c.cache_first_stock + c.cache_size - 1, c.stock_count);
    std::string bytes;
    for (int s = std::max<int>(c.cache_first_stock, 1); s <= last; ++s) {
        const int16_t stock = int16_t(s);
        if (cache_init_slot(store, stock) < 0) continue;
        show_loading_progress(store, s);
        const std::string name = native_file_name(store, c.working_record.symbol, false);
        const bool opened = !name.empty() && read_file(name, bytes);
        store.stock_file_opened[stock] = opened;
        if (!opened) continue;
        read_native_bytes(store, stock, bytes);
    }
}

// The stock list's records of the window, then the data of each stock.
void read_window_records(Store& store) {
    // The stock list is read for the cache window itself, so that the symbols
    // and records always belong to the stocks being loaded, wherever the last
    // selection left work_stock.
    read_stock_list_for(store, store.cache.cache_first_stock, true);
    if (store.file_status == kFileOpenFailed) return;
    const int16_t format = store.settings.data_format;
    if (format == kFormatP || format == kTc2000 || format == kMetaStock || format == kCsv)
        load_foreign_window(store);
    else load_native_window(store);
}

}  // namespace

std::string symbol_file_stem(const char symbol[7]) {
    int n = 0;
    while (n < 7 && symbol[n] != ' ' && symbol[n] != '\0') ++n;
    return std::string(symbol, n);
}

void show_loading_progress(Store& store, int stock) {
    if (!store.progress) return;
    char text[40];
    std::snprintf(text, sizeof text, " LOADING STOCK CACHE : (%4.4d) ", stock);
    store.progress(text);
}

void load_cache_window(Store& store) {
    StockCache& c = store.cache;
    c.loading_window = true;
    read_window_records(store);
    c.loading_window = false;
    if (store.file_status == kFileOpenFailed) return;
    note_loaded_window(c);
    store.data_changed = 0;
    // The records were replaced: the earnings file must be applied again.
    clear_earnings_stamp(store);
}

void move_cache_window(Store& store) {
    StockCache& c = store.cache;
    if (c.cache_size <= 0) return;
    int current = c.current_stock;
    if (current > c.stock_count) current = c.stock_count;
    if (current < 1) current = 1;
    c.current_stock = int16_t(current);
    const int16_t old_first = c.cache_first_stock;
    int first = old_first;
    while (current < first) first -= c.cache_size;
    while (current > first + c.cache_size - 1) first += c.cache_size;
    c.cache_first_stock = int16_t(first);
    load_cache_window(store);
    // Nothing was loaded: the cache still holds the old window, so it must
    // still say so (select_stock then reports the stock as not loaded).
    if (store.file_status == kFileOpenFailed) c.cache_first_stock = old_first;
}

void load_index_record(Store& store) {
    StockCache& c = store.cache;
    cache_init_slot(store, 0);
    const std::string name = native_file_name(store, c.index_record.symbol, true);
    std::string bytes;
    if (name.empty() || !read_file(name, bytes)) return;
    read_native_bytes(store, 0, bytes);
}

void write_current_stock(Store& store) {
    StockCache& c = store.cache;
    if (store.settings.data_format != kNative && c.current_stock != 0) return;
    StockRecord& r = *c.current_record;
    const std::string name = native_file_name(store, r.symbol, c.current_stock == 0);
    const int16_t reserved = r.info[kReserved20];
    r.info[kReserved20] = 0;
    if (name.empty() || !write_file_atomic(name, native_file_bytes(store, r))) {
        r.info[kReserved20] = reserved;
        store.file_status = kFileOpenFailed;
        return;
    }
    r.marker = ' ';
    // A later window load reads this file.
    if (c.current_stock != 0) note_quotes_changed(c);
}

}  // namespace zqt
