#pragma once
#include <cstdint>

namespace zqt {

inline constexpr int32_t NO_VALUE = 999999999;
// Where a minimum and a maximum over a column or a window start before any
// value is taken (the minimum's start is NO_VALUE itself).
inline constexpr int32_t kMinimumStart = 999999999;
inline constexpr int32_t kMaximumStart = -999999999;
inline constexpr int kRingDays = 520;    // slots of the day ring
inline constexpr int kYearDays = 260;    // trading days of one year
inline constexpr int kRowEntries = 523;  // 520 days + average, minimum, maximum
inline constexpr int16_t kNoStockLoaded = 22222;
inline constexpr int kNameField = 30;  // file-name table fields, blank padded

}  // namespace zqt
