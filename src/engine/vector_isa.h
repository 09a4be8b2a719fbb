#pragma once
// The widths of vector code a few hot loops are compiled for, each chosen at
// run time by what the processor offers; Plain runs on every x86-64.

namespace zqt {

enum class VectorIsa { Plain, Avx2, Avx512 };

VectorIsa widest_vector_isa();

}  // namespace zqt
