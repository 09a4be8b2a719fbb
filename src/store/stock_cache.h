#pragma once
// Stock cache and stock selection operations, under their operation codes.
#include <cstdint>

#include "store/store.h"

namespace zqt {

enum class CacheOp : int16_t {
    kFindSymbol = 0,    // cache_find_symbol
    kFetch = 3,         // cache_fetch
    kStore = 4,         // cache_store
    kFetchPresent = 5,  // cache_fetch_present
    kInitSlot = 7,      // cache_init_slot
};

enum class SelectOp : int16_t {
    kFindBySymbol = 0,  // find_stock_by_symbol
    kSelect = 3,        // select_stock
    kSetSymbolKey = 6,  // set_symbol_key
};

// Cache slot of stock s (s from 1), or -1 when the cache cannot hold it.
int cache_slot_of(const StockCache& cache, int stock);

// Every cache operation first sets loaded_stock to 22222.
int16_t cache_operation(Store& store, CacheOp op, int16_t stock);
int16_t stock_selection(Store& store, SelectOp op, int16_t stock);

int16_t cache_fetch(Store& store, int16_t stock);
int16_t cache_store(Store& store, int16_t stock);
int16_t cache_fetch_present(Store& store);
int16_t cache_init_slot(Store& store, int16_t stock);
int16_t cache_find_symbol(Store& store);

int16_t select_stock(Store& store, int16_t stock);
int16_t find_stock_by_symbol(Store& store, int16_t start_stock);
int16_t set_symbol_key(Store& store, int16_t stock);

// Makes a blank record for the symbol in symbol_key.
void make_blank_record(const Store& store, StockRecord& record);

enum class CacheAllocation { kFull, kShrunk, kFailed };
// Allocates working memory for the cache: blocks 0 .. cache_size / 10 with the
// shrinking rule; kShrunk also logs "\nMemory Allocation Failed".
CacheAllocation allocate_cache(Store& store);
// Sizes the symbol table to symtab_size entries.
void allocate_symbol_table(Store& store);
void release_cache(Store& store);

}  // namespace zqt
