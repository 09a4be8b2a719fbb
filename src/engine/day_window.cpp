#include "engine/day_window.h"

#include <algorithm>
#include <vector>

#include "engine/small_divisor.h"
#include "store/constants.h"

namespace zqt {

void reduce_sliding(const int32_t* values, int count, const int* firsts, const int* lasts, int value_type,
                    int32_t* out) {
    if (count <= 0) return;
    const int length = lasts[count - 1] + 1;
    // Working space on the stack for a row of days; longer series (earnings
    // over wide windows) take it from the heap.
    std::vector<int64_t> heap;
    int64_t stack[kRowEntries];
    int64_t* work = stack;
    if (length + 1 > kRowEntries) {
        heap.resize(std::size_t(length) + 1);
        work = heap.data();
    }
    if (value_type != kMinimumValue && value_type != kMaximumValue) {
        // Prefix sums of the valued entries and of their number.
        std::vector<int32_t> heap_taken;
        int32_t stack_taken[kRowEntries];
        int32_t* taken = stack_taken;
        if (length + 1 > kRowEntries) {
            heap_taken.resize(std::size_t(length) + 1);
            taken = heap_taken.data();
        }
        work[0] = 0;
        taken[0] = 0;
        for (int i = 0; i < length; ++i) {
            bool valued = values[i] != NO_VALUE;
            work[i + 1] = work[i] + (valued ? values[i] : 0);
            taken[i + 1] = taken[i] + (valued ? 1 : 0);
        }
        // Windows of the widest span full of values share one divisor.
        int full = 1;
        for (int d = 0; d < count; ++d) full = std::max(full, lasts[d] - firsts[d] + 1);
        const SmallDivisor by_full(full);
        for (int d = 0; d < count; ++d) {
            int a = firsts[d], b = lasts[d];
            int32_t k = b >= a ? taken[b + 1] - taken[a] : 0;
            int64_t sum = work[b + 1] - work[a];
            if (k == 0) out[d] = NO_VALUE;
            else if (k == full) out[d] = int32_t(by_full.divide(sum));
            else out[d] = int32_t(sum / k);
        }
        return;
    }
    // A monotonic queue of candidate indices: the front is the window's extreme.
    const bool want_max = value_type == kMaximumValue;
    int64_t* queue = work;
    int head = 0, tail = 0;
    int next = 0;  // next index to enter the queue
    for (int d = 0; d < count; ++d) {
        int a = firsts[d], b = lasts[d];
        for (; next <= b; ++next) {
            int32_t v = values[next];
            if (v == NO_VALUE) continue;
            while (tail > head && (want_max ? values[queue[tail - 1]] <= v : values[queue[tail - 1]] >= v))
                --tail;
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
