/*
 * Runs the process from the group lock to the exit status. run_program() opens the window, stays
 * in the message loop until it ends and then closes the window; what happens in between reaches
 * the screens through WndProc.
 */
#include "shell/main_window.h"

#include "shell/command_line.h"
#include "shell/dialog_templates.h"
#include "shell/start_screen.h"
#include "shell/window_size.h"
#include "shell/wnd_proc.h"
#include "shell/zqt_dlg.h"
#include "store/group_lock.h"
#include "winsys/winsys.h"

namespace zqt {

void open_main_window(Program& program) {
    program.dialog.dialog_kind = 0;
    program.shell.screen_mode = ScreenMode::START;
    register_dialog_templates();
    ws::register_class(kSwatchClass, dialog_proc(program));
    // The window procedure keeps a reference to program, so program must outlive the window.
    const ws::StdWindow w =
        ws::create_std_window(kProgramTitle,
                              [&program](ws::Window win, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
                                  return WndProc(program, win, msg, mp1, mp2);
                              });
    program.shell.frame = w.frame;
    program.shell.client = w.client;

    ShellState& shell = program.shell;
    shell.screen_width = ws::query_sys_value(ws::SysValue::ScreenWidth);
    shell.screen_height = ws::query_sys_value(ws::SysValue::ScreenHeight);
    const WindowRect r = initial_window_rect(shell.screen_width, shell.screen_height);
    // Until the first size message the client size is the window size.
    program.store.saved.client_width = r.width;
    program.store.saved.client_height = r.height;
    // Comes after the client size is stored, so that a size message caused by this call replaces
    // the estimate and is not overwritten by it.
    ws::set_window_pos(w.frame, r.x, r.y, r.width, r.height, ws::SWP_MOVE | ws::SWP_SIZE);
}

void close_main_window(Program& program) {
    // The frame may already be gone when the loop ends.
    if (ws::is_window(program.shell.frame)) ws::destroy_window(program.shell.frame);
}

int run_program(Program& program, const char* argument) {
    // A second program in the group would interleave its log and stock
    // files with ours: it is told so and ends.
    program.group_lock = lock_group(std::chrono::milliseconds(0));
    // The lock is tried without waiting. Nothing has been opened yet, so this path can return
    // directly.
    if (program.group_lock.busy()) {
        ws::message_box(ws::DESKTOP, kGroupBusyMessage, kMessageBoxTitle, ws::MbButtons::Ok,
                        ws::MbIcon::Warning);
        return kGroupBusyStatus;
    }
    // Has to precede the window, whose start screen works with these names.
    apply_command_line(program.store.names, argument);
    open_main_window(program);
    ws::run_message_loop();
    close_main_window(program);
    return program.shell.startup_outcome > kOutcomeFailedLimit ? 1 : 0;
}

}  // namespace zqt
