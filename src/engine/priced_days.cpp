#include "engine/priced_days.h"

#include <algorithm>

#include "engine/day_access.h"

namespace zqt {

void collect_priced_days(const Store& store, PricedDays& days) {
    const StockRecord& record = *store.cache.current_record;
    days.count = 0;
    for (int d = 0; d < kRingDays; ++d) {
        int32_t close = record.close_cents(day_slot(store.calendar, d));
        if (close > 0) {
            days.position[d] = int16_t(days.count);
            days.day[days.count] = int16_t(d);
            days.price[days.count] = close;
            ++days.count;
        } else {
            days.position[d] = -1;
        }
    }
}

void walk_back_ranges(const PricedDays& days, int period, int32_t* high, int32_t* low) {
    // Queues of positions whose closes fall (for the high) or rise (for the low).
    int high_queue[kRingDays], low_queue[kRingDays];
    int high_head = 0, high_tail = 0, low_head = 0, low_tail = 0;
    for (int k = 0; k < days.count; ++k) {
        int32_t p = days.price[k];
        while (high_tail > high_head && days.price[high_queue[high_tail - 1]] <= p) --high_tail;
        high_queue[high_tail++] = k;
        while (low_tail > low_head && days.price[low_queue[low_tail - 1]] >= p) --low_tail;
        low_queue[low_tail++] = k;
        if (period > 0) {
            int oldest = k - period + 1;
            while (high_queue[high_head] < oldest) ++high_head;
            while (low_queue[low_head] < oldest) ++low_head;
        }
        high[k] = std::max(kWalkHighStart, days.price[high_queue[high_head]]);
        low[k] = std::min(kWalkLowStart, days.price[low_queue[low_head]]);
    }
}

}  // namespace zqt
