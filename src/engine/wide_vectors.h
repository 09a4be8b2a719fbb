#pragma once
// Whether the processor runs the 256-bit integer vector paths (AVX2). Builds
// target plain x86-64; the few loops that gain from wider vectors are built
// twice and choose here at run time.

namespace zqt {

inline bool wide_vectors_supported() { return __builtin_cpu_supports("avx2"); }

}  // namespace zqt
