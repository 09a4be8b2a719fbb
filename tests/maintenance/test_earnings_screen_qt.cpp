// The earnings screen on real (off-screen) windows: its picture.
#include <gtest/gtest.h>

#include <QImage>

#include "common/qt_screen_shot.h"
#include "maintenance/earnings_screen_parts.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using EarningsScreenQt = test::QtScreenShotTest;

TEST_F(EarningsScreenQt, RendersTheEarningsScreen) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("earnings_screen"));
    program->store.cache.current_stock = 1;
    command(kEarningsCommand);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::EARNINGS);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));

    const ScreenFrame f = earnings_frame(*program);
    EXPECT_EQ(test::rgb_at(image, {2, 2}), 0x808080u);          // the dark grey ground
    EXPECT_EQ(test::rgb_at(image, f.at(181, 391)), 0xFF0000u);  // the red title box
    EXPECT_EQ(test::rgb_at(image, f.at(16, 391)), 0x00FF00u);   // the green stock box
    EXPECT_EQ(test::rgb_at(image, f.at(12, 12)), 0x00FF00u);    // the green frame of the panel
    EXPECT_EQ(test::rgb_at(image, f.at(17, 17)), 0x000000u);    // the black panel
    EXPECT_EQ(test::rgb_at(image, f.at(322, 17)), 0x000000u);   // the black quarter table
    // The buttons are drawn by the toolkit in its own shades of blue.
    const QRgb button = test::rgb_at(image, f.at(62, 190));
    EXPECT_GT(qBlue(button), 2 * qRed(button));
    EXPECT_GT(qBlue(button), 2 * qGreen(button));
    // The white texts, smoothed at their edges by the toolkit.
    const int light = test::count_pixels(image, [](QRgb c) {
        return qRed(c) >= 0xC0 && qGreen(c) >= 0xC0 && qBlue(c) >= 0xC0;
    });
    EXPECT_GT(light, 2000);  // the quarter table, the panel and the button texts
}

}  // namespace
}  // namespace zqt
