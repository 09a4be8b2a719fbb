#pragma once
// A market of random stocks with gaps and earnings in an EngineFixture, and
// the 28-column by-day table over every family but breadth; shared by the
// engine and report benchmarks.
#include <cstdint>
#include <memory>
#include <random>

#include "engine/engine_fixture.h"

namespace zqt::bench {

using test::EngineFixture;

inline void fill_market(EngineFixture& fx, int stocks) {
    std::mt19937 rng(11);
    for (int s = 0; s <= stocks; ++s) {
        int32_t price = 1000 + int32_t(rng() % 9000);
        for (int d = 0; d < kRingDays; ++d) {
            price += int32_t(rng() % 41) - 20;
            if (price < 100) price = 100;
            bool gap = rng() % 53 == 0;
            fx.set_day(s, d, gap ? 0 : price, 1000 + int32_t(rng() % 2000000));
        }
        StockRecord& r = fx.record(s);
        for (int q = 0; q < 16; ++q) r.info[q] = int16_t(10 + rng() % 90);
        r.info[kFiscalDate] = 1293;
    }
}

inline ColumnDef& put(EngineFixture& fx, int c, int code, int ma, int p3 = 0, int p5 = 0, int p6 = 260,
                      int p7 = 260) {
    ColumnDef& col = fx.set_column(c, int16_t(code), int16_t(ma));
    col.p3 = int16_t(p3);
    col.p5 = int16_t(p5);
    col.p6 = int16_t(p6);
    col.p7 = int16_t(p7);
    return col;
}

// 28 by-day columns over every family but breadth, several smoothed.
inline void by_day_table(EngineFixture& fx) {
    int c = 0;
    put(fx, c++, 20, 0);                     // price
    put(fx, c++, 21, 0);                     // volume
    put(fx, c++, 20, 50);                    // price, simple 50
    put(fx, c++, 20, 300 + 260);             // price, weighted 260
    put(fx, c++, 20, 600 + 20);              // price, exponential 20
    put(fx, c++, 26, 0);                     // truncated volume
    put(fx, c++, 20, 0, 0, 1, 251, 260);     // ten-day high
    put(fx, c++, 23, 10);                    // PE, simple 10
    put(fx, c++, 22, 0, 0, 2, 200, 260);     // earnings, window average
    put(fx, c++, 24, 0);                     // target 1
    put(fx, c++, 30, 0, 20, 0, 1);           // standard deviation of column 1
    put(fx, c++, 40, 300 + 30, 0, 2, 1, 3);  // column math
    put(fx, c++, 41, 0, 0, 0, 0);            // column change
    put(fx, c++, 50, 0, 0, 0, 0, 20);        // summation
    put(fx, c++, 51, 0, 10, 0, 1);           // momentum
    put(fx, c++, 52, 0, 10, 0, 1);           // rate of change
    put(fx, c++, 53, 0, 10, 0, 1, 30);       // oscillator
    put(fx, c++, 100, 0);                    // on balance volume
    put(fx, c++, 101, 600 + 10);             // price volume trend, exponential 10
    put(fx, c++, 102, 0);
    put(fx, c++, 103, 0);
    put(fx, c++, 110, 0, 20);
    put(fx, c++, 120, 0, 14);
    put(fx, c++, 121, 0, 10, 0, 20);
    put(fx, c++, 140, 0, 14);
    put(fx, c++, 150, 0, 20, 0, 20);
    put(fx, c++, 151, 300 + 14, 14, 0, 14);
    put(fx, c++, 161, 0, 14);
}

inline constexpr int kStocks = 520;
inline constexpr int kColumns = 28;

// 520 stocks with the by-day table, made on first use, stock 1 selected.
inline EngineFixture& market() {
    static std::unique_ptr<EngineFixture> fx = [] {
        auto f = std::make_unique<EngineFixture>(kStocks, kColumns, 2);
        fill_market(*f, kStocks);
        by_day_table(*f);
        f->select(1);
        return f;
    }();
    return *fx;
}

}  // namespace zqt::bench
