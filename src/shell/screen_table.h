#pragma once
// The screen procedure of every screen mode.
#include <array>
#include <cstdint>
#include <functional>

#include "shell/screen_mode.h"
#include "winsys/messages.h"

namespace zqt {

struct Program;

// A screen procedure answers the messages the dispatcher routes to it. The
// status 1 means that it changed the screen mode and the next screen is to
// be started; any other value means the message was handled.
using ScreenProc = std::function<int16_t(Program&, ws::Window, ws::Msg, ws::MsgParam, ws::MsgParam)>;

inline constexpr int16_t kScreenSwitched = 1;
inline constexpr int kScreenCount = 10;  // modes START to AUTOMATED_UPDATE

// The screen procedure of each mode that has a screen.
class ScreenTable {
public:
    ScreenProc& operator[](ScreenMode mode) { return procs_.at(size_t(mode)); }
    const ScreenProc& operator[](ScreenMode mode) const { return procs_.at(size_t(mode)); }
    // Whether `mode` (any stored value) names a screen of the table.
    static bool has_screen(ScreenMode mode) { return int16_t(mode) >= 0 && int16_t(mode) < kScreenCount; }

private:
    std::array<ScreenProc, kScreenCount> procs_;
};

ScreenTable default_screen_table();

}  // namespace zqt
