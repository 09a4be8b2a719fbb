// The earnings screen on real (off-screen) windows: its picture.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "maintenance/earnings_screen_parts.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "tables/table_menu_fixture.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

QRgb rgb_at(const QImage& image, const ws::Point& p) {
    // Device coordinates have their origin at the bottom left.
    return image.pixel(p.x, image.height() - 1 - p.y) & 0xFFFFFF;
}

TEST(EarningsScreenQt, RendersTheEarningsScreen) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "earnings_screen.png";
    fs::remove(png);
    // The first picture is the start-up's title screen, which hands over.
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    program->store.cache.current_stock = 1;
    ws::send_msg(program->shell.client, ws::Msg::Command, kEarningsCommand, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::EARNINGS);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ScreenFrame f = earnings_frame(*program);
    EXPECT_EQ(rgb_at(image, {2, 2}), 0x808080u);             // the dark grey ground
    EXPECT_EQ(rgb_at(image, f.at(181, 391)), 0xFF0000u);     // the red title box
    EXPECT_EQ(rgb_at(image, f.at(16, 391)), 0x00FF00u);      // the green stock box
    EXPECT_EQ(rgb_at(image, f.at(12, 12)), 0x00FF00u);       // the green frame of the panel
    EXPECT_EQ(rgb_at(image, f.at(17, 17)), 0x000000u);       // the black panel
    EXPECT_EQ(rgb_at(image, f.at(322, 17)), 0x000000u);      // the black quarter table
    // The buttons are drawn by the toolkit in its own shades of blue.
    const QRgb button = rgb_at(image, f.at(62, 190));
    EXPECT_GT(qBlue(button), 2 * qRed(button));
    EXPECT_GT(qBlue(button), 2 * qGreen(button));
    // The white texts, smoothed at their edges by the toolkit.
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            light += qRed(c) >= 0xC0 && qGreen(c) >= 0xC0 && qBlue(c) >= 0xC0;
        }
    EXPECT_GT(light, 2000);   // the quarter table, the panel and the button texts
    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
