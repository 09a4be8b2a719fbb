// The daily quote entry screen on real (off-screen) windows: its picture.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "maintenance/daily_entry_screen.h"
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

TEST(DailyEntryQt, RendersTheDailyEntryScreen) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);
    const ws::Window client = program->shell.client;

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "daily_entry.png";
    fs::remove(png);
    ASSERT_TRUE(ws::save_window_image(client, png.string()));   // the start-up hands over
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    ws::send_msg(client, ws::Msg::Command, kDailyData, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::DAILY_DATA);
    ws::container_select(ws::window_from_id(client, kDailyListId), 2);
    ASSERT_TRUE(ws::save_window_image(client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ScreenFrame f{program->store.saved.client_width, program->store.saved.client_height};
    EXPECT_EQ(rgb_at(image, {2, 2}), 0x808080u);              // the dark grey ground
    EXPECT_EQ(rgb_at(image, f.at(12, 387)), 0x000000u);       // the black frame of the left panel
    EXPECT_EQ(rgb_at(image, f.at(20, 395)), 0x008000u);       // its green inside
    EXPECT_EQ(rgb_at(image, f.at(185, 395)), 0x000080u);      // the blue centre panel
    int white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(white, 300);
    ws::send_msg(client, ws::Msg::Command, kDailyCancel, ws::CMD_FROM_BUTTON);
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
