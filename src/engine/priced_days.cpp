#include "engine/priced_days.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/day_access.h"
#include "store/stock_cache.h"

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
// every position k. The list is cut into blocks of `period` positions,
// counted from the end; a window of that length is the tail of one block and
// the head of the next, so its extremes come from the block-wise running
// extremes from either side. Each pass is a plain loop over the list.
void block_window_extremes(const int32_t* __restrict price, int count, int period, int32_t* __restrict high,
                           int32_t* __restrict low) {
    const int first = (count - 1) % period + 1;  // the first block: positions 0 .. first - 1
    int32_t tail_high[kRingDays], tail_low[kRingDays];  // from k to the end of its block
    for (int start = 0, end = first; start < count; start = end, end += period) {
        int32_t h = price[start], l = price[start];  // from the start of k's block to k
        for (int k = start; k < end; ++k) {
            h = std::max(h, price[k]);
            l = std::min(l, price[k]);
            high[k] = h;
            low[k] = l;
        }
        h = l = price[end - 1];
        for (int k = end - 1; k >= start; --k) {
            h = std::max(h, price[k]);
            l = std::min(l, price[k]);
            tail_high[k] = h;
            tail_low[k] = l;
        }
    }
    // Past the first block a window is the tail of the block before k's (the
    // whole block where the window starts at k's own) and the head of k's.
    const int clamped_to = std::max(first, period - 1);  // below it windows reach back to 0
    // Both sides read into values first: a choice between two loads would be a branch.
    for (int k = first; k < clamped_to; ++k) {
        const int32_t h = high[k], l = low[k];
        high[k] = std::max(tail_high[0], h);
        low[k] = std::min(tail_low[0], l);
    }
    for (int k = clamped_to; k < count; ++k) {
        const int32_t h = high[k], l = low[k];
        const int32_t before_h = tail_high[k - period + 1], before_l = tail_low[k - period + 1];
        high[k] = std::max(before_h, h);
        low[k] = std::min(before_l, l);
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

namespace {

// What is kept of one stock. What each part was derived from and which walks
// and rows are kept come first, so that checking them touches few lines.
struct StockEntry {
    // The quotes part: the ring position, and the quotes as quotes.words (the
    // volume words) and price_dollars hold them.
    bool quotes_read = false;
    int16_t latest_slot = -1;
    // The earnings part: the earnings words, the year and the ring position.
    bool earnings_read = false;
    int16_t earnings_words[kFiscalDate + 1];
    int16_t current_year = 0;
    int16_t earnings_latest_slot = -1;
    // The ranges of the last few periods, the oldest replaced first.
    static constexpr int kWalks = 4;
    bool walk_used[kWalks] = {};
    int walk_period[kWalks] = {};
    int next_walk = 0;
    bool totals_read = false;
    // Rows derived from either part or both, the oldest replaced first.
    static constexpr int kRows = 8;
    unsigned row_sources[kRows] = {};  // 0: unused
    uint64_t row_key[kRows] = {};
    int next_row = 0;

    int16_t price_dollars[kRingDays];
    DayQuotes quotes;
    PricedDays days;
    struct Ranges {
        int32_t high[kRingDays];
        int32_t low[kRingDays];
    } walks[kWalks];
    int64_t volume_before[kRingDays + 1];
    int64_t words_before[kRingDays + 1];
    std::unique_ptr<int32_t[]> rows[kRows];  // made when first used

    void forget_rows(unsigned source) {
        for (unsigned& sources : row_sources)
            if (sources & source) sources = 0;
    }
};

}  // namespace

// Entry 0 serves the index and records that come from no slot; entry s + 1
// the record fetched from slot s. Beside them, what depends on the calendar
// alone.
struct PerStockCache {
    std::vector<std::unique_ptr<StockEntry>> entries;
    bool years_read = false;
    int16_t years_current_year = 0;
    int16_t years_latest_slot = -1;
    SlotDay years[kRingDays];
    int runs = 0;
    int16_t run_start[kRingDays + 1];
};

namespace {

PerStockCache& cache_of(EngineState& engine) {
    if (!engine.per_stock_cache) engine.per_stock_cache = std::make_shared<PerStockCache>();
    return *engine.per_stock_cache;
}

std::size_t entry_index(const StockCache& c) {
    if (c.current_record != &c.working_record) return 0;
    const int stock = c.loaded_stock;
    if (stock < 1 || stock > c.stock_count) return 0;
    const int slot = cache_slot_of(c, stock);
    return slot < 0 ? 0 : std::size_t(slot) + 1;
}

// Which entry serves is only a matter of reuse: each part is checked against
// the current record before it is used.
StockEntry& current_entry(const Store& store, EngineState& engine) {
    auto& entries = cache_of(engine).entries;
    const std::size_t index = entry_index(store.cache);
    // A window made smaller gives its old slots up.
    const std::size_t most = std::size_t(std::max<int>(store.cache.cache_size, 0)) + 1;
    if (entries.size() > most && index < most) entries.resize(most);
    if (entries.size() <= index) entries.resize(index + 1);
    auto& entry = entries[index];
    if (!entry) entry = std::make_unique<StockEntry>();
    return *entry;
}

// Day index d is slot first + d up to the ring's end, then slot d - (520 - first).
void unpack_quotes(const StockRecord& record, int first, DayQuotes& q) {
    auto unpack = [&](int from_slot, int count, int to_day) {
        const int32_t* words = record.volume_cents + from_slot;
        const int16_t* dollars = record.price_dollars + from_slot;
        for (int i = 0; i < count; ++i) {
            const int32_t w = words[i];
            q.close[to_day + i] = int32_t(dollars[i]) * 100 + w % 100;
            q.volume[to_day + i] = w / 100;
            q.words[to_day + i] = w;
        }
    };
    unpack(first, kRingDays - first, 0);
    unpack(0, first, kRingDays - first);
}

// Whether the volume words of record are those kept by day index from slot first on.
bool same_words(const StockRecord& record, int first, const DayQuotes& q) {
    const std::size_t head = std::size_t(kRingDays - first) * sizeof(int32_t);
    return std::memcmp(q.words, record.volume_cents + first, head) == 0 &&
           std::memcmp(q.words + (kRingDays - first), record.volume_cents,
                       std::size_t(first) * sizeof(int32_t)) == 0;
}

// The current stock's entry with its quotes read again when the record's
// quotes or the ring position differ from what they were read from.
StockEntry& current_quotes(const Store& store, EngineState& engine) {
    StockEntry& e = current_entry(store, engine);
    const StockRecord& record = *store.cache.current_record;
    const int first = (day_slot(store.calendar, 0) % kRingDays + kRingDays) % kRingDays;
    const bool same = e.quotes_read && e.latest_slot == store.calendar.latest_slot &&
                      std::memcmp(e.price_dollars, record.price_dollars, sizeof e.price_dollars) == 0 &&
                      same_words(record, first, e.quotes);
    if (same) return e;
    e.quotes_read = true;
    e.latest_slot = store.calendar.latest_slot;
    std::memcpy(e.price_dollars, record.price_dollars, sizeof e.price_dollars);
    unpack_quotes(record, first, e.quotes);
    priced_days_of(e.quotes.close, e.days);
    for (bool& used : e.walk_used) used = false;
    e.next_walk = 0;
    e.totals_read = false;
    e.forget_rows(kFromQuotes);
    return e;
}

}  // namespace

const DayQuotes& day_quotes(const Store& store, EngineState& engine) {
    return current_quotes(store, engine).quotes;
}

PricedWalk priced_walk(const Store& store, EngineState& engine, int period) {
    StockEntry& e = current_quotes(store, engine);
    for (int w = 0; w < StockEntry::kWalks; ++w)
        if (e.walk_used[w] && e.walk_period[w] == period)
            return PricedWalk{e.days, e.walks[w].high, e.walks[w].low};
    const int w = e.next_walk;
    e.next_walk = (w + 1) % StockEntry::kWalks;
    e.walk_used[w] = true;
    e.walk_period[w] = period;
    walk_back_ranges(e.days, period, e.walks[w].high, e.walks[w].low);
    return PricedWalk{e.days, e.walks[w].high, e.walks[w].low};
}

namespace {

// The current stock's entry with its earnings words noted again when they,
// the year or the ring position differ from what they were noted from.
StockEntry& current_earnings(const Store& store, EngineState& engine) {
    StockEntry& e = current_entry(store, engine);
    const StockRecord& record = *store.cache.current_record;
    const Calendar& cal = store.calendar;
    const bool same = e.earnings_read && e.current_year == cal.current_year &&
                      e.earnings_latest_slot == cal.latest_slot &&
                      std::memcmp(e.earnings_words, record.info, sizeof e.earnings_words) == 0;
    if (same) return e;
    e.earnings_read = true;
    e.current_year = cal.current_year;
    e.earnings_latest_slot = cal.latest_slot;
    std::memcpy(e.earnings_words, record.info, sizeof e.earnings_words);
    e.forget_rows(kFromEarnings);
    return e;
}

}  // namespace

PricedTotals priced_totals(const Store& store, EngineState& engine) {
    StockEntry& e = current_quotes(store, engine);
    if (!e.totals_read) {
        e.totals_read = true;
        // The running totals stay in registers: reading each back from the
        // row would put a store and a load on the chain of additions.
        int64_t volume = 0, words = 0;
        e.volume_before[0] = e.words_before[0] = 0;
        for (int k = 0; k < e.days.count; ++k) {
            const int d = e.days.day[k];
            volume += e.quotes.volume[d];
            words += e.quotes.words[d];
            e.volume_before[k + 1] = volume;
            e.words_before[k + 1] = words;
        }
    }
    return PricedTotals{e.volume_before, e.words_before};
}

namespace {

// Year and trading day of every day index. Along a stretch of slots that
// crosses neither a half of the ring (slots 0 and 260) nor the slot after the
// latest, the year stays and the trading day steps by one: the calendar is
// asked only where a stretch starts.
void ring_year_days(const Calendar& cal, SlotDay* days) {
    const bool in_ring = cal.latest_slot >= 0 && cal.latest_slot < kRingDays;
    const int after_latest = (cal.latest_slot + 1) % kRingDays;
    int16_t year = 0, day = 0;
    for (int d = 0; d < kRingDays; ++d) {
        const int slot = day_slot(cal, d);
        if (!in_ring || d == 0 || slot == 0 || slot == kYearDays || slot == after_latest) {
            const SlotDay start = slot_year_day(cal, slot);
            year = start.year;
            day = start.day;
        } else {
            ++day;
        }
        days[d] = SlotDay{year, day};
    }
}

}  // namespace

namespace {

// The calendar's part, read again when the year or the ring position differ.
PerStockCache& years_of(const Store& store, EngineState& engine) {
    PerStockCache& cache = cache_of(engine);
    const Calendar& cal = store.calendar;
    if (!cache.years_read || cache.years_current_year != cal.current_year ||
        cache.years_latest_slot != cal.latest_slot) {
        cache.years_read = true;
        cache.years_current_year = cal.current_year;
        cache.years_latest_slot = cal.latest_slot;
        ring_year_days(cal, cache.years);
        const SlotDay* days = cache.years;
        cache.runs = 0;
        for (int d = 0; d < kRingDays; ++d)
            if (d == 0 || days[d].year != days[d - 1].year || days[d].day != days[d - 1].day + 1)
                cache.run_start[cache.runs++] = int16_t(d);
        cache.run_start[cache.runs] = kRingDays;
    }
    return cache;
}

}  // namespace

DayRuns day_runs(const Store& store, EngineState& engine) {
    const PerStockCache& cache = years_of(store, engine);
    return DayRuns{cache.years, cache.run_start, cache.runs};
}

KeptRow kept_row_slot(const Store& store, EngineState& engine, unsigned sources, uint64_t key) {
    StockEntry& e = sources & kFromQuotes ? current_quotes(store, engine) : current_entry(store, engine);
    if (sources & kFromEarnings) current_earnings(store, engine);
    for (int r = 0; r < StockEntry::kRows; ++r)
        if (e.row_sources[r] == sources && e.row_key[r] == key) return KeptRow{e.rows[r].get(), true};
    const int r = e.next_row;
    e.next_row = (r + 1) % StockEntry::kRows;
    if (!e.rows[r]) e.rows[r] = std::make_unique<int32_t[]>(kRingDays);
    e.row_sources[r] = sources;
    e.row_key[r] = key;
    return KeptRow{e.rows[r].get(), false};
}

}  // namespace zqt
