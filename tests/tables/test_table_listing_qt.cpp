// The table listing on real (off-screen) windows: its picture after DISPLAY
// TABLE from the menu.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>

#include "common/qt_screen_shot.h"
#include "tables/table_listing_screen.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using TableListingQt = test::QtScreenShotTest;

TEST_F(TableListingQt, RendersTheListingOfTheFirstTable) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("table_listing"));
    program->store.tables.current_table = 0;
    command(kDisplayTable);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), kListingMenuId);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));
    expect_client_sized(image);
    // White (smoothed) text on a dark blue ground.
    const uint32_t dark_blue = uint32_t(ws::standard_rgb(CLR_DARKBLUE)) & 0xFFFFFF;
    int ground = 0, white = 0;
    test::for_each_pixel(image, [&](QRgb c) {
        ground += c == dark_blue;
        white += qRed(c) > 0xC0 && qGreen(c) > 0xC0 && qBlue(c) > 0xC0;
    });
    EXPECT_EQ(image.pixel(image.width() - 2, 2) & 0xFFFFFF, dark_blue);
    EXPECT_GT(ground, image.width() * image.height() / 2);
    EXPECT_GT(white, 1000);

    // Back to the menu, then a table listed by stock.
    command(kListExit, ws::CMD_FROM_MENU);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    EXPECT_EQ(ws::frame_menu(program->shell.frame), 0);
    program->store.tables.current_table = 13;
    command(kDisplayTable);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_LISTING);
    QImage by_stock;
    ASSERT_NO_FATAL_FAILURE(take_picture(by_stock, "table_listing_by_stock.png"));
}

}  // namespace
}  // namespace zqt
