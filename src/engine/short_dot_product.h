#pragma once
// Dot products of 16-bit vectors whose products and total fit 32 bits, as
// multiply-adds of pairs, in the vectors of one instruction set.
#include <cstdint>

#include "engine/vector_isa.h"

namespace zqt {

// Reads a and b up to size rounded up to kShortDotPadding: the caller pads
// both (a with zeros).
using ShortDotProduct = int32_t (*)(const int16_t* a, const int16_t* b, int size);
inline constexpr int kShortDotPadding = 32;

// The processor must have isa.
ShortDotProduct short_dot_product(VectorIsa isa);
// The quickest the processor has for vectors of `size`.
ShortDotProduct fastest_short_dot_product(int size);

}  // namespace zqt
