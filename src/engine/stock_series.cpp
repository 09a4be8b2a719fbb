#include "engine/stock_series.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/day_access.h"
#include "engine/day_window.h"
#include "engine/priced_days.h"
#include "engine/small_divisor.h"
#include "store/calendar.h"
#include "store/constants.h"
#include "store/earnings.h"
#include "store/file_service.h"

namespace zqt {
namespace {

enum class Series { kPrice, kVolume, kPe };

// Price x 100 / trailing earnings, capped at 99.00; a stock without positive
// earnings shows the cap. A price fits 16-bit dollars, so price x 100 fits
// 32 bits; the quotient is taken in doubles, with no branch, so that the
// days go in vectors. Its truncation is the integer quotient: for |a| < 2^31
// and 1 <= b < 2^15 a quotient that is not whole lies at least 1 / b from
// the next whole number, far beyond the rounding of a double.
int32_t price_earnings_ratio(int32_t price, int32_t earnings) {
    const double quotient = double(price * 100) / double(earnings >= 1 ? earnings : 1);
    const int32_t ratio = int32_t(quotient);
    return earnings >= 1 && ratio < 9900 ? ratio : 9900;
}

// Trailing earnings of every day index. The days of one year follow each
// other in the ring, so each run of consecutive trading days takes one lookup.
void earnings_by_day(const Store& store, EngineState& engine, int16_t* eps) {
    const DayRuns runs = day_runs(store, engine);
    for (int r = 0; r < runs.count; ++r) {
        const int start = runs.start[r];
        const SlotDay day = runs.days[start];
        eps_for_days(store, day.year, day.day, runs.start[r + 1] - start, eps + start);
    }
}

enum class Kept : uint64_t { kPe, kEarnings };

// The key of a series kept with the stock: what it is and the parameters it reads.
uint64_t kept_key(Kept kind, const ColumnDef& col) {
    return uint64_t(kind) << 48 | uint64_t(uint16_t(col.p5)) << 32 | uint64_t(uint16_t(col.p6)) << 16 |
           uint16_t(col.p7);
}

template <Series series>
void daily_series(const Store& store, EngineState& engine, const ColumnDef& col, int32_t* row) {
    int16_t eps[kRingDays];
    if constexpr (series == Series::kPe) earnings_by_day(store, engine, eps);
    const DayQuotes& quotes = day_quotes(store, engine);
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t price = quotes.close[d];
        int32_t v;
        if constexpr (series == Series::kPrice) {
            v = price;
        } else if constexpr (series == Series::kVolume) {
            v = quotes.volume[d];
        } else {
            v = price_earnings_ratio(price, eps[d]);
        }
        row[d] = price == 0 ? NO_VALUE : v;
    }
    apply_day_window(row, col.p5, col.p6, col.p7);
}

// The price and volume series are read straight from the quotes by day,
// which the other columns of the stock share; the PE series, which needs
// the earnings of every day, is kept with the stock.
template <Series series>
void fill_daily_series(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    int32_t* row = engine.row(column);
    if constexpr (series == Series::kPe) {
        file_service(store, FileService::kEarningsFile);
        const int32_t* kept =
            kept_row(store, engine, kFromQuotes | kFromEarnings, kept_key(Kept::kPe, col),
                     [&](int32_t* values) { daily_series<series>(store, engine, col, values); });
        std::copy(kept, kept + kRingDays, row);
    } else {
        daily_series<series>(store, engine, col, row);
    }
}

// The target price of a record (which = 1 or 2) in hundredths.
int32_t target_price(const StockRecord& r, int which) {
    int16_t cents = r.info[kTargetCents];
    if (which == 1) return int32_t(r.info[kTargetPrice1]) * 100 + cents / 100;
    return int32_t(r.info[kTargetPrice2]) * 100 + cents % 100;
}

void set_target_price(StockRecord& r, int which, int32_t price) {
    int16_t& cents = r.info[kTargetCents];
    if (which == 1) {
        r.info[kTargetPrice1] = int16_t(price / 100);
        cents = int16_t((price % 100) * 100 + cents % 100);
    } else {
        r.info[kTargetPrice2] = int16_t(price / 100);
        cents = int16_t((cents / 100) * 100 + price % 100);
    }
}

void fill_target_price(Store& store, EngineState& engine, const ColumnDef& col, int column, int which) {
    StockRecord& r = *store.cache.current_record;
    const int32_t* close = day_quotes(store, engine).close;
    // A target not yet set takes the price of the first priced day.
    const int32_t* first = std::find_if(close, close + kRingDays, [](int32_t price) { return price != 0; });
    if (first != close + kRingDays && target_price(r, which) <= 0) set_target_price(r, which, *first);
    const int32_t target = target_price(r, which);
    int32_t* row = engine.row(column);
    int32_t* symbols = engine.symbol_row(column);
    for (int d = 0; d < kRingDays; ++d) {
        const int32_t v = close[d] == 0 ? NO_VALUE : target;
        row[d] = v;
        symbols[d] = v;
    }
    apply_day_window(row, col.p5, col.p6, col.p7);
}

}  // namespace

void compute_stock_price(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_daily_series<Series::kPrice>(store, engine, col, column);
}

void compute_stock_volume(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_daily_series<Series::kVolume>(store, engine, col, column);
}

void compute_truncated_stock_volume(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    // Truncation to four times the average is the driver's, after smoothing.
    fill_daily_series<Series::kVolume>(store, engine, col, column);
}

void compute_stock_pe(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_daily_series<Series::kPe>(store, engine, col, column);
}

namespace {

// The average of every window of span + 1 earnings: every entry is valued
// (earnings never reach NO_VALUE), so each window is whole and shares one
// divisor, as reduce_sliding would take it.
void earnings_averages(const int16_t* eps, int count, int span, int32_t* out) {
    const SmallDivisor by_width(int64_t(span) + 1);
    int64_t sum = 0;
    for (int i = 0; i < span; ++i) sum += eps[i];
    for (int k = 0; k < count; ++k) {
        sum += eps[k + span];
        out[k] = int32_t(by_width.divide(sum));
        sum -= eps[k];
    }
}

// A day's reduction depends only on its year and trading day, and the days
// of one year follow each other in the ring: each run of consecutive trading
// days reduces the earnings of trading days first + lo .. last + hi at once.
void earnings_series(const Store& store, EngineState& engine, int value_type, int lo, int hi,
                     int32_t* row) {
    const int span = hi - lo;
    const bool extreme = value_type == kMinimumValue || value_type == kMaximumValue;
    // The widest run is the whole ring.
    const std::size_t most = std::size_t(kRingDays) + std::size_t(span);
    int16_t eps_space[2 * kRingDays];
    int32_t earnings_space[2 * kRingDays];
    std::vector<int16_t> eps_heap;
    std::vector<int32_t> earnings_heap;
    int16_t* eps = eps_space;
    int32_t* earnings = earnings_space;
    if (most > std::size(eps_space)) {
        eps_heap.resize(most);
        eps = eps_heap.data();
        if (extreme) {
            earnings_heap.resize(most);
            earnings = earnings_heap.data();
        }
    }
    int firsts[kRingDays], lasts[kRingDays];
    if (extreme) {
        for (int t = 0; t < kRingDays; ++t) {
            firsts[t] = t;
            lasts[t] = t + span;
        }
    }
    const DayRuns runs = day_runs(store, engine);
    for (int r = 0; r < runs.count; ++r) {
        const int start = runs.start[r];
        const SlotDay day = runs.days[start];
        const int count = runs.start[r + 1] - start;
        const int length = count + span;
        eps_for_days(store, day.year, day.day + lo, length, eps);
        if (extreme) {
            std::copy(eps, eps + length, earnings);
            reduce_sliding(earnings, count, firsts, lasts, value_type, row + start);
        } else {
            earnings_averages(eps, count, span, row + start);
        }
    }
}

}  // namespace

void compute_stock_earnings(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    file_service(store, FileService::kEarningsFile);
    int lo = col.p6 - 260, hi = col.p7 - 260;
    if (lo > hi) std::swap(lo, hi);
    const int32_t* kept =
        kept_row(store, engine, kFromEarnings, kept_key(Kept::kEarnings, col),
                 [&](int32_t* row) { earnings_series(store, engine, col.p5, lo, hi, row); });
    std::copy(kept, kept + kRingDays, engine.row(column));
}

void compute_target_price_1(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_target_price(store, engine, col, column, 1);
}

void compute_target_price_2(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_target_price(store, engine, col, column, 2);
}

}  // namespace zqt
