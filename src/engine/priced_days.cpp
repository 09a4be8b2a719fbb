#include "engine/priced_days.h"

#include <algorithm>
#include <cstring>

#include "engine/day_access.h"

namespace zqt {

namespace {

// The priced days of closes by day index.
void priced_days_of(const int32_t* closes, PricedDays& days) {
    // Every day is written at the list's end and kept only when priced: no branch.
    int count = 0;
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t close = closes[d];
        const bool priced = close > 0;
        days.day[count] = int16_t(d);
        days.price[count] = close;
        days.position[d] = int16_t(priced ? count : -1);
        count += priced;
    }
    days.count = count;
}

}  // namespace

void collect_priced_days(const Store& store, PricedDays& days) {
    const StockRecord& record = *store.cache.current_record;
    int32_t closes[kRingDays];
    for (int d = 0; d < kRingDays; ++d) closes[d] = record.close_cents(day_slot(store.calendar, d));
    priced_days_of(closes, days);
}

namespace {

// Highest and lowest price over positions max(0, k - period + 1) .. k for
// every position k. The list is cut into blocks of `period` positions; a
// window of that length is the tail of one block and the head of the next, so
// its extremes come from the block-wise running extremes from either side.
void block_window_extremes(const int32_t* price, int count, int period, int32_t* high, int32_t* low) {
    int32_t tail_high[kRingDays], tail_low[kRingDays];  // from k to the end of its block
    for (int block_end = count - 1; block_end >= 0; block_end -= period) {
        const int block_start = std::max(0, block_end - period + 1);
        int32_t h = price[block_end], l = price[block_end];
        for (int k = block_end; k >= block_start; --k) {
            h = std::max(h, price[k]);
            l = std::min(l, price[k]);
            tail_high[k] = h;
            tail_low[k] = l;
        }
    }
    // Blocks counted from the end, so the head runs start after each block end.
    int block_start = 0;
    int next_block_start = (count - 1) % period + 1;
    int32_t h = price[0], l = price[0];  // from the start of k's block to k
    for (int k = 0; k < count; ++k) {
        if (k == next_block_start) {
            block_start = k;
            h = l = price[k];
            next_block_start += period;
        }
        h = std::max(h, price[k]);
        l = std::min(l, price[k]);
        const int oldest = std::max(0, k - period + 1);
        if (oldest >= block_start) {  // the window is the head of k's block
            high[k] = h;
            low[k] = l;
        } else {
            high[k] = std::max(tail_high[oldest], h);
            low[k] = std::min(tail_low[oldest], l);
        }
    }
}

}  // namespace

void walk_back_ranges(const PricedDays& days, int period, int32_t* high, int32_t* low) {
    const int count = days.count;
    if (count == 0) return;
    if (period <= 0 || period >= count) {
        // every window reaches back to position 0
        int32_t h = days.price[0], l = days.price[0];
        for (int k = 0; k < count; ++k) {
            h = std::max(h, days.price[k]);
            l = std::min(l, days.price[k]);
            high[k] = h;
            low[k] = l;
        }
    } else {
        block_window_extremes(days.price, count, period, high, low);
    }
    for (int k = 0; k < count; ++k) {
        high[k] = std::max(kWalkHighStart, high[k]);
        low[k] = std::min(kWalkLowStart, low[k]);
    }
}

struct PricedDaysCache {
    // What the quotes were read from, once read.
    bool read = false;
    int16_t latest_slot = -1;
    int16_t price_dollars[kRingDays];
    int32_t volume_cents[kRingDays];
    DayQuotes quotes;
    PricedDays days;
    // The ranges of the last few periods, the oldest replaced first.
    static constexpr int kWalks = 4;
    struct Walk {
        bool used = false;
        int period = 0;
        int32_t high[kRingDays];
        int32_t low[kRingDays];
    } walks[kWalks];
    int next_walk = 0;
};

namespace {

// The engine's copy of the quotes, read again when the record's quotes or the
// ring position changed since the last call.
PricedDaysCache& current_quotes(const Store& store, EngineState& engine) {
    if (!engine.priced_days_cache) engine.priced_days_cache = std::make_shared<PricedDaysCache>();
    PricedDaysCache& cache = *engine.priced_days_cache;
    const StockRecord& record = *store.cache.current_record;
    const bool same =
        cache.read && cache.latest_slot == store.calendar.latest_slot &&
        std::memcmp(cache.price_dollars, record.price_dollars, sizeof cache.price_dollars) == 0 &&
        std::memcmp(cache.volume_cents, record.volume_cents, sizeof cache.volume_cents) == 0;
    if (same) return cache;
    cache.read = true;
    cache.latest_slot = store.calendar.latest_slot;
    std::memcpy(cache.price_dollars, record.price_dollars, sizeof cache.price_dollars);
    std::memcpy(cache.volume_cents, record.volume_cents, sizeof cache.volume_cents);
    const int first_slot = day_slot(store.calendar, 0);
    const int wrap = kRingDays - first_slot;
    DayQuotes& q = cache.quotes;
    for (int d = 0; d < kRingDays; ++d) {
        const int slot = d < wrap ? first_slot + d : d - wrap;
        q.close[d] = record.close_cents(slot);
        q.volume[d] = record.volume(slot);
        q.words[d] = record.volume_cents[slot];
    }
    priced_days_of(q.close, cache.days);
    for (auto& walk : cache.walks) walk.used = false;
    cache.next_walk = 0;
    return cache;
}

}  // namespace

const DayQuotes& day_quotes(const Store& store, EngineState& engine) {
    return current_quotes(store, engine).quotes;
}

PricedWalk priced_walk(const Store& store, EngineState& engine, int period) {
    PricedDaysCache& cache = current_quotes(store, engine);
    for (auto& walk : cache.walks)
        if (walk.used && walk.period == period) return PricedWalk{cache.days, walk.high, walk.low};
    auto& walk = cache.walks[cache.next_walk];
    cache.next_walk = (cache.next_walk + 1) % PricedDaysCache::kWalks;
    walk.used = true;
    walk.period = period;
    walk_back_ranges(cache.days, period, walk.high, walk.low);
    return PricedWalk{cache.days, walk.high, walk.low};
}

}  // namespace zqt
