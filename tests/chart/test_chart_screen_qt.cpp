// The chart screen and a colour window on the real back end, off screen:
// the whole program from start-up to the chart, the palette window opened
// from the menu, stepped, closed, and the chart drawn again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <filesystem>
#include <functional>

#include "chart/chart_menu.h"
#include "chart/chart_screen.h"
#include "chart/chart_with_idle_menu.h"
#include "common/sample_installation.h"
#include "common/test_support.h"
#include "shell/dialog_templates.h"
#include "shell/main_window.h"
#include "shell/wnd_proc.h"
#include "store/store_services.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

// Handles events in slices of up to 10 ms until done() holds or limit_ms has passed. The condition
// is asked before the first slice, so one that already holds returns without handling events, and
// again at the end, so one that comes true in the last slice still counts. It is asked more than
// once and must not change what it tests.
bool spin_until(const std::function<bool()>& done, int limit_ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limit_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A condition that stays false makes spin_until use up its whole limit, so events are handled for
// about ms milliseconds.
void spin(int ms) {
    spin_until([] { return false; }, ms);
}

TEST(ChartScreenQt, PaletteWindowFromTheMenuAndTheChartAfterIt) {
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem active(qt);
    test::ScratchDir dir;
    test::lay_out_installation(dir);
    Program program;
    auto chart = test::install_chart_with_idle_menu(program);
    open_main_window(program);
    // The start-up runs inside the event loop. The store can be changed only once the table menu
    // is up, since the loading would otherwise still be to come.
    ASSERT_TRUE(spin_until([&] { return program.shell.screen_mode == ScreenMode::TABLE_MENU; }));

    // Colours that show every element (the sample's colour file has blue everywhere).
    const int16_t elements[8] = {0, 15, 8, 6, 3, 7, 14, 15};
    for (int i = 0; i < 8; ++i) program.store.colours.colour_slots[size_t(i)].number = elements[i];
    // Slots 16 to 31 are the palette's entries. Entry n gets colour n, so entry 0 starts at 0 and
    // two steps up make it 2.
    for (int i = 16; i < 32; ++i) program.store.colours.colour_slots[size_t(i)].number = int16_t(i - 16);
    // Has to follow the changes above, which set only the colour numbers, not the resolved
    // colours.
    resolve_colours(program.store);
    program.store.tables.columns[0].p2 = 401;  // red, full screen
    program.store.tables.columns[1].p2 = 213;  // green bars, bottom quarter

    // The chart is entered by hand instead of through the table list: the mode comes first, so
    // that the Create message is handled with the chart as the current screen.
    program.shell.screen_mode = ScreenMode::CHART;
    WndProc(program, program.shell.client, ws::Msg::Create, 0, 0);
    spin(100);
    EXPECT_EQ(ws::frame_menu(program.shell.frame), kChartMenuId);
    const fs::path out = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(out);
    ASSERT_TRUE(ws::save_window_image(program.shell.client, (out / "chart_screen_aaa.png").string()));

    ws::active_window_system().user_menu(program.shell.frame, kCmdPalette);
    ASSERT_TRUE(spin_until([&] { return program.dialog.dialog_kind == 177; }));
    // The focus is on a button inside the swatch control, and the control is a child of the
    // dialog, so the dialog is two parents up.
    const ws::Window control = ws::parent_of(ws::query_focus());
    const ws::Window dlg = ws::parent_of(control);
    ASSERT_EQ(ws::dialog_template_id(dlg), 41);
    ASSERT_EQ(ws::window_id(control), kSwatchControl);
    ws::active_window_system().user_click(ws::window_from_id(control, 103));
    ws::active_window_system().user_click(ws::window_from_id(control, 103));
    spin(50);
    EXPECT_EQ(program.store.colours.colour_slots[16].number, 2);
    EXPECT_EQ(ws::query_window_text(ws::window_from_id(control, 13)), "Color 00 = 002");
    const std::string png = (out / "colour_palette_window.png").string();
    ASSERT_TRUE(ws::save_window_image(dlg, png));
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    // The sample (colour 2, green) lies across the white and the black halves.
    const int w = image.width(), h = image.height();
    // Counted from the right edge, black covers the last 80 pixels and white the 80 before them,
    // while the sample runs from 150 to 10. So 120 and 40 hit the sample, 155 the white margin and
    // 5 the black one.
    EXPECT_EQ(image.pixelColor(w - 120, h / 2).rgb() & 0xFFFFFF, 0x00FF00u) << "over white";
    EXPECT_EQ(image.pixelColor(w - 40, h / 2).rgb() & 0xFFFFFF, 0x00FF00u) << "over black";
    EXPECT_EQ(image.pixelColor(w - 155, h / 2).rgb() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixelColor(w - 5, h / 2).rgb() & 0xFFFFFF, 0x000000u);

    ws::active_window_system().user_click(ws::window_from_id(control, 1));
    ASSERT_TRUE(spin_until([&] { return program.dialog.dialog_kind == 0; }));
    EXPECT_FALSE(ws::is_window(dlg));
    spin(100);
    EXPECT_EQ(chart->redraw_request, RedrawRequest::kFullRebuild);
    ASSERT_TRUE(
        ws::save_window_image(program.shell.client, (out / "chart_screen_after_palette.png").string()));
    close_main_window(program);
}

}  // namespace
}  // namespace zqt
