#include "engine/day_window.h"

#include <algorithm>
#include <vector>

#include "engine/small_divisor.h"
#include "store/constants.h"

namespace zqt {
namespace {

// Working space of a few rows of days on the stack; longer series (earnings
// over wide windows) take it from the heap.
template <typename T, int kRows>
class Scratch {
public:
    explicit Scratch(int length) : data_(stack_) {
        if (std::size_t(kRows) * std::size_t(length) > std::size(stack_)) {
            heap_.resize(std::size_t(kRows) * std::size_t(length));
            data_ = heap_.data();
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T* row(int length, int r) { return data_ + std::size_t(r) * std::size_t(length); }

private:
    T stack_[kRows * kRowEntries];
    std::vector<T> heap_;
    T* data_;
};

// Averages of the valued entries over windows: prefix sums of the valued
// entries and of their number. Windows of `full` entries all valued share one
// divisor.
class WindowAverages {
public:
    WindowAverages(const int32_t* values, int length, int full)
        : space_(length + 1), taken_(length + 1), full_(full), by_full_(full) {
        sums_ = space_.row(length + 1, 0);
        int32_t* __restrict counts = taken_.row(length + 1, 0);
        int64_t* __restrict sums = sums_;
        int64_t sum = 0;
        int32_t k = 0;
        sums[0] = 0;
        counts[0] = 0;
        for (int i = 0; i < length; ++i) {
            const bool valued = values[i] != NO_VALUE;
            sum += valued ? values[i] : 0;
            k += valued;
            sums[i + 1] = sum;
            counts[i + 1] = k;
        }
        counts_ = counts;
    }

    // Over entries a .. b; b < a is an empty window.
    int32_t operator()(int a, int b) const {
        if (b < a) return NO_VALUE;
        const int32_t k = counts_[b + 1] - counts_[a];
        const int64_t sum = sums_[b + 1] - sums_[a];
        if (k == 0) return NO_VALUE;
        return k == full_ ? int32_t(by_full_.divide(sum)) : int32_t(sum / k);
    }

private:
    Scratch<int64_t, 1> space_;
    Scratch<int32_t, 1> taken_;
    int64_t* sums_;
    const int32_t* counts_;
    int full_;
    SmallDivisor by_full_;
};

// Over the windows [d + lo, d + hi] clamped to 0 .. length - 1: the
// positions whose windows lie whole inside, and those cut at either end.
struct UniformWindows {
    int lo, hi, last;
    int inner_first, inner_last, cut_first;
    UniformWindows(int length, int count, int lo_, int hi_) : lo(lo_), hi(hi_), last(length - 1) {
        inner_first = std::min(count, std::max(0, -lo));
        inner_last = std::min(count - 1, last - hi);
        cut_first = std::max(inner_last + 1, inner_first);
    }
};

void average_uniform(const int32_t* values, int length, int count, int lo, int hi, int32_t* out) {
    const UniformWindows w(length, count, lo, hi);
    const WindowAverages average(values, length, hi - lo + 1);
    for (int d = 0; d < w.inner_first; ++d) out[d] = average(0, std::clamp(d + hi, 0, w.last));
    for (int d = w.inner_first; d <= w.inner_last; ++d) out[d] = average(d + lo, d + hi);
    for (int d = w.cut_first; d < count; ++d) out[d] = average(std::clamp(d + lo, 0, w.last), w.last);
}

// Minimum or maximum over the windows [d + lo, d + hi] clamped to
// 0 .. length - 1, without a branch on the data: the extreme of a window is
// that of a starting value and all its entries, so each entry is first
// brought to the starting value's side, NO_VALUE to the starting value (for
// the minimum it is one). Blocks of the window's width
// W: each entry keeps the extreme of its block up to it (ahead) and from it
// to the block's end (behind); a whole window spans at most two blocks,
// the behind of its first entry and the ahead of its last. Windows cut at
// the start lie in the first block; windows cut at the end take the
// extremes from each entry to the last.
template <bool kMaximum>
void extreme_windows(const int32_t* values, int length, int count, int lo, int hi, int32_t* out) {
    auto pick = [](int32_t a, int32_t b) { return kMaximum ? std::max(a, b) : std::min(a, b); };
    const UniformWindows w(length, count, lo, hi);
    const int width = hi - lo + 1;
    const int last = w.last;
    Scratch<int32_t, 3> scratch(length);
    int32_t* __restrict x = scratch.row(length, 0);
    int32_t* __restrict ahead = scratch.row(length, 1);
    int32_t* __restrict behind = scratch.row(length, 2);
    for (int i = 0; i < length; ++i) {
        const int32_t v = values[i];
        x[i] = kMaximum ? (v == NO_VALUE ? kMaximumStart : std::max(v, kMaximumStart))
                        : std::min(v, kMinimumStart);
    }
    for (int start = 0; start < length; start += width) {
        const int end = std::min(start + width, length);
        int32_t run = x[start];
        for (int i = start; i < end; ++i) ahead[i] = run = pick(run, x[i]);
        run = x[end - 1];
        for (int i = end - 1; i >= start; --i) behind[i] = run = pick(run, x[i]);
    }
    for (int d = 0; d < w.inner_first; ++d) out[d] = ahead[std::clamp(d + hi, 0, last)];
    for (int d = w.inner_first; d <= w.inner_last; ++d) out[d] = pick(behind[d + lo], ahead[d + hi]);
    if (w.cut_first < count) {
        // Extremes from each entry to the last, over the entries such windows start at.
        const int from = std::clamp(w.cut_first + lo, 0, last);
        int32_t run = x[last];
        for (int i = last; i >= from; --i) behind[i] = run = pick(run, x[i]);
        for (int d = w.cut_first; d < count; ++d) out[d] = behind[std::clamp(d + lo, 0, last)];
    }
}

// The windows [d + lo, d + hi] (lo <= hi) clamped to 0 .. length - 1, for d
// in 0 .. count - 1.
void reduce_uniform(const int32_t* values, int length, int count, int lo, int hi, int value_type,
                    int32_t* out) {
    if (value_type == kMaximumValue) extreme_windows<true>(values, length, count, lo, hi, out);
    else if (value_type == kMinimumValue) extreme_windows<false>(values, length, count, lo, hi, out);
    else average_uniform(values, length, count, lo, hi, out);
}

}  // namespace

void reduce_sliding(const int32_t* values, int count, const int* firsts, const int* lasts, int value_type,
                    int32_t* out) {
    if (count <= 0) return;
    const int length = lasts[count - 1] + 1;
    if (value_type != kMinimumValue && value_type != kMaximumValue) {
        int full = 1;
        for (int d = 0; d < count; ++d) full = std::max(full, lasts[d] - firsts[d] + 1);
        const WindowAverages average(values, length, full);
        for (int d = 0; d < count; ++d) out[d] = average(firsts[d], lasts[d]);
        return;
    }
    // Windows that all span the same days in step take the branch-free path.
    const int lo = firsts[0], hi = lasts[0];
    bool uniform = lo <= hi;
    for (int d = 0; d < count; ++d) uniform &= firsts[d] == lo + d && lasts[d] == hi + d;
    if (uniform) return reduce_uniform(values, length, count, lo, hi, value_type, out);
    // Otherwise a monotonic queue of candidate indices: the front is the window's extreme.
    const bool want_max = value_type == kMaximumValue;
    Scratch<int32_t, 1> space(length);
    int32_t* queue = space.row(length, 0);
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
        // The extremes start from their starting values, as in the branch-free path.
        if (tail > head && b >= a)
            out[d] = want_max ? std::max(values[queue[head]], kMaximumStart)
                              : std::min(values[queue[head]], kMinimumStart);
        else out[d] = want_max ? kMaximumStart : kMinimumStart;
    }
}

void apply_day_window(int32_t* row, int value_type, int stored_start, int stored_end) {
    if (stored_start == 260 && stored_end == 260) return;
    int lo = stored_start - 260, hi = stored_end - 260;
    if (lo > hi) std::swap(lo, hi);
    int32_t result[kRingDays];
    reduce_uniform(row, kRingDays, kRingDays, lo, hi, value_type, result);
    for (int d = 0; d < kRingDays; ++d) row[d] = row[d] != NO_VALUE ? result[d] : NO_VALUE;
}

}  // namespace zqt
