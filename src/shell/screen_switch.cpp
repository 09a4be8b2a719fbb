/*
 * Helpers for passing the client window from one screen to the next, and for sizing the frame once
 * from the saved size.
 */
#include "shell/screen_switch.h"

#include "winsys/winsys.h"

namespace zqt {

int16_t switch_screen(Program& program, ws::Window client, ScreenMode next) {
    // The new mode is in place before the client window is hidden.
    program.shell.screen_mode = next;
    hide_client(client);
    return kScreenSwitched;
}

// Only the show flag is given, so the zeros neither move nor size the window.
void show_client(ws::Window client) { ws::set_window_pos(client, 0, 0, 0, 0, ws::SWP_SHOW); }

void hide_client(ws::Window client) { ws::set_window_pos(client, 0, 0, 0, 0, ws::SWP_HIDE); }

FrameParts frame_parts(ws::Window frame) {
    // A frame without a menu counts a menu height of 0.
    return FrameParts{ws::query_sys_value(ws::SysValue::TitleBarHeight),
                      ws::query_sys_value(ws::SysValue::SizeBorderWidth),
                      ws::query_sys_value(ws::SysValue::SizeBorderHeight),
                      ws::frame_menu(frame) ? ws::query_sys_value(ws::SysValue::MenuHeight) : 0};
}

void restore_saved_window_size_once(Program& program, ws::Window client) {
    if (program.shell.saved_size_restored) return;
    // Set before the frame is moved, so a message caused by the move cannot start a second
    // restore.
    program.shell.saved_size_restored = 1;
    const ws::Window frame = ws::parent_of(client);
    const WindowRect r = restored_frame_rect(program.store.saved, program.shell.screen_width,
                                             program.shell.screen_height, frame_parts(frame));
    ws::set_window_pos(frame, r.x, r.y, r.width, r.height, ws::SWP_MOVE | ws::SWP_SIZE);
}

}  // namespace zqt
