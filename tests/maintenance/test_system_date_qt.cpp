// The system date screen on real (off-screen) windows: its picture.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "maintenance/system_date_parts.h"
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

TEST(SystemDateQt, RendersTheDateScreen) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "system_date.png";
    fs::remove(png);
    // The first picture is the start-up's title screen, which hands over.
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    ws::send_msg(program->shell.client, ws::Msg::Command, kAdjustDate, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::SYSTEM_DATE);
    ws::send_msg(program->shell.client, ws::Msg::Command, kDateIncrease, ws::CMD_FROM_BUTTON);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    EXPECT_EQ(rgb_at(image, {2, 2}), 0x808080u);                        // the dark grey ground
    EXPECT_EQ(rgb_at(image, f.at(65, 155)), 0x000000u);                 // the black outer frame
    EXPECT_EQ(rgb_at(image, f.at(80, 280)), 0x000080u);                 // the dark blue inner frame
    EXPECT_EQ(rgb_at(image, f.at(112, 205)), 0x008000u);                // the green date panel
    // The buttons are drawn by the toolkit in its own shades of green.
    const QRgb button = rgb_at(image, f.at(70, 50));
    EXPECT_GT(qGreen(button), 2 * qRed(button));
    EXPECT_GT(qGreen(button), 2 * qBlue(button));
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 300);   // the title, the date and the button texts
    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
