#pragma once
// The system date update screen (screen mode 4): shows the latest trading
// day, steps it one trading day forward or back, and is where an automated
// update is chosen.
#include <cstdint>
#include <memory>

#include "shell/program.h"

namespace zqt {

enum SystemDateCommand : int16_t {
    kDateContinue = 120,
    kDateIncrease = 121,
    kDateDecrease = 122,
    kDateUpdate = 123,  // "UPDATE" with native data, "FILE INPUT" with foreign data
};
inline constexpr int kDateButtonCount = 4;

// What the screen keeps while the program runs.
struct SystemDateState {
    int16_t focus_index = 0;  // the button with the keyboard focus, 0..3
    int16_t buttons_exist = 0;
    int16_t last_command = 0;  // INCREASE or DECREASE: the next paint redraws the date panel only
    // A creation or a new size asks the next paint for the whole client,
    // even when an INCREASE or DECREASE waits for the same paint.
    int16_t whole_paint_due = 0;
    // The two-digit year of the date the last committed date conversion gave
    // (the year of a day that falls in January lies one ahead of the current
    // year); -1 before the first one.
    int16_t committed_year = -1;
};

int16_t system_date_screen(Program& program, SystemDateState& state, ws::Window client, ws::Msg msg,
                           ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc system_date_screen_proc(
    std::shared_ptr<SystemDateState> state = std::make_shared<SystemDateState>());

}  // namespace zqt
