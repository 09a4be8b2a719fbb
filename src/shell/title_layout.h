#pragma once
// Where the start screen draws its boxes and its progress line, from the
// client size and the default font metrics.
#include <array>
#include <cstdint>

namespace zqt {

struct TitleBox {
    int32_t colour;  // a Clr value
    int32_t x0, y0, x1, y1;
};

struct TitleLayout {
    std::array<TitleBox, 6> boxes{};
    int box_count = 0;
    TitleBox progress_box{};  // the last box, also the rectangle of the opaque text
    int32_t progress_x = 0;
    int32_t progress_y = 0;
};

// w, h: client width and height; raw_width: the client rectangle's right edge.
TitleLayout title_layout(int32_t w, int32_t h, int32_t raw_width, int32_t char_width, int32_t em_height);

// One character-box dimension for a size of p tenths of a point at a device
// font resolution, as 16.16 fixed point of device units.
int32_t char_box_fixed(int32_t resolution, int32_t tenths_of_point);

}  // namespace zqt
