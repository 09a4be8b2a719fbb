#pragma once
// Program-wide state of the main window and the dispatcher. Every screen
// reads the metrics for its layout.
#include <cstdint>

#include "shell/screen_mode.h"

namespace zqt {

inline constexpr int16_t kShutdownStarted = 99;

// Start-up outcome: above kOutcomeFailedLimit the window must close.
inline constexpr int16_t kOutcomeNone = 0;
inline constexpr int16_t kOutcomeStarted = 1;
inline constexpr int16_t kOutcomeFailed = 8;
inline constexpr int16_t kOutcomeFailedLimit = 4;

struct ShellState {
    ScreenMode screen_mode = ScreenMode::START;
    int16_t shutdown_started = 0;
    int16_t startup_outcome = kOutcomeNone;
    // Shared by the table function menu and the system date screen: the saved
    // window size is restored at the first creation of either, never again.
    int16_t saved_size_restored = 0;

    // The client width, client height and frame height live in
    // Store::saved, because the parameter file keeps them.
    int32_t raw_client_width = 0;
    int32_t sized_width = 0;
    int32_t sized_height = 0;
    int32_t screen_width = 0;
    int32_t screen_height = 0;
    int32_t char_width = 0;
    int32_t line_height = 0;
    int32_t em_height = 0;
};

}  // namespace zqt
