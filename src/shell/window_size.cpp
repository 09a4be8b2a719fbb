/*
 * Works out the main window's size and position, and records in ShellState and SavedSettings what
 * each size message reports.
 */
#include "shell/window_size.h"

#include <algorithm>

namespace zqt {

WindowRect centred_rect(int32_t screen_width, int32_t screen_height, int32_t w, int32_t h) {
    return WindowRect{(screen_width - w) / 2, (screen_height - h) / 2, w, h};
}

WindowRect initial_window_rect(int32_t screen_width, int32_t screen_height) {
    int32_t w = 620, h = 460;
    // Displays 640, 800 and 1024 wide give windows 620, 780 and 1000 wide.
    if (screen_width > 1000) {
        w = 1000;
        h = 740;
    } else if (screen_width > 780) {
        w = 780;
        h = 580;
    }
    return centred_rect(screen_width, screen_height, w, h);
}

void apply_size_message(ShellState& shell, SavedSettings& saved, int32_t new_width, int32_t new_height,
                        int32_t client_right, int32_t client_top, const FrameParts& frame) {
    shell.sized_width = new_width;
    shell.sized_height = new_height;
    // Only the saved width is held to the minimum; raw_client_width keeps the real edge.
    saved.client_width = std::max(client_right, kMinClientWidth);
    shell.raw_client_width = client_right;
    saved.frame_height =
        std::max(client_top + frame.title_bar_height + 2 * frame.size_border_height + frame.menu_height,
                 kMinFrameHeight);
    saved.client_height = client_top;
}

WindowRect restored_frame_rect(SavedSettings& saved, int32_t screen_width, int32_t screen_height,
                               const FrameParts& frame) {
    const int32_t borders = 2 * frame.size_border_width;
    WindowRect r =
        centred_rect(screen_width, screen_height, saved.client_width + borders, saved.frame_height);
    // A frame one pixel too wide still gives x = 0 and stays. On an 800 display, a saved width of
    // 1000 with borders of 8 gives x = -104, so the frame becomes 780 wide at x = 10 and the saved
    // width 772.
    if (r.x < 0) {
        r.x = 10;
        r.width = screen_width - 20;
        saved.client_width = r.width - borders;
    }
    if (r.y < 0) {
        r.y = 10;
        r.height = screen_height - 20;
        saved.client_height =
            r.height - frame.title_bar_height - 2 * frame.size_border_height - frame.menu_height;
    }
    return r;
}

}  // namespace zqt
