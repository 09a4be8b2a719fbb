/*
 * Serves stock records from a window of consecutive stocks held in memory, and selects stocks by
 * number or by symbol. Data passes by copy between a slot and working_record, while current_record
 * points at working_record or, for stock 0, at index_record. The selection functions normalise the
 * request, try the cache, and call the file service to move the window when the stock or symbol is
 * not there. Loading a window comes back through the slot operations here and overwrites
 * symbol_key and working_record on the way. allocate_cache must run before allocate_symbol_table,
 * because a shrunken cache can also lower symtab_size.
 */
#include "store/stock_cache.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "store/file_service.h"
#include "store/log_file.h"
#include "store/quotes_version.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kRecordsPerBlock = 10;

// C++ division truncates towards zero, so a negative value needs lifting: -1 with size 50 gives
// 49. The size must not be zero.
int positive_mod(int value, int size) {
    int r = value % size;
    return r < 0 ? r + size : r;
}

// cache_slot_of folds every stock number onto some slot, so only this test tells whether the slot
// belongs to the stock asked for.
bool in_window(const StockCache& c, int stock) {
    return stock >= c.cache_first_stock && stock <= c.cache_first_stock + c.cache_size - 1;
}

void copy_symbol_into_key(StockCache& c, const char* symbol7) {
    std::memcpy(c.symbol_key, symbol7, 7);
    c.symbol_key[7] = '\0';
}

void clear_record_data(const Store& store, StockRecord& r) {
    std::memset(r.volume_cents, 0, sizeof r.volume_cents);
    std::memset(r.price_dollars, 0, sizeof r.price_dollars);
    std::memset(r.info, 0, sizeof r.info);
    // Set after the memset of info, which would otherwise wipe it.
    r.info[kFiscalDate] = cleared_fiscal_date(store.calendar.current_year);
}

// The operations without the reset of loaded_stock, so that one operation can
// use another without undoing what it set.
int16_t fetch(Store& store, int16_t stock) {
    // Does not test the window: a stock outside it gets the record that shares its slot. The
    // result is the slot plus one, which leaves 0 for the index stock and -1 for failure.
    StockCache& c = store.cache;
    if (stock == 0) {
        c.current_record = &c.index_record;
        return 0;
    }
    int slot = cache_slot_of(c, stock);
    if (slot < 0) return -1;
    // A copy, so edits to working_record reach the cache only through store_back.
    c.working_record = c.slot_record(slot);
    c.current_record = &c.working_record;
    return int16_t(slot + 1);
}

int16_t store_back(Store& store, int16_t stock) {
    StockCache& c = store.cache;
    if (stock == 0) {
        c.current_record = &c.index_record;
        return 0;
    }
    int slot = cache_slot_of(c, stock);
    if (slot < 0) return -1;
    // The comparison needs the slot's old contents, so it must come before the assignment below.
    // Records arriving during a window load are not noted as changes.
    if (!c.loading_window && !same_quotes(c.slot_record(slot), c.working_record))
        note_slot_quotes(c, stock, c.working_record);
    c.slot_record(slot) = c.working_record;
    c.current_record = &c.working_record;
    return int16_t(slot + 1);
}

int16_t fetch_present(Store& store) {
    StockCache& c = store.cache;
    if (c.work_stock == 0) {
        c.loaded_stock = 0;
        return fetch(store, 0);
    }
    // On failure loaded_stock keeps the kNoStockLoaded that cache_operation set.
    if (!in_window(c, c.work_stock) || cache_slot_of(c, c.work_stock) < 0) return -1;
    c.loaded_stock = c.work_stock;
    return fetch(store, c.work_stock);
}

int16_t init_slot(Store& store, int16_t stock) {
    StockCache& c = store.cache;
    if (stock == 0) {
        // Only the figures are cleared; the symbol and name of the index record stay.
        clear_record_data(store, c.index_record);
        c.current_record = &c.index_record;
        return 0;
    }
    if (c.symtab_size > 0 && !c.symbol_table.empty()) {
        int entry = positive_mod(stock - 1, c.symtab_size);
        if (entry < int(c.symbol_table.size())) {
            copy_symbol_into_key(c, c.symbol_table[entry].data());
        } else {
            copy_symbol_into_key(c, "       ");
        }
    } else {
        copy_symbol_into_key(c, "       ");
    }
    // Takes its symbol from symbol_key, which is why the key is filled first.
    make_blank_record(store, c.working_record);
    return store_back(store, stock);
}

// A NUL in the key ends the comparison as a match.
bool symbol_matches(const char* key, const char* symbol) {
    // A key "AB" ended by a NUL matches "ABC", while "AB" padded with blanks does not.
    for (int i = 0; i < 7; ++i) {
        if (key[i] == '\0') return true;
        if (key[i] != symbol[i]) return false;
    }
    return true;
}

int16_t find_symbol(Store& store) {
    StockCache& c = store.cache;
    // Compared in place; working_record ends up holding the matched slot, or
    // the last slot examined, exactly as fetching each one in turn would.
    int last_examined = -1;
    for (int k = 1; k <= c.cache_size; ++k) {
        // Slots beyond the last stock hold no listed stock, so they are passed over.
        if (c.cache_first_stock + k - 1 > c.stock_count) continue;
        int slot = k - 1;
        if (slot / kRecordsPerBlock >= int(c.blocks.size())) break;
        last_examined = slot;
        if (symbol_matches(c.symbol_key, c.slot_record(slot).symbol)) {
            c.working_record = c.slot_record(slot);
            c.current_record = &c.working_record;
            // The position in the window, counted from 1, not a stock number: with a window
            // starting at 51, a match on stock 53 returns 3.
            return int16_t(k);
        }
    }
    if (last_examined >= 0) {
        c.working_record = c.slot_record(last_examined);
        c.current_record = &c.working_record;
    }
    return -1;
}

// Requests wrap at both ends: with 200 stocks, 201 becomes 0, the index stock, and -1 becomes 200.
void normalise_request(StockCache& c, int16_t stock) {
    c.current_stock = stock;
    if (stock > c.stock_count) c.current_stock = 0;
    if (c.current_stock < 0) c.current_stock = c.stock_count;
    c.work_stock = c.current_stock;
    c.loaded_stock = kNoStockLoaded;
}

}  // namespace

int cache_slot_of(const StockCache& c, int stock) {
    if (c.cache_size <= 0) return -1;
    // With a cache of 50, stocks 1 and 51 both give slot 0 and stock 100 gives slot 49.
    int slot = positive_mod(stock - 1, c.cache_size);
    if (slot / kRecordsPerBlock >= int(c.blocks.size())) return -1;
    return slot;
}

int16_t cache_operation(Store& store, CacheOp op, int16_t stock) {
    store.cache.loaded_stock = kNoStockLoaded;
    switch (op) {
    case CacheOp::kFindSymbol: return find_symbol(store);
    case CacheOp::kFetch: return fetch(store, stock);
    case CacheOp::kStore: return store_back(store, stock);
    case CacheOp::kFetchPresent: return fetch_present(store);
    case CacheOp::kInitSlot: return init_slot(store, stock);
    }
    return -1;
}

int16_t cache_fetch(Store& store, int16_t stock) { return cache_operation(store, CacheOp::kFetch, stock); }
int16_t cache_store(Store& store, int16_t stock) { return cache_operation(store, CacheOp::kStore, stock); }
int16_t cache_fetch_present(Store& store) { return cache_operation(store, CacheOp::kFetchPresent, 0); }
int16_t cache_init_slot(Store& store, int16_t stock) {
    return cache_operation(store, CacheOp::kInitSlot, stock);
}
int16_t cache_find_symbol(Store& store) { return cache_operation(store, CacheOp::kFindSymbol, 0); }

int16_t select_stock(Store& store, int16_t stock) {
    StockCache& c = store.cache;
    normalise_request(c, stock);
    const int16_t noted_first = c.cache_first_stock;
    // Each move must bring a new window; a service that leaves the window
    // where it was would otherwise be asked again for ever.
    for (int moves = 0;; ++moves) {
        if (cache_fetch_present(store) >= 0) break;
        const int16_t before = c.cache_first_stock;
        // At most two moves are tried before the stock is reported as not loaded.
        if (moves >= 2) return -1;
        file_service(store, FileService::kMoveWindow);
        // A stock list that did not open loaded nothing: the slots still hold
        // the old window's records, whatever the window's number says.
        if (store.file_status == kFileOpenFailed) return -1;
        if (c.cache_first_stock == noted_first || c.cache_first_stock == before) return -1;
    }
    // Done last, since a window load leaves the symbol of another slot in the key.
    copy_symbol_into_key(c, c.current_record->symbol);
    return c.work_stock;
}

// The search begins with the window now loaded, not at start_stock, and returns a position in the
// final window as find_symbol does.
int16_t find_stock_by_symbol(Store& store, int16_t start_stock) {
    StockCache& c = store.cache;
    normalise_request(c, start_stock);
    for (;;) {
        int16_t found = cache_find_symbol(store);
        if (found >= 0) return found;
        // With a window of 1 to 50, a count of 50 ends the search here, while a count of 51 allows
        // one more move.
        if (c.cache_first_stock + c.cache_size > c.stock_count) return -1;
        const int16_t before = c.cache_first_stock;
        // The first stock after the window, so that the move goes forwards.
        c.current_stock = int16_t(c.cache_first_stock + c.cache_size);
        // Loading a window makes each slot's blank record through symbol_key;
        // the key being looked for must survive the load.
        char key[sizeof c.symbol_key];
        std::memcpy(key, c.symbol_key, sizeof key);
        file_service(store, FileService::kMoveWindow);
        std::memcpy(c.symbol_key, key, sizeof key);
        // The windows are searched forwards only; a window that does not
        // advance, or was not loaded, ends the search.
        if (store.file_status == kFileOpenFailed || c.cache_first_stock <= before) return -1;
    }
}

int16_t set_symbol_key(Store& store, int16_t stock) {
    StockCache& c = store.cache;
    normalise_request(c, stock);
    if (c.work_stock == 0) {
        c.current_record = &c.index_record;
        std::memcpy(c.symbol_key, c.index_record.symbol, 7);
    } else {
        // The symbol table has its own window, so a name can be looked up without loading any
        // records.
        if (c.work_stock < c.symtab_first_stock || c.work_stock > c.symtab_first_stock + c.symtab_size - 1)
            read_stock_list(store);
        int entry = c.symtab_size > 0 ? positive_mod(c.work_stock - 1, c.symtab_size) : -1;
        if (entry >= 0 && entry < int(c.symbol_table.size()))
            std::memcpy(c.symbol_key, c.symbol_table[entry].data(), 7);
        else std::memcpy(c.symbol_key, "       ", 7);
    }
    c.symbol_key[7] = '\0';
    return c.work_stock;
}

int16_t stock_selection(Store& store, SelectOp op, int16_t stock) {
    switch (op) {
    case SelectOp::kFindBySymbol: return find_stock_by_symbol(store, stock);
    case SelectOp::kSelect: return select_stock(store, stock);
    case SelectOp::kSetSymbolKey: return set_symbol_key(store, stock);
    }
    return -1;
}

void make_blank_record(const Store& store, StockRecord& record) {
    std::memset(record.symbol, ' ', 7);
    record.symbol[7] = '\0';
    record.marker = ' ';
    std::memset(record.spare, ' ', sizeof record.spare);
    std::memset(record.name, ' ', 19);
    record.name[19] = '\0';
    // A key shorter than 7 characters leaves the remaining blanks in place.
    for (int i = 0; i < 7 && store.cache.symbol_key[i] != '\0'; ++i)
        record.symbol[i] = store.cache.symbol_key[i];
    clear_record_data(store, record);
}

CacheAllocation allocate_cache(Store& store) {
    StockCache& c = store.cache;
    c.blocks.clear();
    const int wanted = c.cache_size / kRecordsPerBlock;
    // The bound is inclusive: a cache of 26 gets blocks 0 to 2, or 30 slots, and one of 5 still
    // gets block 0.
    for (int b = 0; b <= wanted; ++b) {
        std::unique_ptr<StockRecord[]> block;
        // The hook can refuse a block, which then counts as a failed allocation.
        if (!c.allocate_block_hook || c.allocate_block_hook(b))
            block.reset(new (std::nothrow) StockRecord[kRecordsPerBlock]());
        if (block) {
            c.blocks.push_back(std::move(block));
            continue;
        }
        if (b == 0) return CacheAllocation::kFailed;
        // Block b failed, so b blocks are held, and each size below fits in them: a failure at
        // block 4 leaves 40 slots, of which 26 are used.
        if (b == 1) c.cache_size = 5;
        else if (b <= 3) c.cache_size = 13;
        else if (b <= 7) c.cache_size = 26;
        else if (b <= 14) c.cache_size = 52;
        else c.cache_size = 130;
        // In the MetaStock and CSV formats the symbol table window is the cache window.
        if (stock_list_prepares_records(store.settings.data_format)) c.symtab_size = c.cache_size;
        log_append(store, "\nMemory Allocation Failed");
        return CacheAllocation::kShrunk;
    }
    return CacheAllocation::kFull;
}

void allocate_symbol_table(Store& store) {
    std::array<char, 7> blank;
    blank.fill(' ');
    // A negative size counts as zero. Entries stay blank until the stock list is read.
    store.cache.symbol_table.assign(std::max<int>(store.cache.symtab_size, 0), blank);
}

void release_cache(Store& store) {
    // With no blocks left, cache_slot_of returns -1 for every stock. current_record is not left
    // dangling by this, as the operations here never point it into a block.
    store.cache.blocks.clear();
    store.cache.blocks.shrink_to_fit();
    store.cache.symbol_table.clear();
    store.cache.symbol_table.shrink_to_fit();
}

}  // namespace zqt
