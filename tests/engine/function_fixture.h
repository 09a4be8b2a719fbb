#pragma once
// A Store and EngineState for calling one column function directly: rows of
// ColumnValues set by hand, and a current record with closes and volumes by
// day index.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/day_access.h"
#include "engine/engine_state.h"
#include "store/constants.h"
#include "store/store.h"

namespace zqt::test {

constexpr int kColumns = 10;

struct FunctionFixture {
    Store store;
    EngineState engine;

    explicit FunctionFixture(int latest_slot = 519) {
        store.settings.columns_per_table = kColumns;
        engine.allocate(kColumns);
        store.calendar.latest_slot = int16_t(latest_slot);
        store.cache.working_record = StockRecord{};
        store.cache.current_record = &store.cache.working_record;
    }

    int32_t* row(int c) { return engine.row(c); }
    std::vector<int32_t> days(int c) { return {row(c), row(c) + kRingDays}; }

    // Entries 0.. take the values, the rest of the days NO_VALUE.
    void set_row(int c, std::initializer_list<int32_t> values) {
        std::vector<int32_t> v(values);
        set_row(c, v);
    }
    void set_row(int c, const std::vector<int32_t>& values) {
        int32_t* r = row(c);
        for (int d = 0; d < kRingDays; ++d) r[d] = d < int(values.size()) ? values[d] : NO_VALUE;
    }
    void fill_row(int c, int32_t value) {
        int32_t* r = row(c);
        for (int d = 0; d < kRingDays; ++d) r[d] = value;
    }
    void set_maximum(int c, int32_t max) { row(c)[522] = max; }
    void set_average(int c, int32_t avg) { row(c)[520] = avg; }

    // Close in hundredths (0 for no quote) and volume in shares of day index d.
    void set_day(int d, int32_t close, int32_t volume) {
        StockRecord& r = store.cache.working_record;
        int s = day_slot(store.calendar, d);
        r.price_dollars[s] = int16_t(close / 100);
        r.volume_cents[s] = volume * 100 + close % 100;
    }
    void set_days(std::initializer_list<int32_t> closes, std::initializer_list<int32_t> volumes) {
        auto v = volumes.begin();
        int d = 0;
        for (int32_t c : closes) set_day(d++, c, v == volumes.end() ? 0 : *v++);
    }
};

inline ColumnDef column_def(int16_t code) {
    ColumnDef c{};
    c.p0 = code;
    return c;
}

// A row of random values with runs of missing days, as the property tests use.
inline std::vector<int32_t> random_series(std::mt19937& rng, int32_t lo, int32_t hi) {
    std::uniform_int_distribution<int32_t> value(lo, hi);
    std::uniform_int_distribution<int> chance(0, 99);
    std::vector<int32_t> out(kRingDays);
    int leading_gap = chance(rng) < 30 ? chance(rng) * 2 : 0;
    int gap = 0;
    for (int d = 0; d < kRingDays; ++d) {
        if (gap == 0 && chance(rng) < 5) gap = 1 + chance(rng) % 6;
        if (d < leading_gap || gap > 0 || chance(rng) < 10) {
            out[d] = NO_VALUE;
            if (gap > 0) --gap;
        } else {
            out[d] = value(rng);
        }
    }
    return out;
}

}  // namespace zqt::test
