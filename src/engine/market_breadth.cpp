#include "engine/market_breadth.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/day_access.h"
#include "engine/market_counts.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

int32_t saturate32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

enum class Breadth { kAdvances, kDeclines, kAdvancingVolume, kDecliningVolume, kArmsIndex };

void compute_breadth(Store& store, EngineState& engine, int column, Breadth which) {
    const MarketCounts& counts = market_counts(store, engine);
    int32_t* row = engine.row(column);
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t a = counts.advances[d], dn = counts.declines[d];
        const int64_t av = counts.advancing_volume[d], dv = counts.declining_volume[d];
        switch (which) {
        case Breadth::kAdvances: row[d] = a * 100; break;
        case Breadth::kDeclines: row[d] = dn * 100; break;
        case Breadth::kAdvancingVolume: row[d] = saturate32(av); break;
        case Breadth::kDecliningVolume: row[d] = saturate32(dv); break;
        case Breadth::kArmsIndex:
            row[d] = (a == 0 || dn == 0 || av == 0 || dv == 0)
                         ? NO_VALUE
                         : saturate32(int64_t(a * 100 / dn) * dv / av);
            break;
        }
    }
}

// The close that stands for the week ending at day index d: a slot without
// whole dollars takes the slot after it, unless it is the last slot of the ring.
int32_t weekly_close(const Store& store, int d) {
    const StockRecord& r = *store.cache.current_record;
    int slot = day_slot(store.calendar, d);
    if (r.price_dollars[slot] == 0 && slot < kRingDays - 1) ++slot;
    return r.close_cents(slot);
}

constexpr int kWeeks = 104;
constexpr int kCacheRows = 260;
constexpr int kRankedStocks = 259;

void build_weekly_close_cache(Store& store, EngineState& engine, int market) {
    engine.weekly_cache_built = 1;
    int32_t* closes = engine.row(engine.scratch(1));
    visit_market(store, market, [&](int s) {
        int32_t highest = std::numeric_limits<int32_t>::min();
        for (int d = 4; d < kRingDays; d += 5) {
            closes[d] = weekly_close(store, d);
            highest = std::max(highest, closes[d]);
        }
        // The smallest power of ten that brings every close to 30000 or less.
        int32_t divisor = 1;
        while (highest / divisor > 30000) divisor *= 10;
        int16_t* cached = engine.weekly_close_cache.data() + std::size_t(s) * kWeeks;
        for (int d = 4; d < kRingDays; d += 5) cached[(d - 4) / 5] = int16_t(closes[d] / divisor);
    });
}

// Change from day b to day d in hundredths of a percent of the value at b.
bool weekly_change(const int32_t* series, int d, int b, int64_t& change) {
    const int32_t x = series[d], y = series[b];
    if (x == NO_VALUE || y == NO_VALUE || y == 0) return false;
    change = x >= 10000 ? int64_t(x) * 100 / y * 100 : int64_t(x) * 10000 / y;
    return true;
}

}  // namespace

bool visit_market(Store& store, int market, const std::function<void(int stock)>& visit) {
    StockCache& c = store.cache;
    const int16_t in_use = c.work_stock;
    // Window order. When the stock in use lies in the window in memory, that
    // window comes last, so that selecting the stock again needs no further
    // load; it ends up loaded afresh either way. Otherwise (the index stock)
    // the last market stock's window stays, so the order must end with it.
    const int after_window = c.cache_first_stock + c.cache_size;
    const bool in_use_in_window = in_use >= c.cache_first_stock && in_use < after_window;
    const int start = (in_use_in_window && after_window >= 2 && after_window <= market) ? after_window : 1;
    bool all_selected = true;
    for (int i = 0; i < market; ++i) {
        int s = start + i;
        if (s > market) s -= market;
        // A stock that cannot be selected sees the record that is current.
        all_selected &= select_stock(store, int16_t(s)) >= 0;
        visit(s);
    }
    select_stock(store, in_use);
    return all_selected;
}

bool count_market(Store& store, MarketCounts& counts) {
    counts = MarketCounts{};
    const int market = std::min<int>(store.cache.stock_count, store.settings.market_stocks);
    return visit_market(store, market, [&](int) { counts.add(store); });
}

struct MarketCountsCache {
    bool kept = false;
    const Store* store = nullptr;
    uint64_t quotes_version = 0;
    int16_t latest_slot = 0;
    int market = 0;
    MarketCounts counts;
};

namespace {

// Selects what a pass over the market leaves selected and loaded: the stock
// in use, in its window; when it lies in no window of the cache (the index
// stock), after the window of the last market stock.
void settle_as_after_market_pass(Store& store, int market) {
    StockCache& c = store.cache;
    const int16_t in_use = c.work_stock;
    const bool in_use_in_window =
        in_use >= c.cache_first_stock && in_use < c.cache_first_stock + c.cache_size;
    if (!in_use_in_window && market >= 1) select_stock(store, int16_t(market));
    select_stock(store, in_use);
}

}  // namespace

const MarketCounts& market_counts(Store& store, EngineState& engine) {
    if (!engine.market_counts_cache) engine.market_counts_cache = std::make_shared<MarketCountsCache>();
    MarketCountsCache& kept = *engine.market_counts_cache;
    const int market = std::min<int>(store.cache.stock_count, store.settings.market_stocks);
    auto still_valid = [&] {
        return kept.kept && kept.store == &store && kept.quotes_version == store.cache.quotes_version &&
               kept.latest_slot == store.calendar.latest_slot && kept.market == market;
    };
    if (still_valid()) {
        settle_as_after_market_pass(store, market);
        // Settling may have loaded a window whose files changed meanwhile.
        if (still_valid()) return kept.counts;
    }
    kept.kept = count_market(store, kept.counts);
    kept.store = &store;
    kept.quotes_version = store.cache.quotes_version;
    kept.latest_slot = store.calendar.latest_slot;
    kept.market = market;
    return kept.counts;
}

void MarketCounts::add(const Store& store) {
    const StockRecord& r = *store.cache.current_record;
    int32_t close[kRingDays], volume[kRingDays];
    int16_t dollars[kRingDays];
    const int first_slot = day_slot(store.calendar, 0);
    const int wrap = kRingDays - first_slot;
    for (int d = 0; d < kRingDays; ++d) {
        const int slot = d < wrap ? first_slot + d : d - wrap;
        close[d] = r.close_cents(slot);
        volume[d] = r.volume(slot);
        dollars[d] = r.price_dollars[slot];
    }
    // Day index 0 has no yesterday: it counts nothing; nor does day 1 when
    // day 0 has no quote. From day 2 on a missing yesterday gives way to the
    // day before it, and every day is counted without a branch.
    auto count_day = [&](int d, int earlier) {
        const int32_t c = close[d], p = close[earlier];
        const int32_t counted = (c > 0) & (dollars[earlier] > 0);
        const int32_t up = counted & (p < c), down = counted & (c < p);
        advances[d] += up;
        declines[d] += down;
        advancing_volume[d] += int64_t(volume[d]) * up;
        declining_volume[d] += int64_t(volume[earlier]) * down;
    };
    if (close[0] != 0) count_day(1, 0);
    for (int d = 2; d < kRingDays; ++d) count_day(d, d - 1 - int(close[d - 1] == 0));
}

void compute_advances(Store& store, EngineState& engine, const ColumnDef&, int column) {
    compute_breadth(store, engine, column, Breadth::kAdvances);
}
void compute_declines(Store& store, EngineState& engine, const ColumnDef&, int column) {
    compute_breadth(store, engine, column, Breadth::kDeclines);
}
void compute_advancing_volume(Store& store, EngineState& engine, const ColumnDef&, int column) {
    compute_breadth(store, engine, column, Breadth::kAdvancingVolume);
}
void compute_declining_volume(Store& store, EngineState& engine, const ColumnDef&, int column) {
    compute_breadth(store, engine, column, Breadth::kDecliningVolume);
}
void compute_arms_index(Store& store, EngineState& engine, const ColumnDef&, int column) {
    compute_breadth(store, engine, column, Breadth::kArmsIndex);
}

// Share of the market stocks whose change over the period is smaller than
// the current stock's, on every fifth day.
void compute_relative_strength(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    const int market =
        std::min({int(store.cache.stock_count), int(store.settings.market_stocks), kRankedStocks});
    int32_t* row = engine.row(column);
    std::fill(row, row + kRingDays, 0);
    if (engine.weekly_close_cache.size() < std::size_t(kCacheRows) * kWeeks)
        engine.weekly_close_cache.assign(std::size_t(kCacheRows) * kWeeks, 0);
    if (engine.weekly_cache_built == 0) build_weekly_close_cache(store, engine, market);

    const int period = std::max(col.p3 / 5 * 5, 5);
    int32_t* market_closes = engine.row(engine.scratch(1));
    int32_t* own_closes = engine.row(engine.scratch(2));
    for (int d = 4; d < kRingDays; d += 5) {
        int32_t close = weekly_close(store, d);
        own_closes[d] = close == 0 ? NO_VALUE : close;
    }
    int64_t own_change[kRingDays];
    bool has_own_change[kRingDays];
    for (int d = 4; d < kRingDays; d += 5)
        has_own_change[d] = weekly_change(own_closes, d, std::max(d - period, 4), own_change[d]);

    for (int s = 1; s <= market; ++s) {
        const int16_t* cached = engine.weekly_close_cache.data() + std::size_t(s) * kWeeks;
        for (int d = 4; d < kRingDays; d += 5) {
            int16_t close = cached[(d - 4) / 5];
            market_closes[d] = close == 0 ? NO_VALUE : close;
        }
        for (int d = 4; d < kRingDays; d += 5) {
            int64_t change;
            if (!weekly_change(market_closes, d, std::max(d - period, 4), change) || !has_own_change[d])
                continue;
            row[d] += 10000 + (change < own_change[d] ? 1 : 0);
        }
    }
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t compared = row[d] / 10000, beaten = row[d] % 10000;
        row[d] = compared > 0 ? beaten * 10000 / compared : NO_VALUE;
    }
}

}  // namespace zqt
