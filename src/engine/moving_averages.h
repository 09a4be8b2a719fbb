#pragma once
// The three moving averages the driver applies to a column row, in place on
// entries 0..519, with time N >= 2. Entries holding NO_VALUE are skipped and
// stay NO_VALUE.
#include <cstdint>

namespace zqt {

enum class MovingAverageType : int { kSimple = 0, kWeighted = 1, kExponential = 2 };

// Each valued entry becomes the average of itself and the N - 1 valued entries
// before it; the oldest N - 1 valued entries take the shorter runs available,
// except in entries 0..49, which lose them to NO_VALUE.
void simple_moving_average(int32_t* row, int n);
// The same without vectors: what simple_moving_average does on processors
// without the wide ones and on rows whose runs may sum past 32 bits.
void simple_moving_average_plain(int32_t* row, int n);
// Weights N for the newest valued entry down to 1; entry 0 never takes part.
void weighted_moving_average(int32_t* row, int n);
// The same without vectors, as simple_moving_average_plain is to the simple one.
void weighted_moving_average_plain(int32_t* row, int n);
// p + 2 (x - p) / (N + 1) over the previous (already smoothed) valued entry.
void exponential_moving_average(int32_t* row, int n);

// Type 1 weighted, 2 exponential, anything else simple.
void apply_moving_average(int32_t* row, int type, int n);

}  // namespace zqt
