#pragma once
// The sixteen standard colours, numbered as the colour files number them.
#include <cstdint>

namespace zqt {

enum Clr : int32_t {
    CLR_BLACK = 0,
    CLR_BLUE,
    CLR_GREEN,
    CLR_CYAN,
    CLR_RED,
    CLR_PINK,
    CLR_YELLOW,
    CLR_PALEGRAY,
    CLR_DARKGRAY,
    CLR_DARKBLUE,
    CLR_DARKGREEN,
    CLR_DARKCYAN,
    CLR_DARKRED,
    CLR_DARKPINK,
    CLR_BROWN,
    CLR_WHITE,
};

}  // namespace zqt
