// The menu on real (off-screen) windows: its picture after the start-up.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>

#include "common/qt_screen_shot.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using TableMenuQt = test::QtScreenShotTest;

TEST_F(TableMenuQt, RendersTheMenuAfterTheStartUp) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("table_menu"));
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));
    expect_client_sized(image);
    // A dark grey ground with many other colours on it: buttons, list, text.
    std::set<QRgb> colours;
    int ground = 0, white = 0;
    test::for_each_pixel(image, [&](QRgb c) {
        colours.insert(c);
        ground += c == 0x808080;
        white += c == 0xFFFFFF;
    });
    EXPECT_GT(colours.size(), 8u);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, 0x808080u);
    EXPECT_GT(ground, image.width() * image.height() / 5);
    EXPECT_GT(white, 200);

    // A new size before the paint of a NEXT SYMBOL: the paint draws it all.
    ws::set_window_pos(program->shell.frame, 0, 0, 1000, 740, ws::SWP_SIZE);
    command(kNextSymbol);
    QImage big;
    ASSERT_NO_FATAL_FAILURE(take_picture(big, "table_menu_resized.png"));
    for (const QPoint p : {QPoint(2, 2), QPoint(big.width() - 3, 2), QPoint(2, big.height() - 3),
                           QPoint(big.width() - 3, big.height() - 3)})
        EXPECT_EQ(big.pixel(p) & 0xFFFFFF, 0x808080u) << p.x() << "," << p.y();
    std::filesystem::remove(picture_path("table_menu_resized.png"));
}

}  // namespace
}  // namespace zqt
