#pragma once
// The client window procedure of the class "ZqtOS2": routes every message to
// the procedure of the current screen.
#include "shell/program.h"

namespace zqt {

ws::MsgResult WndProc(Program& program, ws::Window window, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2);

}  // namespace zqt
