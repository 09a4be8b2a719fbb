// The layout and focus rules the table screens share, on hand-worked numbers.
#include <gtest/gtest.h>

#include "screens/common/button_screen_layout.h"
#include "screens/common/focus_walk.h"

namespace zqt {
namespace {

TEST(ButtonScreenLayout, ButtonsAndListScaleWithTheClient) {
    const ScreenFrame unit{620, 450};
    EXPECT_EQ(button_rect(unit, 0, 0), (ControlRect{10, 310, 150, 55}));
    EXPECT_EQ(button_rect(unit, 0, 4), (ControlRect{10, 10, 150, 55}));
    EXPECT_EQ(button_rect(unit, 1, 2), (ControlRect{460, 160, 150, 55}));
    // 1000 x 700: every coordinate truncates on its own.
    const ScreenFrame big{1000, 700};
    EXPECT_EQ(button_rect(big, 1, 2), (ControlRect{741, 248, 241, 85}));
    EXPECT_EQ(button_rect(big, 0, 1), (ControlRect{16, 365, 241, 85}));

    // 46 widths of 7 are 322, more than 275 units: the list keeps its place.
    EXPECT_EQ(list_rect(unit, 7, 46), (ControlRect{175, 10, 275, 355}));
    // 46 widths of 5 are 230: the list narrows and is centred.
    EXPECT_EQ(list_rect(unit, 5, 46), (ControlRect{195, 10, 230, 355}));
    EXPECT_EQ(list_rect(big, 7, 46), (ControlRect{339, 15, 322, 552}));
    // No font metrics yet: the list keeps its full width.
    EXPECT_EQ(list_rect(unit, 0, 46), (ControlRect{175, 10, 275, 355}));
}

TEST(ButtonScreenLayout, TwoTextLinesDivideTheBox) {
    // Box 390..435, line height 16: gap (45 - 32) / 3 = 4.
    const BoxTextLines l = box_text_lines(390, 435, 16);
    EXPECT_EQ(l.lower, 390 + 4 + 5);
    EXPECT_EQ(l.upper, 435 - 4 - 16);
}

TEST(FocusWalk, AreasAndPositionsWrap) {
    ButtonFocus f;
    struct Step {
        ws::VKey key;
        int16_t area, position, button;
    };
    const Step steps[] = {
        {ws::VK_UP, 1, 4, 105},   {ws::VK_DOWN, 1, 0, 101},     {ws::VK_PAGEUP, 1, 4, 105},
        {ws::VK_TAB, 2, 4, 0},    {ws::VK_RIGHT, 3, 4, 110},    {ws::VK_TAB, 1, 4, 105},
        {ws::VK_LEFT, 3, 4, 110}, {ws::VK_PAGEDOWN, 3, 0, 106}, {ws::VK_LEFT, 2, 0, 0},
        {ws::VK_LEFT, 1, 0, 101},
    };
    for (const Step& s : steps) {
        move_focus(f, focus_key_for(s.key));
        EXPECT_EQ(f.area, s.area) << s.key;
        EXPECT_EQ(f.position, s.position) << s.key;
        EXPECT_EQ(focused_button_id(f, 101), s.button) << s.key;
    }
    for (ws::VKey k : {ws::VK_NEWLINE, ws::VK_ENTER, ws::VK_SPACE})
        EXPECT_EQ(focus_key_for(k), FocusKey::kPress);
    EXPECT_EQ(focus_key_for(ws::VK_BACKTAB), FocusKey::kNone);
    EXPECT_EQ(focus_on_button(108, 101).area, kFocusRightButtons);
    EXPECT_EQ(focus_on_button(108, 101).position, 2);
    EXPECT_EQ(focus_on_button(102, 101).area, kFocusLeftButtons);
}

}  // namespace
}  // namespace zqt
