// Stepping, focus and display texts of the common dialog procedure.
#include <gtest/gtest.h>

#include "shell/dialog_stepping.h"

namespace zqt {
namespace {

TEST(DialogStepping, WrapsToTheOppositeBound) {
    struct Case {
        int16_t value, command, expected;
    };
    const Case cases[] = {
        {8, kButtonFastUp, 1},     // 13 exceeds 10
        {3, kButtonFastDown, 10},  // -2 is below 1
        {10, kButtonUp, 1},
        {1, kButtonDown, 10},
        {5, kButtonFastUp, 10},   // exactly the maximum stays
        {6, kButtonFastDown, 1},  // exactly the minimum stays
        {4, kButtonUp, 5},
        {4, kButtonDown, 3},
        {4, 55, 4},  // not a step
    };
    for (const auto& c : cases) {
        DialogRequest r;
        r.minimum = 1;
        r.maximum = 10;
        r.big_step = 5;
        r.value = c.value;
        // A step past a bound lands on the opposite bound itself and the overshoot is dropped: 8 +
        // 5 = 13 gives 1, not 3.
        step_value(r, c.command);
        EXPECT_EQ(r.value, c.expected) << c.value << " cmd " << c.command;
    }
}

TEST(DialogStepping, SumsNearTheLimitStillWrap) {
    DialogRequest r;
    r.minimum = 0;
    r.maximum = 32767;
    r.big_step = 30;
    r.value = 32760;
    // 32760 + 30 = 32790 does not fit in an int16_t. Narrowed before the comparison it would be
    // -32746, which is not above the maximum, so the wrap to 0 would be missed.
    step_value(r, kButtonFastUp);
    EXPECT_EQ(r.value, 0);
}

TEST(DialogStepping, Families) {
    EXPECT_EQ(dialog_family(0), DialogFamily::kRadio);
    EXPECT_EQ(dialog_family(6), DialogFamily::kRadio);
    EXPECT_EQ(dialog_family(99), DialogFamily::kRadio);
    // The colour kinds lie among the numbers of the other families, 1 between radio kinds and 107
    // between stepping kinds, so a test by range alone would misplace them.
    for (int16_t k : {1, 107, 127, 177}) EXPECT_EQ(dialog_family(k), DialogFamily::kColour) << k;
    for (int16_t k : {100, 105, 196, 199}) EXPECT_EQ(dialog_family(k), DialogFamily::kStepping) << k;
    for (int16_t k : {200, 203, 254, 299}) EXPECT_EQ(dialog_family(k), DialogFamily::kEntry) << k;
}

TEST(DialogFocus, WrapsAtBothEnds) {
    int16_t f = 1;
    for (int i = 0; i < 5; ++i) f = move_focus(f, +1, 105);
    EXPECT_EQ(f, 1);  // five times up returns to <<
    EXPECT_EQ(move_focus(1, -1, 105), 5);
    // The ring's length depends on the kind: 105 has five focus positions, 177 has six.
    EXPECT_EQ(move_focus(1, -1, 177), 6);
    EXPECT_EQ(move_focus(6, +1, 177), 1);
    EXPECT_EQ(move_focus(5, +1, 105), 1);
    // Positions count from 1, so entry 0 is only a filler.
    const int16_t buttons[] = {0, 101, 102, 1, 103, 104, 100};
    for (int16_t p = 1; p <= 6; ++p) EXPECT_EQ(button_at_focus(p), buttons[p]);
}

TEST(DialogDisplayText, FormatsOfTheSteppingKinds) {
    EXPECT_EQ(stepping_display_text(105, 7), "Time = 007 Days");
    EXPECT_EQ(stepping_display_text(109, 3), "Column = 03");
    // Kind 129 shows its integer as hundredths, padded to three digits before the point: 1250
    // becomes 012.50.
    EXPECT_EQ(stepping_display_text(129, 1250), "Constant = 012.50");
    EXPECT_EQ(stepping_display_text(129, 5), "Constant = 000.05");
    EXPECT_EQ(stepping_display_text(131, 3000), "Timer = 3000 (Msec)");
    EXPECT_EQ(stepping_display_text(150, 3), "");
}

}  // namespace
}  // namespace zqt
