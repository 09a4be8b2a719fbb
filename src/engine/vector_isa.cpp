/*
 * Asks the processor for its widest usable vector build, trying AVX-512 (all four parts needed)
 * before AVX2; other architectures get Plain.
 */
#include "engine/vector_isa.h"

namespace zqt {

VectorIsa widest_vector_isa() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512cd"))
        return VectorIsa::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorIsa::Avx2;
#endif
    return VectorIsa::Plain;
}

}  // namespace zqt
