// The menu on real (off-screen) windows: its picture after the start-up.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <set>

#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "table_menu_fixture.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

TEST(TableMenuQt, RendersTheMenuAfterTheStartUp) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "table_menu.png";
    fs::remove(png);
    // The first picture is the start-up's title screen, which hands over.
    ASSERT_TRUE(ws::save_window_image(program->shell.client, (shots / "table_menu_start.png").string()));
    fs::remove(shots / "table_menu_start.png");
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ws::Rect client = ws::query_window_rect(program->shell.client);
    EXPECT_EQ(image.width(), client.x_right);
    EXPECT_EQ(image.height(), client.y_top);
    // A dark grey ground with many other colours on it: buttons, list, text.
    std::set<QRgb> colours;
    int ground = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            colours.insert(c);
            ground += c == 0x808080;
            white += c == 0xFFFFFF;
        }
    EXPECT_GT(colours.size(), 8u);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(ground, image.width() * image.height() / 5);
    EXPECT_GT(white, 200);

    // A new size before the paint of a NEXT SYMBOL: the paint draws it all.
    const fs::path resized = shots / "table_menu_resized.png";
    ws::set_window_pos(program->shell.frame, 0, 0, 1000, 740, ws::SWP_SIZE);
    ws::send_msg(program->shell.client, ws::Msg::Command, kNextSymbol, ws::CMD_FROM_BUTTON);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, resized.string()));
    const QImage big(QString::fromStdString(resized.string()));
    ASSERT_FALSE(big.isNull());
    for (const QPoint p : {QPoint(2, 2), QPoint(big.width() - 3, 2), QPoint(2, big.height() - 3),
                           QPoint(big.width() - 3, big.height() - 3)})
        EXPECT_EQ(big.pixel(p) & 0xFFFFFF, 0x808080u) << p.x() << "," << p.y();
    fs::remove(resized);

    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
