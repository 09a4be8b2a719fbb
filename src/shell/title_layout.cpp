/*
 * Computes the title screen's boxes and progress position from the client size, and converts point
 * sizes to fixed-point character boxes.
 */
#include "shell/title_layout.h"

#include <algorithm>

#include "store/colour_index.h"

namespace zqt {

TitleLayout title_layout(int32_t w, int32_t h, int32_t raw_width, int32_t char_width, int32_t em_height) {
    TitleLayout t;
    const int32_t hh = std::max(h, int32_t(350));
    const int32_t s = (hh - 310) / 5;
    auto add = [&](int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        t.boxes[t.box_count++] = TitleBox{colour, x0, y0, x1, y1};
    };
    add(CLR_GREEN, 20, h - 10, w - 20, h - 290);
    add(CLR_BLACK, 30, h - 20, w - 30, h - 280);
    add(CLR_GREEN, 20, 10, w - 20, hh - 300);
    // A low window gets four boxes and one above 400 gets six, the full size of the array.
    if (hh > 370) add(CLR_BLUE, 30, 20, w - 30, hh - 310);
    if (hh > 400) add(CLR_GREEN, 50, 2 * s, w - 50, hh - 290 - 2 * s);
    add(CLR_BLACK, 60, 2 * s + 10, w - 60, hh - 300 - 2 * s);
    t.progress_box = t.boxes[t.box_count - 1];
    t.progress_x = raw_width / 2 - 16 * char_width;
    t.progress_y = em_height / 2 + hh / 2 - 155;
    return t;
}

int32_t char_box_fixed(int32_t resolution, int32_t tenths_of_point) {
    // Adding 360 rounds to the nearest sixteenth. At resolution 96, 120 tenths give 256
    // sixteenths, or 16 units; the shift by 12 makes that 16.16.
    const int64_t sixteenths = (int64_t(resolution) * 16 * tenths_of_point + 360) / 720;
    return static_cast<int32_t>(sixteenths << 12);
}

}  // namespace zqt
