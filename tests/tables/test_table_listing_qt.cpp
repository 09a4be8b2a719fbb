// The table listing on real (off-screen) windows: its picture after DISPLAY
// TABLE from the menu.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "table_menu_fixture.h"
#include "tables/table_listing_screen.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

TEST(TableListingQt, RendersTheListingOfTheFirstTable) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "table_listing.png";
    fs::remove(png);
    // The first picture is the start-up's title screen, which hands over.
    ASSERT_TRUE(ws::save_window_image(program->shell.client, (shots / "table_listing_start.png").string()));
    fs::remove(shots / "table_listing_start.png");
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);

    program->store.tables.current_table = 0;
    ws::send_msg(program->shell.client, ws::Msg::Command, kDisplayTable, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), kListingMenuId);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ws::Rect client = ws::query_window_rect(program->shell.client);
    EXPECT_EQ(image.width(), client.x_right);
    EXPECT_EQ(image.height(), client.y_top);
    // White (smoothed) text on a dark blue ground.
    int ground = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            ground += c == (uint32_t(ws::standard_rgb(CLR_DARKBLUE)) & 0xFFFFFF);
            white += qRed(c) > 0xC0 && qGreen(c) > 0xC0 && qBlue(c) > 0xC0;
        }
    EXPECT_EQ(image.pixel(image.width() - 2, 2) & 0xFFFFFF, uint32_t(ws::standard_rgb(CLR_DARKBLUE)) & 0xFFFFFF);
    EXPECT_GT(ground, image.width() * image.height() / 2);
    EXPECT_GT(white, 1000);

    // Back to the menu, then a table listed by stock.
    ws::send_msg(program->shell.client, ws::Msg::Command, kListExit, ws::CMD_FROM_MENU);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), 0);
    program->store.tables.current_table = 13;
    ws::send_msg(program->shell.client, ws::Msg::Command, kDisplayTable, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, (shots / "table_listing_by_stock.png").string()));

    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
