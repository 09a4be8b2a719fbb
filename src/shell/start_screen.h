#pragma once
// The screen of mode 0: the title screen that loads everything during its
// first paint, and the shutdown sequence at the end of the program.
#include "shell/program.h"

namespace zqt {

inline constexpr const char* kProgramTitle = "ZQT/2 V2.1B For OS/2";
inline constexpr const char* kMessageBoxTitle = "ZqtOS2";
inline constexpr const char* kSaveTablesQuestion = "Save Table Definition Changes?";

int16_t start_screen(Program& program, ws::Window client, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2);

// Writes what changed and releases the memory areas (the destroy message).
void run_shutdown(Program& program);

}  // namespace zqt
