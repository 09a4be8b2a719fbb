#pragma once
// The integer square root taken by bisection: lo = 0, hi = S; mid = (lo + hi)
// / 2 until hi - lo <= 2 or mid = 0, taking hi = mid when S / mid < mid and lo
// = mid otherwise; the root is the last mid. Within two units of the exact
// root, and found here without the walk's divisions.
#include <cstdint>

#include "engine/vector_isa.h"

namespace zqt {

// Roots of count sums, each below 2^63, in the widest vectors the processor has.
void bisection_roots(const uint64_t* sums, uint64_t* roots, int count);
// The same in the vectors of one instruction set (which the processor must have).
void bisection_roots(VectorIsa isa, const uint64_t* sums, uint64_t* roots, int count);

}  // namespace zqt
