#pragma once
// Truncating division by a fixed positive divisor (below 2^32), done as a multiply
// and a shift for dividends below 2^31 in magnitude (exact: the rounding error
// of the reciprocal stays below one for every such dividend), and as a plain
// division otherwise. Used where one divisor serves a whole row.
#include <cstdint>

namespace zqt {

class SmallDivisor {
public:
    explicit SmallDivisor(int64_t divisor) : divisor_(divisor) {
        int bits = 0;
        while ((int64_t(1) << bits) < divisor) ++bits;
        shift_ = 31 + bits;
        multiplier_ = ((uint64_t(1) << shift_) + uint64_t(divisor) - 1) / uint64_t(divisor);
    }

    int64_t divide(int64_t n) const {
        uint64_t magnitude = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
        if (magnitude >> 31) return n / divisor_;
        int64_t q = int64_t((magnitude * multiplier_) >> shift_);
        return n < 0 ? -q : q;
    }

private:
    int64_t divisor_;
    uint64_t multiplier_;
    int shift_;
};

}  // namespace zqt
