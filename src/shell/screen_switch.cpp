#include "shell/screen_switch.h"

#include "shell/window_size.h"
#include "winsys/winsys.h"

namespace zqt {

int16_t switch_screen(Program& program, ws::Window client, ScreenMode next) {
    program.shell.screen_mode = next;
    hide_client(client);
    return kScreenSwitched;
}

void show_client(ws::Window client) { ws::set_window_pos(client, 0, 0, 0, 0, ws::SWP_SHOW); }

void hide_client(ws::Window client) { ws::set_window_pos(client, 0, 0, 0, 0, ws::SWP_HIDE); }

void restore_saved_window_size_once(Program& program, ws::Window client) {
    if (program.shell.saved_size_restored) return;
    program.shell.saved_size_restored = 1;
    const WindowRect r = restored_frame_rect(program.store.saved, program.shell.screen_width,
                                             program.shell.screen_height);
    ws::set_window_pos(ws::parent_of(client), r.x, r.y, r.width, r.height,
                       ws::SWP_MOVE | ws::SWP_SIZE);
}

}  // namespace zqt
