// The priced days of a stock and the close ranges of the walks back over
// them, against the walk taken day by day, and the engine's kept copy of them
// and of the quotes by day against a fresh reading after every change.
#include "engine/priced_days.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "function_fixture.h"

namespace zqt {
namespace {

using test::FunctionFixture;

struct Ranges {
    std::vector<int32_t> high, low;
};

// Walks back from each priced position over at most `period` priced days
// (all of them for a period of 0 or less).
Ranges literal_ranges(const PricedDays& days, int period) {
    Ranges r;
    for (int k = 0; k < days.count; ++k) {
        int32_t high = kWalkHighStart, low = kWalkLowStart;
        int taken = 0;
        for (int j = k; j >= 0 && (period <= 0 || taken < period); --j, ++taken) {
            high = std::max(high, days.price[j]);
            low = std::min(low, days.price[j]);
        }
        r.high.push_back(high);
        r.low.push_back(low);
    }
    return r;
}

Ranges fresh_ranges(const Store& store, int period) {
    PricedDays days;
    collect_priced_days(store, days);
    Ranges r{std::vector<int32_t>(std::size_t(days.count)), std::vector<int32_t>(std::size_t(days.count))};
    walk_back_ranges(days, period, r.high.data(), r.low.data());
    return r;
}

void random_quotes(std::mt19937& rng, FunctionFixture& f) {
    std::uniform_int_distribution<int> chance(0, 99);
    const int missing = chance(rng) < 20 ? 90 : chance(rng) % 30;
    for (int d = 0; d < kRingDays; ++d) {
        const int roll = chance(rng);
        const int32_t close = roll < missing   ? 0
                              : roll % 13 == 0 ? 3276700 + roll
                                               : 100 + int32_t(rng() % 20000);
        f.set_day(d, roll % 29 == 0 ? -close : close, int32_t(rng() % 100000));
    }
}

TEST(WalkBackRanges, MatchTheDayByDayWalkForAnyPeriod) {
    std::mt19937 rng(8);
    const int periods[] = {-3, 0, 1, 2, 3, 4, 5, 7, 13, 14, 20, 64, 259, 260, 500, 519, 520, 521, 2000};
    for (int trial = 0; trial < 30; ++trial) {
        FunctionFixture f(int(rng() % kRingDays));
        random_quotes(rng, f);
        PricedDays days;
        collect_priced_days(f.store, days);
        for (int d = 0; d < kRingDays; ++d) {
            const int32_t close = f.store.cache.current_record->close_cents(day_slot(f.store.calendar, d));
            ASSERT_EQ(days.position[d] >= 0, close > 0) << d;
            if (close <= 0) continue;
            ASSERT_EQ(days.price[days.position[d]], close);
            ASSERT_EQ(days.day[days.position[d]], d);
        }
        for (int period : periods) {
            const Ranges want = literal_ranges(days, period);
            const Ranges got = fresh_ranges(f.store, period);
            ASSERT_EQ(got.high, want.high) << "trial " << trial << " period " << period;
            ASSERT_EQ(got.low, want.low) << "trial " << trial << " period " << period;
        }
    }
}

TEST(PricedWalk, FollowsEveryChangeOfTheQuotesAndTheRing) {
    std::mt19937 rng(9);
    FunctionFixture f(200);
    random_quotes(rng, f);
    StockRecord& r = f.store.cache.working_record;
    auto expect_fresh = [&](int period, const char* what) {
        const PricedWalk walk = priced_walk(f.store, f.engine, period);
        const Ranges want = fresh_ranges(f.store, period);
        ASSERT_EQ(walk.days.count, int(want.high.size())) << what;
        ASSERT_TRUE(std::equal(want.high.begin(), want.high.end(), walk.high))
            << what << " period " << period;
        ASSERT_TRUE(std::equal(want.low.begin(), want.low.end(), walk.low)) << what << " period " << period;
    };
    for (int step = 0; step < 200; ++step) {
        const int slot = int(rng() % kRingDays);
        switch (step % 6) {
        case 0: r.price_dollars[slot] = int16_t(rng() % 300); break;
        case 1:
            r.volume_cents[slot] = r.volume_cents[slot] / 100 * 100 + int32_t(rng() % 100);
            break;                                                             // the cents
        case 2: r.volume_cents[slot] += 100 * int32_t(1 + rng() % 50); break;  // the volume alone
        case 3: f.store.calendar.latest_slot = int16_t(rng() % kRingDays); break;
        case 4: random_quotes(rng, f); break;
        default: break;  // nothing changed: the kept walks serve
        }
        // more periods than are kept, so that older ones are found again
        for (int period : {14, 20, 14, 3, 50, 7, 20, 0, 14}) expect_fresh(period, "step");
        const DayQuotes& quotes = day_quotes(f.store, f.engine);
        for (int d = 0; d < kRingDays; ++d) {
            const int s = day_slot(f.store.calendar, d);
            ASSERT_EQ(quotes.close[d], r.close_cents(s)) << "step " << step << " day " << d;
            ASSERT_EQ(quotes.volume[d], r.volume(s)) << "step " << step << " day " << d;
            ASSERT_EQ(quotes.words[d], r.volume_cents[s]) << "step " << step << " day " << d;
        }
    }
}

}  // namespace
}  // namespace zqt
