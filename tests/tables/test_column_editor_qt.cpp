// The column editor on real (off-screen) windows: its picture after MODIFY
// TABLE on the menu.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "table_menu_fixture.h"
#include "tables/column_editor_screen.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

TEST(ColumnEditorQt, RendersTheEditorOfTheFirstTable) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);
    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    // The start screen loads everything during its first paint, which the
    // first picture causes; it then hands over to the menu.
    const fs::path start = shots / "column_editor_start.png";
    ASSERT_TRUE(ws::save_window_image(program->shell.client, start.string()));
    fs::remove(start);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);

    ws::send_msg(program->shell.client, ws::Msg::Command, kModifyTable, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::COLUMN_EDITOR);
    const ws::Window list = ws::window_from_id(program->shell.client, kColumnListId);
    ASSERT_NE(list, ws::NO_WINDOW);
    EXPECT_EQ(ws::list_item_text(list, 0), "[01] CLOSING PRICE              ");

    const fs::path png = shots / "column_editor.png";
    fs::remove(png);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const ws::Rect client = ws::query_window_rect(program->shell.client);
    EXPECT_EQ(image.width(), client.x_right);
    EXPECT_EQ(image.height(), client.y_top);
    // Dark grey ground, the dark red list and buttons, white text.
    int ground = 0, dark_red = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            ground += c == 0x808080;
            dark_red += c == 0x800000;
            white += c == 0xFFFFFF;
        }
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(ground, image.width() * image.height() / 5);
    EXPECT_GT(dark_red, image.width() * image.height() / 10);
    EXPECT_GT(white, 200);

    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
