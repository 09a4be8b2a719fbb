// The automated update screen on real (off-screen) windows: its picture
// after an untimed daily update.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "maintenance/automated_update.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/screen_switch.h"
#include "tables/table_menu_fixture.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

QRgb rgb_at(const QImage& image, int x, int y) {
    // Device coordinates have their origin at the bottom left.
    return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF;
}

TEST(AutomatedUpdateQt, RendersADailyUpdate) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::lay_out_sample(dir));
    std::string list = dir.read("ZQT2O/START.ZQT");
    list.replace(list.find("#25=1"), 5, "#25=0");
    dir.write("ZQT2O/START.ZQT", list);
    std::string capture = "DOW JONES NEWS RETRIEVAL\r\n";
    for (const char* s : {"ALD", "CCI", "GE", "INTC", "MCD"}) {
        std::string line(70, ' ');
        line.replace(0, std::strlen(s), s);
        line.replace(48, 5, "21.25");
        line.replace(59, 7, "123,400");
        capture += line + "\r\n";
    }
    dir.write("PCPLUS/PCPLUS.LOG", capture);

    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem use(qt);
    auto program = std::make_unique<Program>();
    auto update = std::make_shared<AutomatedUpdateState>();
    program->screens[9] = automated_update_screen_proc(update);
    // The system date screen's choice of a Dow Jones daily update, without its dialogs.
    program->screens[4] = [](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam, ws::MsgParam) -> int16_t {
        if (msg != ws::Msg::Create) return 0;
        p.startup.same_slot_update = 2;
        p.startup.pending_update = 1;
        p.store.update = UpdateSettings{0, 0, p.store.calendar.latest_slot, p.store.calendar.latest_slot};
        return switch_screen(p, w, ScreenMode::AUTOMATED_UPDATE);
    };
    apply_command_line(program->store.names, test::kSampleStartList);
    open_main_window(*program);

    const fs::path shots = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path png = shots / "automated_update.png";
    fs::remove(png);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    ws::send_msg(program->shell.client, ws::Msg::Command, kAdjustDate, ws::CMD_FROM_BUTTON);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::AUTOMATED_UPDATE);
    ASSERT_TRUE(ws::save_window_image(program->shell.client, png.string()));
    EXPECT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(update->counters.stocks_updated, 5);

    const QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    const UpdateDisplay& d = update->display;
    EXPECT_EQ(rgb_at(image, image.width() - 3, image.height() / 2), 0x000080u);   // the dark blue ground
    EXPECT_EQ(rgb_at(image, 7, 7), 0xFFFFFFu);                                    // the panel's white frame
    EXPECT_EQ(rgb_at(image, 17, 15), 0x008000u);                                  // its green inside
    int white_above_panel = 0;
    for (int y = 5 * d.em + 10; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = rgb_at(image, x, y);
            white_above_panel += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
        }
    EXPECT_GT(white_above_panel, 1000);   // the message lines
    close_main_window(*program);
}

}  // namespace
}  // namespace zqt
