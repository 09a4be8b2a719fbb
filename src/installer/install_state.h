#pragma once
// The installer's program-wide values. Answers are kept as the window
// system's result codes: only MBID_NO counts as No.
#include <cstdint>

#include "winsys/messages.h"

namespace zqt {

constexpr int16_t MBID_OK = 1;
constexpr int16_t MBID_YES = 6;
constexpr int16_t MBID_NO = 7;

enum TargetDrive : int16_t { DRIVE_C = 1, DRIVE_D = 2, DRIVE_E = 3 };
enum ColourChoice : int16_t { ORDINARY_DRIVER = 1, DRIVER_256_COLOURS = 2 };
enum DataType : int16_t { NATIVE_DATA = 1, TC2000_DATA = 2, METASTOCK_DATA = 3 };

struct InstallState {
    int16_t target_drive = DRIVE_C;
    int16_t colour_choice = ORDINARY_DRIVER;
    int16_t data_type = NATIVE_DATA;
    int16_t first_paint = 0;
    int16_t window_closed = 0;
    int16_t answer = 0;
    ws::Window frame = ws::NO_WINDOW;
    ws::Window client = ws::NO_WINDOW;
};

}  // namespace zqt
