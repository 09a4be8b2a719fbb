#pragma once
// The quotes version of the stock cache: counted up by every change of a
// stock's quotes that the program can see, so that results computed over the
// whole market can be kept until the market really changes.
//
// A slot written outside a window load changes the version when its quotes
// differ from what the slot held. A window load compares each loaded stock
// with a fingerprint of what that stock's slot held before, so that reading
// unchanged files again keeps the version. Writing a stock data file changes
// the version too: a later window load reads the file.
#include <cstdint>

#include "store/store.h"

namespace zqt {

// A 64-bit fingerprint of price_dollars and volume_cents.
uint64_t quote_fingerprint(const StockRecord& record);

bool same_quotes(const StockRecord& a, const StockRecord& b);

// The slot of `stock` (1 and up) now holds `record`.
void note_slot_quotes(StockCache& cache, int stock, const StockRecord& record);

// After a window load: compares every stock of the window with what its slot held.
void note_loaded_window(StockCache& cache);

// For code that writes the quotes of the cache directly.
inline void note_quotes_changed(StockCache& cache) { ++cache.quotes_version; }

}  // namespace zqt
