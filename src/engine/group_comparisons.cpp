// The four comparisons across the current group (codes 180 to 183): one value
// per stock, comparing window 2 of a series with window 1.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/stock_series.h"
#include "store/calendar.h"
#include "store/constants.h"
#include "store/earnings.h"
#include "store/file_service.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

// Selects how window_value reads a slot; kEarnings and kPe also make compare_group request the
// earnings file for each stock.
enum class Compared { kPrice, kVolume, kEarnings, kPe };

// A window as counts of days back from the latest day, far >= near.
struct BackWindow {
    // May be negative: stored days above 260 lie past the latest slot.
    int far;
    int near;
    int value_type;
    bool operator==(const BackWindow&) const = default;
};

// Stored days are clamped to 1..520 and counted back from 260, in either order: 241 and 260 give
// far 19 and near 0, twenty slots ending at the latest one.
BackWindow back_window(int16_t stored_a, int16_t stored_b, int16_t value_type) {
    int a = 260 - std::clamp<int>(stored_a, 1, 520);
    int b = 260 - std::clamp<int>(stored_b, 1, 520);
    return {std::max(a, b), std::min(a, b), value_type};
}

// The remainder keeps the sign of a negative slot, so one ring length is added: with 520 slots,
// -14 becomes 506.
int wrap_slot(int slot) {
    slot %= kRingDays;
    return slot < 0 ? slot + kRingDays : slot;
}

// The window's reduction for the current record, or NO_VALUE when no slot counts.
int32_t window_value(const Store& store, Compared series, const BackWindow& w) {
    const StockRecord& r = *store.cache.current_record;
    const Calendar& cal = store.calendar;
    int32_t minimum = kMinimumStart;
    int32_t maximum = 0;
    int64_t sum = 0;
    int count = 0;
    for (int back = w.far; back >= w.near; --back) {
        int slot = wrap_slot(cal.latest_slot - back);
        int32_t v;
        if (series == Compared::kEarnings) {
            SlotDay day = slot_year_day(cal, slot);
            v = eps_for_day(store, day.year, day.day);
        } else {
            // A skipped slot stays out of the count too, so it does not pull the average down.
            if (r.price_dollars[slot] == 0) continue;
            if (series == Compared::kPrice) {
                v = r.close_cents(slot);
            } else if (series == Compared::kVolume) {
                v = r.volume(slot);
            } else {
                if (r.price_dollars[slot] < 0) continue;
                SlotDay day = slot_year_day(cal, slot);
                int32_t e = eps_for_day(store, day.year, day.day);
                // This also keeps the division below from a zero divisor.
                if (e <= 0) continue;
                // The ratio is in hundredths: a close of 4500 with earnings of 300 gives 1500, or
                // 15.00. Ratios above 9999 are left out of the window rather than capped.
                int64_t ratio = int64_t(r.close_cents(slot)) * 100 / e;
                if (ratio > 9999) continue;
                v = int32_t(ratio);
            }
            if (v == NO_VALUE) continue;
        }
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
        sum += v;
        ++count;
    }
    if (count == 0) return NO_VALUE;
    if (w.value_type == 0) return minimum;
    if (w.value_type == 1) return maximum;
    return int32_t(sum / count);
}

// Window 1 is the base, and the result is a change in hundredths of a percent: a = 5000 and b =
// 5500 give 1000, or 10.00. Windows equal in both ends and value type return the plain value
// instead. The two-step scaling truncates earlier: b = 123456 over a = 7000 gives 166300, not
// 166365.
int32_t compare_windows(Compared series, const BackWindow& w1, int32_t a, const BackWindow& w2, int32_t b) {
    if (a == NO_VALUE || b == NO_VALUE) return NO_VALUE;
    int64_t r;
    if (w1 == w2) {
        r = a;
    } else {
        if (a == 0) return NO_VALUE;
        // Large window-2 values of prices and volumes are scaled in two steps.
        if (series != Compared::kEarnings && b > 99999) r = (int64_t(b) * 100 / a) * 100 - 10000;
        else r = int64_t(b) * 10000 / a - 10000;
    }
    // This limit holds for the plain value of equal windows as well.
    if (r > 999999) return NO_VALUE;
    return int32_t(std::max<int64_t>(r, std::numeric_limits<int32_t>::min()));
}

// Fills one entry per stock of the group, so the row is indexed by place in the group, not by day.
void compare_group(Store& store, EngineState& engine, const ColumnDef& col, int column, Compared series) {
    const BackWindow w1 = back_window(col.p6, col.p7, col.p5);
    const BackWindow w2 = back_window(col.p3, col.p4, col.p2);

    StockCache& cache = store.cache;
    const int group_size = store.settings.group_size;
    int last = cache.stock_count - engine.group_start;
    if (last >= group_size) last = group_size - 1;
    // The row holds one entry per ring day, which bounds the group as well.
    last = std::min(last, kRingDays - 1);

    int32_t* row = engine.row(column);
    int32_t* symbols = engine.symbol_row(column);
    // Entries after last keep their contents.
    for (int i = 0; i <= last; ++i) row[i] = symbols[i] = NO_VALUE;

    // The loop changes the selection, so the stock in use is remembered and selected again at the
    // end.
    const int16_t in_use = cache.work_stock;
    const bool needs_earnings = series == Compared::kEarnings || series == Compared::kPe;
    for (int i = 0; i <= last; ++i) {
        select_stock(store, int16_t(engine.group_start + i + 1));
        // Comes after the selection and before window_value, which reads the earnings of the
        // current stock.
        if (needs_earnings) file_service(store, FileService::kEarningsFile);
        int32_t a = window_value(store, series, w1);
        int32_t b = window_value(store, series, w2);
        row[i] = symbols[i] = compare_windows(series, w1, a, w2, b);
    }
    select_stock(store, in_use);
}

}  // namespace

void compute_price_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compare_group(store, engine, col, column, Compared::kPrice);
}

void compute_volume_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compare_group(store, engine, col, column, Compared::kVolume);
}

void compute_earnings_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compare_group(store, engine, col, column, Compared::kEarnings);
}

// The ratio is formed for each day and then reduced over the window, not taken from averaged
// prices and earnings.
void compute_pe_comparison(Store& store, EngineState& engine, const ColumnDef& col, int column) {
    compare_group(store, engine, col, column, Compared::kPe);
}

}  // namespace zqt
