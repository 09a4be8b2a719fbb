// The crosshair on real (off-screen) windows: its picture, and the chart
// under it shown again unchanged when the pointer leaves.
#include <gtest/gtest.h>

#include <QImage>

#include "chart/chart_crosshair.h"
#include "common/qt_screen_shot.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using CrosshairQt = test::QtScreenShotTest;

TEST_F(CrosshairQt, OverTheChartAndGoneWithoutATrace) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("chart_crosshair"));
    enter_table(0);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    QImage before;
    ASSERT_NO_FATAL_FAILURE(take_picture(before, "chart_crosshair_off.png"));

    const int x = before.width() / 2, y = before.height() / 2;
    qt.user_mouse_move(client(), ws::Point{x, y}, 0);
    QImage shown;
    ASSERT_NO_FATAL_FAILURE(take_picture(shown));
    ASSERT_EQ(shown.size(), before.size());
    // A vertical line near the pointer over most of the plot's height.
    int best = 0;
    for (int cx = x - 12; cx <= x + 12; ++cx) {
        int changed = 0;
        for (int cy = 0; cy < before.height(); ++cy)
            changed += test::rgb_at(shown, cx, cy) != test::rgb_at(before, cx, cy);
        best = std::max(best, changed);
    }
    EXPECT_GT(best, before.height() / 2);

    qt.user_mouse_leave(client());
    QImage after;
    ASSERT_NO_FATAL_FAILURE(take_picture(after, "chart_crosshair_gone.png"));
    EXPECT_TRUE(after == before);
}

}  // namespace
}  // namespace zqt
