#pragma once
// The size rules of the main window, free of any window.
#include <cstdint>

#include "shell/shell_state.h"
#include "store/store.h"

namespace zqt {

inline constexpr int32_t kMinClientWidth = 520;
inline constexpr int32_t kMinFrameHeight = 260;

struct WindowRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Centre a window of w x h on the display; each difference is halved toward zero.
WindowRect centred_rect(int32_t screen_width, int32_t screen_height, int32_t w, int32_t h);

// The first window size, chosen by the display width, centred.
WindowRect initial_window_rect(int32_t screen_width, int32_t screen_height);

// What the frame adds around its client: the system's title bar and sizing
// borders, and the menu bar the frame holds now (0 without one).
struct FrameParts {
    int32_t title_bar_height = 0;
    int32_t size_border_width = 0;
    int32_t size_border_height = 0;
    int32_t menu_height = 0;
};

// A size message: the new size it carries and the client rectangle's right
// and top edges. The frame height kept is the frame's own, menu bar included.
void apply_size_message(ShellState& shell, SavedSettings& saved, int32_t new_width, int32_t new_height,
                        int32_t client_right, int32_t client_top, const FrameParts& frame);

// The frame position restored from the parameter file's client width and frame
// height: the frame gets back the client width that was saved, borders added.
// A size larger than the display is pulled in to 10 pixels from its edges and
// the client size that leaves is kept in saved.
WindowRect restored_frame_rect(SavedSettings& saved, int32_t screen_width, int32_t screen_height,
                               const FrameParts& frame);

}  // namespace zqt
