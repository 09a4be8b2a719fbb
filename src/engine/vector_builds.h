#pragma once
// Column functions whose row loops gain from 256-bit vectors are built twice
// from one source: for plain x86-64 and for AVX2, the build chosen at run
// time by what the processor offers.
#include <span>

#include "engine/column_function.h"
#include "engine/vector_isa.h"

namespace zqt {

// `Body` compiled for AVX2, with everything it calls that its file defines
// inlined into it (and so compiled for AVX2 as well).
template <ColumnFunction Body>
__attribute__((target("avx2"), flatten)) void wide_build(Store& store, EngineState& engine,
                                                         const ColumnDef& col, int column) {
    Body(store, engine, col, column);
}

template <ColumnFunction Body>
void run_build(VectorIsa isa, Store& store, EngineState& engine, const ColumnDef& col, int column) {
    if (isa == VectorIsa::Plain) Body(store, engine, col, column);
    else wide_build<Body>(store, engine, col, column);
}

// A column function built twice: its public name, which runs the widest
// build, and run_build of its body.
struct TwiceBuilt {
    ColumnFunction function;
    void (*build)(VectorIsa isa, Store& store, EngineState& engine, const ColumnDef& col, int column);
};

// Runs `function` in the build for `isa` where `builds` lists it, else as it is.
inline void run_listed_build(std::span<const TwiceBuilt> builds, VectorIsa isa, ColumnFunction function,
                             Store& store, EngineState& engine, const ColumnDef& col, int column) {
    for (const TwiceBuilt& b : builds)
        if (b.function == function) return b.build(isa, store, engine, col, column);
    function(store, engine, col, column);
}

}  // namespace zqt
