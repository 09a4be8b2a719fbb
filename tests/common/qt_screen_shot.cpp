/*
 * Runs the program on the sample and turns its client area into images by saving a PNG and reading
 * it back. A test calls start_on_sample first, which lays out the files if need be, opens the
 * window and brings the program to the table menu; only then can commands, table choices and
 * pictures follow. The name given there is kept as the default for later pictures, and TearDown
 * closes the window.
 */
#include "common/qt_screen_shot.h"

#include "shell/command_line.h"
#include "shell/main_window.h"
#include "tables/table_menu_fixture.h"
#include "tables/table_menu_screen.h"

namespace zqt::test {

namespace fs = std::filesystem;

fs::path fresh_screenshot(const std::string& file_name) {
    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / file_name;
    // With the old file gone, a picture found later under this name must come from this run.
    fs::remove(png);
    return png;
}

// Image rows count from the top and device rows from the bottom: in an image 460 high, y = 0 is
// row 459.
QRgb rgb_at(const QImage& image, int x, int y) { return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF; }

void for_each_pixel(const QImage& image, const std::function<void(QRgb)>& visit) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) visit(image.pixel(x, y) & 0xFFFFFF);
}

int count_pixels(const QImage& image, const std::function<bool(QRgb)>& counts) {
    int n = 0;
    for_each_pixel(image, [&](QRgb c) { n += counts(c); });
    return n;
}

void QtScreenShotTest::lay_out() {
    ASSERT_TRUE(lay_out_sample(dir));
    // Reached only if the layout succeeded, as the ASSERT returns early; start_on_sample then
    // leaves the files, and a test's changes to them, alone.
    laid_out_ = true;
}

void QtScreenShotTest::start_on_sample(const std::string& name) {
    name_ = name;
    if (!laid_out_) {
        ASSERT_NO_FATAL_FAILURE(lay_out());
    }
    apply_command_line(program->store.names, kSampleStartList);
    open_main_window(*program);
    const fs::path start = fresh_screenshot(name + "_start.png");
    ASSERT_TRUE(ws::save_window_image(client(), start.string()));
    fs::remove(start);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

void QtScreenShotTest::TearDown() { close_main_window(*program); }

void QtScreenShotTest::command(int16_t id, ws::MsgParam source) {
    ws::send_msg(client(), ws::Msg::Command, id, source);
}

void QtScreenShotTest::enter_table(int t) {
    const ws::Window list = ws::window_from_id(client(), kTableListId);
    qt.user_select(list, t);
    qt.user_enter(list);
}

std::string QtScreenShotTest::picture_name(const std::string& file_name) const {
    return file_name.empty() ? name_ + ".png" : file_name;
}

fs::path QtScreenShotTest::picture_path(const std::string& file_name) const {
    return fs::path(ZQT_BUILD_DIR) / "screenshots" / picture_name(file_name);
}

void QtScreenShotTest::expect_client_sized(const QImage& image) const {
    // The right and top edges serve as width and height, which holds as long as the rectangle
    // starts at 0, 0.
    const ws::Rect area = ws::query_window_rect(client());
    EXPECT_EQ(image.width(), area.x_right);
    EXPECT_EQ(image.height(), area.y_top);
}

void QtScreenShotTest::take_picture(QImage& image, const std::string& file_name) {
    const fs::path png = fresh_screenshot(picture_name(file_name));
    ASSERT_TRUE(ws::save_window_image(client(), png.string()));
    image = QImage(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
}

}  // namespace zqt::test
