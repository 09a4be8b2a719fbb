#pragma once
// Program-wide state of the main window and the dispatcher. Every screen
// reads the metrics for its layout.
#include <cstdint>

#include "shell/screen_mode.h"
#include "winsys/messages.h"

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
    // Set once the start-up has read the parameter file: a run that never
    // read it (a missing start list, say) must not write the defaults over
    // the user's files at shutdown.
    int16_t parameters_loaded = 0;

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

    ws::Window frame = ws::NO_WINDOW;
    ws::Window client = ws::NO_WINDOW;
};

}  // namespace zqt
