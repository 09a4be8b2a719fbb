#pragma once
// Truncating division by a fixed positive divisor d (below 2^32), done as a
// multiply and a shift for dividends below 2^31 in magnitude, and as a plain
// division otherwise. Used where one divisor serves a whole row.
//
// With 2^b >= d, k = 31 + b and M = floor(2^k / d) + 1, n M / 2^k exceeds
// n / d by |n| (M d - 2^k) / (d 2^k), more than 0 and less than 1 / d for
// every 0 < |n| < 2^31: its floor is the quotient for n >= 0 and one below
// the truncated quotient for n < 0. No branch on the sign: a branch
// mispredicts on rows whose changes go up and down at random.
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

    int64_t divide(int64_t n) const {
        if (uint64_t(n) + 0x7FFFFFFF >= 0xFFFFFFFF) [[unlikely]] return n / divisor_;
        return ((n * multiplier_) >> shift_) + int64_t(uint64_t(n) >> 63);
    }

    // 2 n / d truncated, for |n| < 2^30 only: the doubling taken into the
    // shift keeps it off a chain of dependent steps.
    int64_t divide_doubled(int64_t n) const {
        return ((n * multiplier_) >> (shift_ - 1)) + int64_t(uint64_t(n) >> 63);
    }

private:
    int64_t divisor_;
    int64_t multiplier_;
    int shift_;
};

}  // namespace zqt
