// The system date screen on real (off-screen) windows: its picture.
#include <gtest/gtest.h>

#include <QImage>

#include "common/qt_screen_shot.h"
#include "maintenance/system_date_parts.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using SystemDateQt = test::QtScreenShotTest;

TEST_F(SystemDateQt, RendersTheDateScreen) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("system_date"));
    command(kAdjustDate);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
    command(kDateIncrease);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));

    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    EXPECT_EQ(test::rgb_at(image, {2, 2}), 0x808080u);          // the dark grey ground
    EXPECT_EQ(test::rgb_at(image, f.at(65, 155)), 0x000000u);   // the black outer frame
    EXPECT_EQ(test::rgb_at(image, f.at(80, 280)), 0x000080u);   // the dark blue inner frame
    EXPECT_EQ(test::rgb_at(image, f.at(112, 205)), 0x008000u);  // the green date panel
    // The buttons are drawn by the toolkit in its own shades of green.
    const QRgb button = test::rgb_at(image, f.at(70, 50));
    EXPECT_GT(qGreen(button), 2 * qRed(button));
    EXPECT_GT(qGreen(button), 2 * qBlue(button));
    const int white = test::count_pixels(image, [](QRgb c) { return c == 0xFFFFFF; });
    EXPECT_GT(white, 300);  // the title, the date and the button texts
}

}  // namespace
}  // namespace zqt
