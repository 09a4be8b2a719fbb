#pragma once
// The message every screen shows when the data may not be changed.

namespace zqt {

inline constexpr const char* kDataModificationRefused = "Data Modification Not Available";

}  // namespace zqt
