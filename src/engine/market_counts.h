#pragma once
// Per-day advance and decline counts of the market (stocks 1 up to the
// smaller of stock_count and market_stocks). The counts of a day do not
// depend on the order in which the stocks are visited, so the market is read
// stock by stock, one selection each, in the order of the cache windows,
// instead of selecting every stock again for every day.
#include <cstdint>
#include <functional>

#include "engine/engine_state.h"
#include "store/constants.h"
#include "store/store.h"

namespace zqt {

struct MarketCounts {
    int32_t advances[kRingDays] = {};
    int32_t declines[kRingDays] = {};
    int64_t advancing_volume[kRingDays] = {};  // shares; a market can pass 32 bits
    int64_t declining_volume[kRingDays] = {};

    // Adds the days of current_record.
    void add(const Store& store);
};

// Selects each of the market stocks 1..market once, in the order of the cache
// windows, calls `visit` with the stock current, and selects again the stock
// that was in use. False when a stock could not be selected.
bool visit_market(Store& store, int market, const std::function<void(int stock)>& visit);

// Counts every market stock once; false when a stock could not be selected.
bool count_market(Store& store, MarketCounts& counts);

// The counts of the market (stocks 1 up to the smaller of stock_count and
// market_stocks), kept in the engine while the market's size, the ring
// position and the cache's quotes version stay the same. Either way the
// cache is left as a pass over the market leaves it.
const MarketCounts& market_counts(Store& store, EngineState& engine);

}  // namespace zqt
