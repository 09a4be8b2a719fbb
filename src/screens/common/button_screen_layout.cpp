/*
 * Converts frame units to device rectangles for buttons and list, and spaces two text lines inside
 * a box.
 */
#include "screens/common/button_screen_layout.h"

namespace zqt {

void fill_frame_box(ws::PresentationSpace& ps, const ScreenFrame& frame, const FrameBox& box,
                    int32_t colour) {
    ps.set_colour(colour);
    ps.box(frame.at(box.x0, box.y0), frame.at(box.x1, box.y1), ws::BoxStyle::Fill);
}

ControlRect button_rect(const ScreenFrame& frame, int column, int position) {
    const int32_t column_x = column == 0 ? 10 : 460;
    // y grows upwards, so positions 0 to 4 start at 310, 235, 160, 85 and 10, 20 units apart.
    return ControlRect{frame.x(column_x), frame.y(310 - 75 * position), frame.x(150), frame.y(55)};
}

ControlRect list_rect(const ScreenFrame& frame, int32_t char_width, int32_t max_chars) {
    ControlRect r{frame.x(175), frame.y(10), frame.x(275), frame.y(355)};
    // Without font metrics (0) the limit would shrink the list to nothing.
    const int32_t limit = max_chars * char_width;
    if (char_width > 0 && limit < r.cx) {
        r.cx = limit;
        r.x = (frame.width - limit) / 2;
    }
    return r;
}

BoxTextLines box_text_lines(int32_t box_bottom, int32_t box_top, int32_t line_height) {
    // Edges 0 and 90 with line height 24 give a gap of (90 - 48) / 3 = 14, so the baselines are 22
    // and 52.
    const int32_t gap = (box_top - box_bottom - 2 * line_height) / 3;
    return BoxTextLines{box_bottom + gap + line_height / 3, box_top - gap - line_height};
}

}  // namespace zqt
