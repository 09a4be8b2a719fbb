// The automated update screen on real (off-screen) windows: its picture
// after an untimed daily update.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <memory>
#include <string>

#include "common/qt_screen_shot.h"
#include "maintenance/automated_update.h"
#include "shell/screen_switch.h"
#include "tables/table_menu_fixture.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

using AutomatedUpdateQt = test::QtScreenShotTest;

// Writes a capture log of five stocks, lets a replaced system date screen switch straight to the
// automated update, then checks the state of the finished run and samples pixels of its picture.
TEST_F(AutomatedUpdateQt, RendersADailyUpdate) {
    ASSERT_NO_FATAL_FAILURE(lay_out());
    test::change_sample_start_list(dir, {{"#25=1", "#25=0"}});
    std::string capture = "DOW JONES NEWS RETRIEVAL\r\n";
    for (const char* s : {"ALD", "CCI", "GE", "INTC", "MCD"}) {
        // The line is 70 blanks and each text replaces as many characters as it brings, so the
        // columns stay put: symbol at 0, price at 48, volume at 59 to 65.
        std::string line(70, ' ');
        line.replace(0, std::strlen(s), s);
        line.replace(48, 5, "21.25");
        line.replace(59, 7, "123,400");
        capture += line + "\r\n";
    }
    dir.write("PCPLUS/PCPLUS.LOG", capture);

    // The state is shared with the screen procedure so that the test can still read the result and
    // the layout measures after the picture is taken.
    auto update = std::make_shared<AutomatedUpdateState>();
    program->screens[ScreenMode::AUTOMATED_UPDATE] = automated_update_screen_proc(update);
    // The system date screen's choice of a Dow Jones daily update, without its dialogs.
    program->screens[ScreenMode::SYSTEM_DATE] = [](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam,
                                                   ws::MsgParam) -> int16_t {
        // The switch is made from the Create message, so the command below ends in the update
        // screen without further input.
        if (msg != ws::Msg::Create) return 0;
        p.startup.same_slot_update = 2;
        p.startup.pending_update = 1;
        p.store.update = UpdateSettings{0, 0, p.store.calendar.latest_slot, p.store.calendar.latest_slot};
        return switch_screen(p, w, ScreenMode::AUTOMATED_UPDATE);
    };
    ASSERT_NO_FATAL_FAILURE(start_on_sample("automated_update"));
    command(kAdjustDate);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::AUTOMATED_UPDATE);
    QImage image;
    ASSERT_NO_FATAL_FAILURE(take_picture(image));
    EXPECT_EQ(update->run_state, kRunFinished);
    EXPECT_EQ(update->run.counters.stocks_updated, 5);

    const UpdateDisplay& d = update->display;
    EXPECT_EQ(test::rgb_at(image, image.width() - 3, image.height() / 2),
              0x000080u);                               // the dark blue ground
    EXPECT_EQ(test::rgb_at(image, 7, 7), 0xFFFFFFu);    // the panel's white frame
    EXPECT_EQ(test::rgb_at(image, 17, 15), 0x008000u);  // its green inside
    // Counts near-white pixels from y = 5 * d.em + 10 down to the bottom edge. Accepting channels
    // above 200 instead of exact white lets smoothed letter edges count too.
    int white_above_panel = 0;
    for (int y = 5 * d.em + 10; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = test::rgb_at(image, x, y);
            white_above_panel += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
        }
    EXPECT_GT(white_above_panel, 1000);  // the message lines
}

}  // namespace
}  // namespace zqt
