#pragma once
// Which of the screens owns the client window. Any value may be stored: a
// value without a screen routes nothing.
#include <cstdint>

namespace zqt {

enum class ScreenMode : int16_t {
    START = 0,
    TABLE_MENU = 1,
    COLUMN_EDITOR = 2,
    CHART = 3,
    SYSTEM_DATE = 4,
    TABLE_LISTING = 5,
    HISTORICAL_DATA = 6,
    DAILY_DATA = 7,
    EARNINGS = 8,
    AUTOMATED_UPDATE = 9,
    EXITING = 99,
};

}  // namespace zqt
