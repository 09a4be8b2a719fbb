#pragma once
// The install dialogue: the questions, the tree, the copies, the desktop
// objects and the closing notes, run once from the window's first paint.
#include <string>

#include "installer/install_state.h"

namespace zqt {

// "C:\ZQT2O", "D:\ZQT2O" or "E:\ZQT2O" by the target drive.
std::string install_root(int16_t target_drive);
// Stops at once when the window has been closed during a message box.
void run_install_dialogue(InstallState& state);

}  // namespace zqt
