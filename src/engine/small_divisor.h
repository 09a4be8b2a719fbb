#pragma once
// Truncating division by a fixed positive divisor d (below 2^32), done as a
// multiply and a shift for dividends below 2^31 in magnitude, and as a plain
// division otherwise. Used where one divisor serves a whole row.
//
// With 2^b >= d, k = 31 + b and M = floor(2^k / d) + 1, n M / 2^k exceeds
// n / d by |n| (M d - 2^k) / (d 2^k), more than 0 and less than 1 / d for
// every 0 < |n| < 2^31: its floor is the quotient for n >= 0 and one below
// the truncated quotient for n < 0.
#include <cstdint>

namespace zqt {

class SmallDivisor {
public:
    explicit SmallDivisor(int64_t divisor) : divisor_(divisor) {
        int bits = 0;
        while ((int64_t(1) << bits) < divisor) ++bits;
        shift_ = 31 + bits;
        multiplier_ = int64_t((uint64_t(1) << shift_) / uint64_t(divisor) + 1);
    }

    // The sign by a branch: rows of sums and totals keep one sign for long
    // runs, and the branch is then cheaper than a mask.
    int64_t divide(int64_t n) const {
        const uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
        if (magnitude >> 31) [[unlikely]] return n / divisor_;
        const int64_t q = int64_t((magnitude * uint64_t(multiplier_)) >> shift_);
        return n < 0 ? -q : q;
    }

    // 2 n / d truncated, for |n| < 2^30 only: the sign by mask (for changes
    // that go up and down at random), the doubling taken into the shift, so
    // that neither lies on a chain of dependent steps.
    int64_t divide_doubled(int64_t n) const {
        return ((n * multiplier_) >> (shift_ - 1)) + int64_t(uint64_t(n) >> 63);
    }

    // For vector code: |n| / d = (|n| multiplier) >> shift for |n| < 2^31,
    // with a multiplier below 2^32.
    uint32_t multiplier() const { return uint32_t(multiplier_); }
    int shift() const { return shift_; }

private:
    int64_t divisor_;
    int64_t multiplier_;
    int shift_;
};

}  // namespace zqt
