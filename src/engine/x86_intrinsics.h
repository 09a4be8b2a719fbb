#pragma once
// The x86 vector intrinsics, where there are any.
#if defined(__x86_64__) || defined(__i386__)
// The compiler's own headers fill unused lanes from self-initialised values
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
// What the 512-bit paths ask of the processor (checked by widest_vector_isa).
#define ZQT_AVX512 "avx512f,avx512bw,avx512dq,avx512cd"
#endif
