#include "engine/day_window.h"

#include <algorithm>
#include <vector>

#include "store/constants.h"

namespace zqt {

void reduce_sliding(const int32_t* values, int count, const int* firsts, const int* lasts, int value_type,
                    int32_t* out) {
    if (count <= 0) return;
    int length = lasts[count - 1] + 1;
    if (value_type != kMinimumValue && value_type != kMaximumValue) {
        // Prefix sums of the valued entries and of their number.
        std::vector<int64_t> sum(std::size_t(length) + 1, 0);
        std::vector<int32_t> taken(std::size_t(length) + 1, 0);
        for (int i = 0; i < length; ++i) {
            bool valued = values[i] != NO_VALUE;
            sum[i + 1] = sum[i] + (valued ? values[i] : 0);
            taken[i + 1] = taken[i] + (valued ? 1 : 0);
        }
        for (int d = 0; d < count; ++d) {
            int a = firsts[d], b = lasts[d];
            int32_t k = b >= a ? taken[b + 1] - taken[a] : 0;
            out[d] = k > 0 ? int32_t((sum[b + 1] - sum[a]) / k) : NO_VALUE;
        }
        return;
    }
    // A monotonic queue of candidate indices: the front is the window's extreme.
    const bool want_max = value_type == kMaximumValue;
    std::vector<int> queue(static_cast<std::size_t>(length));
    int head = 0, tail = 0;
    int next = 0;   // next index to enter the queue
    for (int d = 0; d < count; ++d) {
        int a = firsts[d], b = lasts[d];
        for (; next <= b; ++next) {
            int32_t v = values[next];
            if (v == NO_VALUE) continue;
            while (tail > head && (want_max ? values[queue[tail - 1]] <= v : values[queue[tail - 1]] >= v)) --tail;
            queue[tail++] = next;
        }
        while (tail > head && queue[head] < a) ++head;
        if (tail > head && b >= a) out[d] = values[queue[head]];
        else out[d] = want_max ? -999999999 : 999999999;
    }
}

void apply_day_window(int32_t* row, int value_type, int stored_start, int stored_end) {
    if (stored_start == 260 && stored_end == 260) return;
    int lo = stored_start - 260, hi = stored_end - 260;
    if (lo > hi) std::swap(lo, hi);
    int firsts[kRingDays], lasts[kRingDays];
    for (int d = 0; d < kRingDays; ++d) {
        firsts[d] = std::clamp(d + lo, 0, kRingDays - 1);
        lasts[d] = std::clamp(d + hi, 0, kRingDays - 1);
    }
    int32_t result[kRingDays];
    reduce_sliding(row, kRingDays, firsts, lasts, value_type, result);
    for (int d = 0; d < kRingDays; ++d)
        if (row[d] != NO_VALUE) row[d] = result[d];
}

}  // namespace zqt
