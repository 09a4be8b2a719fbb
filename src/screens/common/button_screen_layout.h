#pragma once
// The layout the table screens share: a column of five buttons on either side
// of a list, with title boxes above, all placed in a frame of 620 x 450 units
// that is scaled to the client area (origin at the lower left).
#include <cstdint>

#include "winsys/presentation_space.h"

namespace zqt {

inline constexpr int32_t kFrameUnitsWide = 620;
inline constexpr int32_t kFrameUnitsHigh = 450;
inline constexpr int kButtonColumns = 2;
inline constexpr int kButtonsPerColumn = 5;

// The client area measured in frame units: x = W * a / 620, y = H * b / 450.
struct ScreenFrame {
    int32_t width = 0;
    int32_t height = 0;

    int32_t x(int32_t units) const { return width * units / kFrameUnitsWide; }
    int32_t y(int32_t units) const { return height * units / kFrameUnitsHigh; }
    ws::Point at(int32_t ux, int32_t uy) const { return ws::Point{x(ux), y(uy)}; }
};

// A box in frame units: lower-left and upper-right corners.
struct FrameBox {
    int32_t x0, y0, x1, y1;
};
// Fills a box in colour, which stays the current colour.
void fill_frame_box(ws::PresentationSpace& ps, const ScreenFrame& frame, const FrameBox& box,
                    int32_t colour);

// A child window's place in the client: lower-left corner and size.
struct ControlRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const ControlRect&) const = default;
};

// Button at position 0..4 (top to bottom) of column 0 (left) or 1 (right).
ControlRect button_rect(const ScreenFrame& frame, int column, int position);

// The list between the button columns: 275 units wide, but no wider than
// max_chars character widths, in which case it is centred in the client.
ControlRect list_rect(const ScreenFrame& frame, int32_t char_width, int32_t max_chars);

// The baselines of the two text lines inside a box whose bottom and top edges
// are given in device units.
struct BoxTextLines {
    int32_t lower = 0;
    int32_t upper = 0;
};
BoxTextLines box_text_lines(int32_t box_bottom, int32_t box_top, int32_t line_height);

}  // namespace zqt
