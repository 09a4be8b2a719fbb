#pragma once
// The screen procedure of every screen mode.
#include <array>
#include <cstdint>
#include <functional>

#include "winsys/messages.h"

namespace zqt {

struct Program;

// A screen procedure answers the messages the dispatcher routes to it. The
// status 1 means that it changed the screen mode and the next screen is to
// be started; any other value means the message was handled.
using ScreenProc =
    std::function<int16_t(Program&, ws::Window, ws::Msg, ws::MsgParam, ws::MsgParam)>;

inline constexpr int16_t kScreenSwitched = 1;
inline constexpr int kScreenCount = 10;   // modes 0 to 9

// Indexed by screen mode 0..9.
using ScreenTable = std::array<ScreenProc, kScreenCount>;

ScreenTable default_screen_table();

}  // namespace zqt
