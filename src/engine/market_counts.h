#pragma once
// Per-day advance and decline counts of the market (stocks 1 up to the
// smaller of stock_count and market_stocks). The counts of a day do not
// depend on the order in which the stocks are visited, so the market is read
// stock by stock, one selection each, in the order of the cache windows,
// instead of selecting every stock again for every day.
#include <cstdint>
#include <functional>

#include "store/constants.h"
#include "store/store.h"

namespace zqt {

struct MarketCounts {
    int32_t advances[kRingDays] = {};
    int32_t declines[kRingDays] = {};
    int64_t advancing_volume[kRingDays] = {};   // shares; a market can pass 32 bits
    int64_t declining_volume[kRingDays] = {};

    // Adds the days of current_record.
    void add(const Store& store);
};

// Selects each of the market stocks 1..market once, in the order of the cache
// windows, calls `visit` with the stock current, and selects again the stock
// that was in use.
void visit_market(Store& store, int market, const std::function<void(int stock)>& visit);

// Counts every market stock once.
void count_market(Store& store, MarketCounts& counts);

}  // namespace zqt
