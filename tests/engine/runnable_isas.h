#pragma once
// Every instruction set the processor has, for calling each build of the
// vector code directly.
#include <vector>

#include "engine/vector_isa.h"

namespace zqt::test {

inline std::vector<VectorIsa> runnable_isas() {
    std::vector<VectorIsa> isas{VectorIsa::Plain};
    if (widest_vector_isa() != VectorIsa::Plain) isas.push_back(VectorIsa::Avx2);
    if (widest_vector_isa() == VectorIsa::Avx512) isas.push_back(VectorIsa::Avx512);
    return isas;
}

}  // namespace zqt::test
