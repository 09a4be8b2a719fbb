#include "store/stock_cache.h"

namespace zqt {
// placeholders until implemented
int16_t cache_operation(Store&, CacheOp, int16_t) { return -1; }
int16_t stock_selection(Store&, SelectOp, int16_t) { return -1; }
int16_t cache_fetch(Store&, int16_t) { return -1; }
int16_t cache_store(Store&, int16_t) { return -1; }
int16_t cache_fetch_present(Store&) { return -1; }
int16_t cache_init_slot(Store&, int16_t) { return -1; }
int16_t cache_find_symbol(Store&) { return -1; }
int16_t select_stock(Store&, int16_t) { return -1; }
int16_t find_stock_by_symbol(Store&, int16_t) { return -1; }
int16_t set_symbol_key(Store&, int16_t) { return -1; }
void make_blank_record(const Store&, StockRecord&) {}
CacheAllocation allocate_cache(Store&) { return CacheAllocation::kFailed; }
void allocate_symbol_table(Store&) {}
void release_cache(Store&) {}
}  // namespace zqt
