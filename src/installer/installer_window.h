#pragma once
// The installer's window: a red client whose first paint runs the install
// dialogue, after which the window closes itself and the program ends.
#include "installer/install_state.h"
#include "winsys/messages.h"

namespace zqt {

constexpr const char* kInstallerTitle = "ZQT/2 V2 For OS/2 Installation";
constexpr int32_t kInstallerWidth = 360;
constexpr int32_t kInstallerHeight = 200;

ws::MsgResult installer_window_proc(InstallState& state, ws::Window w, ws::Msg msg, ws::MsgParam mp1,
                                    ws::MsgParam mp2);
// Creates and centres the window, runs the message loop until the dialogue
// has ended, and destroys the window.
int run_installer(InstallState& state);

}  // namespace zqt
