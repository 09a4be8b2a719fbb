/*
 * Runs the whole installation from inside the window's first paint message. run_installer creates
 * the window with a callback into installer_window_proc and then stays in the message loop; the
 * paint branch draws the client, starts the dialogue and afterwards closes the window. The
 * callback holds the InstallState by reference, so that state must outlive the window.
 */
#include "installer/installer_window.h"

#include "installer/install_dialogue.h"
#include "store/colour_index.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

void paint(InstallState& state, ws::Window w) {
    {
        ws::PsHandle ps = ws::begin_paint(w);
        ps->set_back_colour(CLR_RED);
        ps->fill_rect(ws::query_window_rect(w), CLR_RED);
        ps->show_now();
        // The flag is set before the dialogue starts, so a repaint that arrives while the dialogue
        // is open does not start a second one.
        if (state.first_paint == 0) {
            state.first_paint = 1;
            run_install_dialogue(state);
        }
    }
    // A window destroyed during the dialogue can no longer be closed; the
    // program must end all the same.
    if (ws::is_window(w)) ws::send_msg(w, ws::Msg::Close);
    else ws::post_quit();
}

}  // namespace

ws::MsgResult installer_window_proc(InstallState& state, ws::Window w, ws::Msg msg, ws::MsgParam mp1,
                                    ws::MsgParam mp2) {
    switch (msg) {
    case ws::Msg::Create:
    case ws::Msg::Size: return 0;
    case ws::Msg::Paint: paint(state, w); return 0;
    case ws::Msg::Destroy: state.window_closed = 1; return 0;
    default: return ws::default_window_proc(w, msg, mp1, mp2);
    }
}

int run_installer(InstallState& state) {
    const ws::StdWindow window =
        ws::create_std_window(kInstallerTitle,
                              [&state](ws::Window w, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
                                  return installer_window_proc(state, w, msg, mp1, mp2);
                              });
    state.frame = window.frame;
    state.client = window.client;
    // On a screen 640 wide, x is (640 - 360) / 2 = 140.
    const int32_t x = (ws::query_sys_value(ws::SysValue::ScreenWidth) - kInstallerWidth) / 2;
    const int32_t y = (ws::query_sys_value(ws::SysValue::ScreenHeight) - kInstallerHeight) / 2;
    ws::set_window_pos(window.frame, x, y, kInstallerWidth, kInstallerHeight, ws::SWP_MOVE | ws::SWP_SIZE);
    ws::run_message_loop();
    // The frame may already be gone when the loop ends.
    if (ws::is_window(window.frame)) ws::destroy_window(window.frame);
    return 0;
}

}  // namespace zqt
