// The chart's menus on the real back end, off screen: check marks on the
// range shown, on Line Width while the lines are wider, on Start while the
// timer runs; a picture of the frame with the three menus opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <string>

#include "chart/chart_menu.h"
#include "chart/chart_screen.h"
#include "chart/chart_with_idle_menu.h"
#include "common/qt_screen_shot.h"
#include "common/sample_installation.h"
#include "common/test_support.h"
#include "shell/main_window.h"
#include "store/store_services.h"
#include "shell/wnd_proc.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

QMenuBar* frame_menu_bar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* bar = w->findChild<QMenuBar*>(); bar && bar->isVisible()) return bar;
    return nullptr;
}

// The pull-downs of the bar by their text without the mnemonic marks.
std::map<std::string, QMenu*> pull_downs(QMenuBar* bar) {
    std::map<std::string, QMenu*> out;
    for (QAction* a : bar->actions())
        if (a->menu()) out[a->text().remove(QLatin1Char('&')).toStdString()] = a->menu();
    return out;
}

// "text" -> checked, for the checkable items of a pull-down.
std::map<std::string, bool> marks(QMenu* menu) {
    std::map<std::string, bool> out;
    for (QAction* a : menu->actions())
        if (a->isCheckable() && a->isChecked()) out[a->text().toStdString()] = true;
    return out;
}

TEST(ChartMenuChecksQt, MarksFollowRangeLineWidthAndTimer) {
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem active(qt);
    test::ScratchDir dir;
    test::lay_out_installation(dir);
    Program program;
    auto chart = test::install_chart_with_idle_menu(program);
    open_main_window(program);
    ASSERT_TRUE(ws::save_window_image(program.shell.client,
                                      test::fresh_screenshot("chart_menu_start.png").string()));
    ASSERT_EQ(program.shell.screen_mode, ScreenMode::TABLE_MENU);
    // Colours that show every element (the sample's colour file has blue everywhere).
    const int16_t elements[8] = {0, 15, 8, 6, 3, 7, 14, 15};
    for (int i = 0; i < 8; ++i) program.store.colours.colour_slots[size_t(i)].number = elements[i];
    for (int i = 16; i < 32; ++i) program.store.colours.colour_slots[size_t(i)].number = int16_t(i - 16);
    resolve_colours(program.store);
    program.store.tables.columns[0].p2 = 401;  // red, full screen
    program.store.tables.columns[1].p2 = 213;  // green bars, bottom quarter
    program.store.saved.chart_range = 2;
    program.shell.screen_mode = ScreenMode::CHART;
    WndProc(program, program.shell.client, ws::Msg::Create, 0, 0);
    const ws::Window frame = program.shell.frame;
    auto command = [&](int16_t id) {
        ws::send_msg(program.shell.client, ws::Msg::Command, id, ws::CMD_FROM_MENU);
    };

    QMenuBar* bar = frame_menu_bar();
    ASSERT_NE(bar, nullptr);
    auto menus = pull_downs(bar);
    ASSERT_TRUE(menus.count("Range") && menus.count("Table") && menus.count("Timer"));
    // On entry: the range the parameter file gave, nothing else.
    EXPECT_EQ(marks(menus["Range"]), (std::map<std::string, bool>{{"260 Days", true}}));
    EXPECT_TRUE(marks(menus["Table"]).empty());
    EXPECT_TRUE(marks(menus["Timer"]).empty());
    EXPECT_TRUE(ws::query_menu_check(frame, kCmdFirstRange + 2));

    command(kCmdFirstRange + 1);
    command(kCmdLineWidth);
    command(kCmdTimerStart);
    EXPECT_EQ(marks(menus["Range"]), (std::map<std::string, bool>{{"390 Days", true}}));
    EXPECT_EQ(marks(menus["Table"]), (std::map<std::string, bool>{{"Line Width", true}}));
    EXPECT_EQ(marks(menus["Timer"]), (std::map<std::string, bool>{{"&Start", true}}));
    EXPECT_FALSE(ws::query_menu_check(frame, kCmdFirstRange + 2));

    // Choosing the checked range again keeps its mark (Qt would toggle it off).
    for (QAction* a : menus["Range"]->actions())
        if (a->text() == QLatin1String("390 Days")) a->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(marks(menus["Range"]), (std::map<std::string, bool>{{"390 Days", true}}));

    // The picture: the chart under its bar, with the three pull-downs open.
    QWidget* window = bar->window();
    QCoreApplication::processEvents();
    // The chart's first paint.
    ASSERT_TRUE(ws::save_window_image(program.shell.client,
                                      test::fresh_screenshot("chart_menu_client.png").string()));
    QPixmap picture = window->grab();
    {
        QPainter p(&picture);
        // Each under its title, moved right of the one before where they would overlap.
        int free_x = 0;
        for (const char* title : {"Table", "Timer", "Range"}) {
            QMenu* m = menus[title];
            m->ensurePolished();
            m->adjustSize();
            QPoint at =
                bar->mapTo(window, bar->actionGeometry(m->menuAction()).bottomLeft()) + QPoint(0, 1);
            at.setX(std::max(at.x(), free_x));
            const QPixmap shown = m->grab();
            p.drawPixmap(at, shown);
            free_x = at.x() + shown.width() + 8;
        }
    }
    const std::string png = test::fresh_screenshot("chart_menu_checks.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(png), "PNG"));
    EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());

    // Width 3 and then 1 again: the mark goes; Stop clears Start.
    command(kCmdLineWidth);
    EXPECT_TRUE(ws::query_menu_check(frame, kCmdLineWidth));
    command(kCmdLineWidth);
    command(kCmdTimerStop);
    EXPECT_TRUE(marks(menus["Table"]).empty());
    EXPECT_TRUE(marks(menus["Timer"]).empty());
    std::filesystem::remove(test::fresh_screenshot("chart_menu_start.png"));
    std::filesystem::remove(test::fresh_screenshot("chart_menu_client.png"));
    close_main_window(program);
}

}  // namespace
}  // namespace zqt
