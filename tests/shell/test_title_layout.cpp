// Where the title screen's boxes and progress line go.
#include <gtest/gtest.h>

#include "shell/title_layout.h"
#include "store/colour_index.h"

namespace zqt {
namespace {

// Compares the title screen's geometry with numbers worked out by hand. y counts upward from the
// bottom of the client: the first two boxes hang from its top, the others stand on its bottom, and
// the box count grows with the height.
TEST(TitleLayout, BoxesOfA620By420Client) {
    // H' = 420, s = 22.
    const TitleLayout t = title_layout(620, 420, 610, 7, 12);
    ASSERT_EQ(t.box_count, 6);
    const TitleBox expected[] = {
        {CLR_GREEN, 20, 410, 600, 130}, {CLR_BLACK, 30, 400, 590, 140}, {CLR_GREEN, 20, 10, 600, 120},
        {CLR_BLUE, 30, 20, 590, 110},   {CLR_GREEN, 50, 44, 570, 86},   {CLR_BLACK, 60, 54, 560, 76},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.boxes[i].colour, expected[i].colour) << i;
        EXPECT_EQ(t.boxes[i].x0, expected[i].x0) << i;
        EXPECT_EQ(t.boxes[i].y0, expected[i].y0) << i;
        EXPECT_EQ(t.boxes[i].x1, expected[i].x1) << i;
        EXPECT_EQ(t.boxes[i].y1, expected[i].y1) << i;
    }
    // Sixteen characters left of the middle: 305 - 112 = 193, from the raw client width 610, not
    // from 620.
    EXPECT_EQ(t.progress_x, 610 / 2 - 16 * 7);
    EXPECT_EQ(t.progress_y, 12 / 2 + 420 / 2 - 155);
}

TEST(TitleLayout, FramesDependOnTheHeightRaisedTo350) {
    struct Case {
        int32_t h;
        int boxes;
        int32_t lower_top;
    };
    const Case cases[] = {{100, 4, 50}, {350, 4, 50},  {370, 4, 70},
                          {371, 5, 71}, {400, 5, 100}, {401, 6, 101}};
    for (const Case& c : cases) {
        const TitleLayout t = title_layout(780, c.h, 780, 7, 12);
        EXPECT_EQ(t.box_count, c.boxes) << c.h;
        // Box 2 ends 300 below the raised height: 371 gives 71. The fifth box appears above 370,
        // the sixth above 400.
        EXPECT_EQ(t.boxes[2].y1, c.lower_top) << c.h;
        EXPECT_EQ(t.progress_box.colour, CLR_BLACK) << c.h;
    }
    // A short client: the title boxes follow H, the lower ones H' = 350.
    const TitleLayout t = title_layout(780, 100, 780, 7, 13);
    // -190: the upper boxes may reach below the client.
    EXPECT_EQ(t.boxes[0].y1, 100 - 290);
    // 13 / 2 truncates to 6, so 6 + 175 - 155 = 26.
    EXPECT_EQ(t.progress_y, 13 / 2 + 175 - 155);
}

TEST(TitleLayout, CharacterBoxFromTenthsOfAPoint) {
    // 12 points at 96 dpi: (96 * 16 * 120 + 360) / 720 = 256 sixteenths = 16 pixels.
    EXPECT_EQ(char_box_fixed(96, 120), 16 * 65536);
    // The 360 rounds to the nearest sixteenth: 192000 / 720 = 266.67 becomes 267. The shift by 12
    // turns sixteenths into 1/65536 pixel.
    EXPECT_EQ(char_box_fixed(120, 100), ((120 * 16 * 100 + 360) / 720) << 12);
    EXPECT_EQ(char_box_fixed(96, 0), 0);
}

}  // namespace
}  // namespace zqt
