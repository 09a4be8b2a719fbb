/*
 * Receives the client window's messages and passes them to the procedure of the current screen
 * mode. Metrics and sizes are stored in the shared state before routing, so a screen can lay
 * itself out from them. When a screen reports a switch, the loop in route sends a creation message
 * to whichever mode is now set. Shutdown can begin from the destroy message or from the EXITING
 * mode, and a flag in ShellState lets it run once.
 */
#include "shell/wnd_proc.h"

#include "shell/start_screen.h"
#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

// The font metrics every screen lays out by, read at each creation.
void read_client_metrics(ShellState& shell, ws::Window window) {
    if (ws::PsHandle ps = ws::get_ps(window)) {
        const ws::FontMetrics m = ps->font_metrics();
        shell.char_width = m.ave_char_width;
        shell.line_height = m.max_baseline_ext;
        shell.em_height = m.em_height;
    }
    shell.screen_width = ws::query_sys_value(ws::SysValue::ScreenWidth);
}

// The destroy test: the shutdown runs once, and never while a colour
// selection window is closing. True when it started the shutdown now.
bool start_shutdown(Program& program, ws::Window window) {
    if (program.shell.shutdown_started == kShutdownStarted) return false;
    if (program.dialog.dialog_kind == kColourClosingKind) return false;
    // Set before the shutdown runs, so that a destroy message arriving meanwhile cannot start it
    // again.
    program.shell.shutdown_started = kShutdownStarted;
    program.startup.same_slot_update = 0;
    // Called directly, not through the screen table, so the shutdown works in whatever mode the
    // program is.
    start_screen(program, window, ws::Msg::Destroy, 0, 0);
    return true;
}

void apply_size(Program& program, ws::Window window, ws::MsgParam mp2) {
    const ws::Rect r = ws::query_window_rect(window);
    apply_size_message(program.shell, program.store.saved, ws::low16(mp2), ws::high16(mp2), r.x_right,
                       r.y_top, frame_parts(ws::parent_of(window)));
}

// Routes one message to the current screen; a status of 1 starts the
// screen the mode now names with a creation message carrying the same
// parameters.
ws::MsgResult route(Program& program, ws::Window window, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
    for (;;) {
        // Read afresh on each pass, since the screen just called may have changed it.
        const ScreenMode mode = program.shell.screen_mode;
        int16_t status = 0;
        if (mode == ScreenMode::START) {
            const ScreenProc& start = program.screens[ScreenMode::START];
            status = start ? start(program, window, msg, mp1, mp2) : 0;
            // Tested before the status: a failed start-up also returns the switch status, and must
            // close instead of starting a screen.
            if (program.shell.startup_outcome > kOutcomeFailedLimit) {
                ws::send_msg(window, ws::Msg::Close);
                return 0;
            }
        } else if (ScreenTable::has_screen(mode)) {
            const ScreenProc& screen = program.screens[mode];
            // A mode without a procedure leaves the status at 0, which ends the loop.
            if (screen) status = screen(program, window, msg, mp1, mp2);
        } else if (mode == ScreenMode::EXITING) {
            // The creation message comes from the loop itself after a screen sets this mode and
            // reports a switch. The destroy message that destroy_window causes then finds the
            // shutdown already started.
            if (msg == ws::Msg::Create && start_shutdown(program, window)) {
                ws::send_msg(window, ws::Msg::Close);
                ws::destroy_window(window);
            }
            return 0;
        } else {
            return 0;
        }
        if (status != kScreenSwitched) return 0;
        msg = ws::Msg::Create;
        read_client_metrics(program.shell, window);
    }
}

}  // namespace

ws::MsgResult WndProc(Program& program, ws::Window window, ws::Msg msg, ws::MsgParam mp1,
                      ws::MsgParam mp2) {
    switch (msg) {
    case ws::Msg::Create:
        // Only the first window created is recorded; later ones leave client and frame alone.
        if (program.shell.client == ws::NO_WINDOW) {
            program.shell.client = window;
            program.shell.frame = ws::parent_of(window);
        }
        read_client_metrics(program.shell, window);
        return route(program, window, msg, mp1, mp2);
    case ws::Msg::Size: apply_size(program, window, mp2); return route(program, window, msg, mp1, mp2);
    case ws::Msg::Command:
    case ws::Msg::Paint:
    case ws::Msg::Timer:
    case ws::Msg::Control:
    case ws::Msg::Char:
    case ws::Msg::MouseMove:
    case ws::Msg::MouseLeave:
    case ws::Msg::Wheel: return route(program, window, msg, mp1, mp2);
    // Not routed to the current screen; the shutdown takes its place.
    case ws::Msg::Destroy: start_shutdown(program, window); return 0;
    case ws::Msg::EraseBackground: return 1;
    default: return ws::default_window_proc(window, msg, mp1, mp2);
    }
}

}  // namespace zqt
