#pragma once
// Screens that are not built yet: each shows its name and that it is not yet
// available, and leaves on any key.
#include "shell/program.h"

namespace zqt {

// The screen name shown for a mode ("TABLE FUNCTION MENU", ...).
const char* screen_name(ScreenMode mode);

// Where a placeholder goes on a key: the table function menu leaves the
// program, the system date screen continues the start-up (or goes to the
// table function menu), every other screen returns to the table function menu.
ScreenMode placeholder_next_mode(const Program& program, ScreenMode mode);

int16_t placeholder_screen(Program& program, ScreenMode mode, ws::Window client, ws::Msg msg,
                           ws::MsgParam mp1, ws::MsgParam mp2);

}  // namespace zqt
