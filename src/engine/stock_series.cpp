#include "engine/stock_series.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/day_access.h"
#include "engine/day_window.h"
#include "store/calendar.h"
#include "store/constants.h"
#include "store/earnings.h"
#include "store/file_service.h"

namespace zqt {
namespace {

enum class Series { kPrice, kVolume, kPe };

// Price x 100 / trailing earnings, capped at 99.00; a stock without positive
// earnings shows the cap.
int32_t price_earnings_ratio(int32_t price, int32_t earnings) {
    // A price fits 16-bit dollars, so price x 100 fits 32 bits.
    int32_t ratio = earnings >= 1 ? price * 100 / earnings : NO_VALUE;
    return ratio > 9900 ? 9900 : ratio;
}

template <Series series>
void fill_daily_series(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    if constexpr (series == Series::kPe) file_service(store, FileService::kEarningsFile);
    const StockRecord& r = *store.cache.current_record;
    const Calendar& cal = store.calendar;
    int32_t* row = engine.row(column);
    // Day index d is slot latest_slot + 1 + d, wrapping once past slot 519.
    const int first_slot = day_slot(cal, 0);
    const int wrap = kRingDays - first_slot;
    for (int d = 0; d < kRingDays; ++d) {
        int slot = d < wrap ? first_slot + d : d - wrap;
        int32_t price = r.close_cents(slot);
        int32_t v;
        if (price == 0) {
            v = NO_VALUE;
        } else if constexpr (series == Series::kPrice) {
            v = price;
        } else if constexpr (series == Series::kVolume) {
            v = r.volume(slot);
        } else {
            SlotDay day = slot_year_day(cal, slot);
            v = price_earnings_ratio(price, eps_for_day(store, day.year, day.day));
        }
        row[d] = v;
    }
    apply_day_window(row, col.p5, col.p6, col.p7);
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
    const Calendar& cal = store.calendar;
    int32_t* row = engine.row(column);
    int32_t* symbols = engine.symbol_row(column);
    bool checked = false;
    for (int d = 0; d < kRingDays; ++d) {
        int32_t price = r.close_cents(day_slot(cal, d));
        if (price == 0) {
            row[d] = NO_VALUE;
        } else {
            // A target not yet set takes the price of the first priced day.
            if (!checked) {
                checked = true;
                if (target_price(r, which) <= 0) set_target_price(r, which, price);
            }
            row[d] = target_price(r, which);
        }
        symbols[d] = row[d];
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

void compute_stock_earnings(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    file_service(store, FileService::kEarningsFile);
    int lo = col.p6 - 260, hi = col.p7 - 260;
    if (lo > hi) std::swap(lo, hi);
    const Calendar& cal = store.calendar;
    int32_t* row = engine.row(column);

    // The reduction depends only on the slot's year and trading day: reduce
    // each year's earnings once, over trading days lo .. 259 + hi.
    const int span = hi - lo;
    std::array<int, 100> year_of_table;
    year_of_table.fill(-1);
    std::vector<std::vector<int32_t>> reduced;
    std::vector<int32_t> earnings(std::size_t(kYearDays + span));
    std::vector<int> firsts(kYearDays), lasts(kYearDays);
    for (int t = 0; t < kYearDays; ++t) {
        firsts[t] = t;
        lasts[t] = t + span;
    }
    for (int d = 0; d < kRingDays; ++d) {
        SlotDay day = slot_year_day(cal, day_slot(cal, d));
        int year = ((day.year % 100) + 100) % 100;
        int& table = year_of_table[year];
        if (table < 0) {
            for (int k = 0; k < kYearDays + span; ++k) earnings[k] = eps_for_day(store, day.year, lo + k);
            reduced.emplace_back(kYearDays);
            reduce_sliding(earnings.data(), kYearDays, firsts.data(), lasts.data(), col.p5, reduced.back().data());
            table = int(reduced.size()) - 1;
        }
        row[d] = reduced[table][day.day];
    }
}

void compute_target_price_1(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_target_price(store, engine, col, column, 1);
}

void compute_target_price_2(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    fill_target_price(store, engine, col, column, 2);
}

}  // namespace zqt
