#pragma once
// ZqtDlg: the one dialog procedure behind every dialog, configured through
// DialogKind and DialogRequest.
#include "shell/program.h"

namespace zqt {

inline constexpr const char* kSwatchClass = "ZqtDlg1";

ws::MsgResult ZqtDlg(Program& program, ws::Window dlg, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2);

// The procedure bound to a program, as the window system calls it.
ws::WindowProc dialog_proc(Program& program);

// Opens modal dialog template_id owned by the main client window, after the
// caller has set DialogKind and DialogRequest; returns the dismissal result
// (1 after OK, 2 after Cancel or Escape).
int32_t open_dialog(Program& program, int16_t template_id);
// Opens the dialog and, however it ended, clears DialogKind, so that no later
// command finds the dialog's kind still set. False when the user cancelled:
// the request and the text buffers then hold what they held before.
bool run_modal_dialog(Program& program, int16_t template_id);

}  // namespace zqt
