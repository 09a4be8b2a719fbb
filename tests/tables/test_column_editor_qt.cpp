// The column editor on real (off-screen) windows: its picture after MODIFY
// TABLE on the menu.
#include <gtest/gtest.h>

#include <QImage>

#include "common/qt_screen_shot.h"
#include "tables/column_editor_screen.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using ColumnEditorQt = test::QtScreenShotTest;

TEST_F(ColumnEditorQt, RendersTheEditorOfTheFirstTable) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("column_editor"));
    command(kModifyTable);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::COLUMN_EDITOR);
    const ws::Window list = ws::window_from_id(client(), kColumnListId);
    ASSERT_NE(list, ws::NO_WINDOW);
    EXPECT_EQ(ws::list_item_text(list, 0), "[01] CLOSING PRICE              ");

    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));
    expect_client_sized(image);
    // Dark grey ground, the dark red list and buttons, white text.
    int ground = 0, dark_red = 0, white = 0;
    test::for_each_pixel(image, [&](QRgb c) {
        ground += c == 0x808080;
        dark_red += c == 0x800000;
        white += c == 0xFFFFFF;
    });
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(ground, image.width() * image.height() / 5);
    EXPECT_GT(dark_red, image.width() * image.height() / 10);
    EXPECT_GT(white, 200);
}

}  // namespace
}  // namespace zqt
