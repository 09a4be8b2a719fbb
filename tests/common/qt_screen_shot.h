#pragma once
// The program started on the sample distribution with the real (off-screen)
// window system, and pictures of its client area saved as PNG files under the
// build's screenshots/ folder, where a person can look at them.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/test_support.h"
#include "shell/program.h"
#include "winsys/qt/qt_window_system.h"
#include "winsys/winsys.h"

namespace zqt::test {

// screenshots/<file_name> in the build directory, the folder made and any old
// picture of that name removed.
std::filesystem::path fresh_screenshot(const std::string& file_name);

// The colour at a point in device coordinates (origin at the lower left),
// without its alpha.
QRgb rgb_at(const QImage& image, int x, int y);
inline QRgb rgb_at(const QImage& image, const ws::Point& p) { return rgb_at(image, p.x, p.y); }

// Every pixel's colour without its alpha, row by row from the top.
void for_each_pixel(const QImage& image, const std::function<void(QRgb)>& visit);
int count_pixels(const QImage& image, const std::function<bool(QRgb)>& counts);

class QtScreenShotTest : public ::testing::Test {
protected:
    ScratchDir dir;
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use{qt};
    std::unique_ptr<Program> program = std::make_unique<Program>();

    // The sample distribution under dir; a test may change its files before
    // start_on_sample (which lays it out itself otherwise).
    void lay_out();
    // Opens the main window on the sample's start list. The start screen
    // loads everything during its first paint, which a first picture causes
    // (saved as <name>_start.png and removed); it then hands over to the menu.
    // Later pictures default to <name>.png.
    void start_on_sample(const std::string& name);
    void TearDown() override;

    ws::Window client() const { return program->shell.client; }
    void command(int16_t id, ws::MsgParam source = ws::CMD_FROM_BUTTON);
    // Chooses table t in the menu's table list and enters it (the chart for
    // a table without comparisons).
    void enter_table(int t);
    // Saves the client's picture as file_name (<name>.png when empty) and
    // loads it into image.
    void take_picture(QImage& image, const std::string& file_name = "");
    std::filesystem::path picture_path(const std::string& file_name = "") const;
    // The picture covers the whole client area.
    void expect_client_sized(const QImage& image) const;

private:
    std::string picture_name(const std::string& file_name) const;

    bool laid_out_ = false;
    std::string name_;
};

}  // namespace zqt::test
