#pragma once
// How the column arithmetic functions resolve the column numbers stored in
// their parameters, and how a wide intermediate becomes a row entry.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/engine_state.h"
#include "store/constants.h"
#include "store/store.h"

namespace zqt {

// Columns of the current table that the rows of ColumnValues hold.
inline int table_columns(const Store& store, const EngineState& engine) {
    return std::clamp<int>(store.settings.columns_per_table, 1, std::max(1, engine.rows - 3));
}

// A source counted from 1; anything outside the table means the first column.
inline int source_from_one(int number, int columns) {
    return number >= 1 && number <= columns ? number - 1 : 0;
}

// A source counted from 0, clamped into the table.
inline int source_from_zero(int number, int columns) { return std::clamp(number, 0, columns - 1); }

// A COLUMN MATH operand counted from 1; -1 when it reads as 0 on every entry.
inline int operand_column(int number, int columns) {
    return number >= 1 && number <= columns ? number - 1 : -1;
}

// A result computed wider than 32 bits: kept when it fits, else no value.
inline int32_t fit_value(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return NO_VALUE;
    return int32_t(v);
}

}  // namespace zqt
