#pragma once
// The automated update screen (screen mode 9): runs the update chosen on the
// system date screen (daily quotes, historical quotes or a holiday, read
// from the capture log of the communications program) or writes the daily
// communications script, and shows its progress as scrolling message lines
// above a panel of four counters.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "maintenance/update/update_run.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kUpdateExitCommand = 191;
inline constexpr int16_t kUpdateMenuId = 2;
inline constexpr uint16_t kUpdateTimerId = 1;
inline constexpr uint32_t kUpdateTimerMs = 100;
// A paced run handles capture lines for this long in each step (the first
// paint, a timer tick), at least one line.
inline constexpr std::chrono::milliseconds kUpdateStepWork{20};

enum UpdateRunState : int16_t {
    kRunIdle = 0,
    kRunWaiting = 1,   // waiting for the next timer tick
    kRunResized = 3,   // the window was resized while waiting
    kRunFinished = 9,  // back to idle at the next tick
};

// Where and how the message lines and the counters are drawn.
struct UpdateDisplay {
    int32_t width = 0;  // client width and height in device units
    int32_t height = 0;
    int32_t box_width = 0;  // the Courier character box (16.16)
    int32_t box_height = 0;
    int32_t cw = 0;           // average character width
    int32_t em = 0;           // em height
    int32_t line_height = 0;  // maximum baseline extent
    int16_t lines = 1;
    int16_t display_line = 1;
    int32_t last_line_y = 0;  // baseline of the message line just written
    // The last text of each counter field, drawn again after a resize.
    std::array<std::string, 4> counter_text;
};

struct AutomatedUpdateState {
    int16_t run_state = kRunIdle;
    bool run_started = false;  // the run starts at the first paint of a visit
    UpdateDisplay display;
    UpdateRunData run;
    // What measures a step's work; tests set a clock of their own.
    std::function<std::chrono::steady_clock::time_point()> clock = [] {
        return std::chrono::steady_clock::now();
    };
};

int16_t automated_update_screen(Program& program, AutomatedUpdateState& state, ws::Window client,
                                ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc automated_update_screen_proc(
    std::shared_ptr<AutomatedUpdateState> state = std::make_shared<AutomatedUpdateState>());

}  // namespace zqt
