// The colour windows: stepping with the wrap, storing at every step, the
// palette's NEXT, the sample on black and white, the keys, and the
// close-and-repaint handshake with the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_menu.h"
#include "chart/test_chart_screen_fixture.h"
#include "screens/common/colour_control.h"
#include "shell/dialog_templates.h"
#include "store/store_services.h"
#include "winsys/window_system.h"

namespace zqt {
namespace {

using ws::DrawOp;

class ColourControlTest : public test::ChartScreenTest {
protected:
    ws::Window dlg = ws::NO_WINDOW;

    ws::Window control() const { return ws::window_from_id(dlg, kSwatchControl); }
    std::string shown() const { return ws::query_window_text(ws::window_from_id(control(), 13)); }
    void press(int16_t id) { rec.press(dlg, id); }
    // The colour window the last menu command opened.
    void open_by_menu(int16_t id) {
        const int16_t template_id = id == kCmdPalette ? kTemplatePalette : kTemplateElementColour;
        menu(id);
        ASSERT_EQ(rec.dialogs_opened().back(), template_id);
        dlg = ws::parent_of(ws::query_focus());
        dlg = ws::parent_of(dlg);
        ASSERT_EQ(ws::dialog_template_id(dlg), template_id);
    }
    // The filled boxes last drawn on the control.
    std::vector<const DrawOp*> sample_boxes() const {
        std::vector<const DrawOp*> boxes;
        for (const auto& op : rec.ops())
            if (op.surface == control() && op.kind == DrawOp::Kind::Box) boxes.push_back(&op);
        if (boxes.size() > 3) boxes.erase(boxes.begin(), boxes.end() - 3);
        return boxes;
    }
    int16_t slot(int i) const { return program->store.colours.colour_slots[size_t(i)].number; }
};

TEST_F(ColourControlTest, ElementColourWrapsStoresEveryStepAndPaintsTheSample) {
    enter_chart();
    store().colours.colour_slots[3].number = 14;
    open_by_menu(24);  // "~Day": element colour 3
    EXPECT_EQ(program->dialog.dialog_kind, 107);
    EXPECT_EQ(store().colours.colours_changed, 1);
    EXPECT_EQ(program->dialog.request.palette_slot, 3);
    EXPECT_EQ(program->dialog.request.big_step, 4);
    EXPECT_EQ(program->dialog.request.maximum, 15);
    EXPECT_EQ(shown(), "Color = 014");

    press(104);  // >> : 18 exceeds 15, wrap to 0
    EXPECT_EQ(shown(), "Color = 000");
    EXPECT_EQ(slot(3), 0);
    EXPECT_EQ(store().colours.colour_slots[3].resolved, CLR_BLACK);
    press(103);
    press(103);
    press(101);  // << from 2: 15
    EXPECT_EQ(shown(), "Color = 015");
    EXPECT_EQ(slot(3), 15);
    EXPECT_EQ(store().colours.colour_slots[3].resolved, CLR_WHITE);
    EXPECT_EQ(program->dialog.request.colour_index, 15);

    // The sample: black on the right, white beside it, the colour across both.
    const ws::Rect r = ws::query_window_rect(control());
    const auto boxes = sample_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->colour, CLR_BLACK);
    EXPECT_EQ(boxes[0]->points, (std::vector<ws::Point>{{r.x_right - 80, 0}, {r.x_right, r.y_top}}));
    EXPECT_EQ(boxes[1]->colour, CLR_WHITE);
    EXPECT_EQ(boxes[1]->points, (std::vector<ws::Point>{{r.x_right - 160, 0}, {r.x_right - 80, r.y_top}}));
    EXPECT_EQ(boxes[2]->colour, CLR_WHITE);
    EXPECT_EQ(boxes[2]->points,
              (std::vector<ws::Point>{{r.x_right - 150, 10}, {r.x_right - 10, r.y_top - 10}}));
    EXPECT_EQ(boxes[2]->box_style, ws::BoxStyle::Fill);

    // Escape closes the window and keeps the colour, as OK does.
    rec.type_key(ws::VK_ESC);
    EXPECT_FALSE(ws::is_window(dlg));
    EXPECT_EQ(program->dialog.dialog_kind, 1);
    EXPECT_EQ(slot(3), 15);
    rec.pump();
    EXPECT_EQ(program->dialog.dialog_kind, 0);
}

TEST_F(ColourControlTest, ThePaletteKeepsEachEntryAndNextWrapsToEntryZero) {
    enter_chart();
    open_by_menu(kCmdPalette);
    EXPECT_EQ(program->dialog.dialog_kind, 177);
    EXPECT_EQ(shown(), "Color 00 = 001");  // slot 16 holds colour 1
    for (int entry = 0; entry < 16; ++entry) {
        for (int k = 0; k < entry; ++k) press(103);
        press(100);  // NEXT
    }
    EXPECT_EQ(shown(), "Color 00 = 001");
    EXPECT_EQ(program->dialog.request.colour_index, 0);
    for (int entry = 0; entry < 16; ++entry) EXPECT_EQ(slot(16 + entry), (1 + entry) % 16) << entry;

    // The keys: Down from << reaches NEXT (the sixth position), Enter presses it.
    rec.type_key(ws::VK_DOWN);
    EXPECT_EQ(program->dialog.focus_position, 6);
    EXPECT_EQ(ws::window_id(ws::query_focus()), 100);
    rec.type_key(ws::VK_NEWLINE);
    EXPECT_EQ(shown(), "Color 01 = 002");
    rec.type_key(ws::VK_UP);  // 6 wraps to 1: <<
    rec.type_key(ws::VK_UP);
    EXPECT_EQ(ws::window_id(ws::query_focus()), 102);
    rec.type_key(ws::VK_ENTER);  // <
    EXPECT_EQ(slot(17), 1);

    press(1);
    EXPECT_EQ(program->dialog.request.value, 1);  // the entry number
    EXPECT_EQ(program->dialog.dialog_kind, 1);
    EXPECT_FALSE(ws::is_window(dlg));
}

TEST_F(ColourControlTest, AnOpenColourWindowKeepsTheChartUnpaintedUntilItCloses) {
    enter_chart();
    open_by_menu(21);  // background
    press(103);        // colour 2: green
    EXPECT_EQ(store().colours.colour_slots[0].resolved, CLR_GREEN);
    // The chart window uncovered while the colour window is open.
    rec.clear_ops();
    ws::invalidate(client(), true);
    menu(kCmdNext);
    EXPECT_EQ(chart_ops(), 0u);
    // No second dialog takes DialogKind over.
    const size_t opened = rec.dialogs_opened().size();
    menu(kCmdPalette);
    menu(kCmdSymbol);
    EXPECT_EQ(rec.dialogs_opened().size(), opened);
    // Nor does the chart leave while the window is open.
    menu(kCmdExit);
    letter('t');
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::CHART);

    press(1);
    rec.pump();
    EXPECT_EQ(program->dialog.dialog_kind, 0);
    ASSERT_GT(chart_ops(), 0u);
    bool green_fill = false;
    for (const auto& op : rec.ops())
        if (op.surface == client() && op.kind == DrawOp::Kind::FillRect)
            green_fill = op.colour == CLR_GREEN;
    EXPECT_TRUE(green_fill);
    // The Next pressed while the window was open is drawn now, whole: the
    // next Next goes on from there.
    EXPECT_EQ(stock(), 2);
    EXPECT_TRUE(chart_shows("BBB CORP"));
    EXPECT_FALSE(chart_shows("AAA CORP"));
    rec.clear_ops();
    menu(kCmdNext);
    EXPECT_EQ(stock(), 3);
    EXPECT_TRUE(chart_shows("CCC CORP"));
}

TEST_F(ColourControlTest, WithMoreColoursTheSampleShowsThePaletteRgb) {
    store().settings.max_colours = 64;
    for (int c = 0; c < 64; ++c) store().colours.palette[size_t(c)] = c * 0x030201;
    resolve_colours(store());
    enter_chart();
    open_by_menu(22);  // border
    EXPECT_EQ(program->dialog.request.maximum, 63);
    EXPECT_EQ(program->dialog.request.big_step, 16);
    press(104);  // 1 + 16
    EXPECT_EQ(shown(), "Color = 017");
    EXPECT_EQ(store().colours.colour_slots[1].resolved, 17 * 0x030201);
    const auto boxes = sample_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(boxes[2]->rgb_mode);
    EXPECT_EQ(boxes[2]->colour, 17 * 0x030201);
    EXPECT_EQ(boxes[0]->colour, 0x000000);
    EXPECT_EQ(boxes[1]->colour, 0xFFFFFF);
}

TEST_F(ColourControlTest, TheGraphColourWindowOnlyReportsItsValue) {
    DialogRequest& r = program->dialog.request;
    r.value = 5;
    r.minimum = 0;
    r.maximum = 15;
    r.display_id = 13;
    r.big_step = 3;
    program->dialog.dialog_kind = 127;
    dlg = open_graph_colour_dialog(*program);
    ASSERT_NE(dlg, ws::NO_WINDOW);
    EXPECT_EQ(ws::dialog_template_id(dlg), 7);
    EXPECT_EQ(shown(), "Color = 05");
    const auto before = store().colours.colour_slots;
    press(104);
    press(103);  // 9
    EXPECT_EQ(shown(), "Color = 09");
    const auto boxes = sample_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2]->colour, store().colours.colour_slots[16 + 9].resolved);
    ws::send_msg(control(), ws::Msg::Command, ws::make_param(2, ws::CMD_FROM_OTHER));  // cancel
    EXPECT_EQ(program->dialog.dialog_kind, 1);
    EXPECT_FALSE(ws::is_window(dlg));
    EXPECT_EQ(r.value, 9);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(store().colours.colour_slots[i].number, before[i].number);
}

}  // namespace
}  // namespace zqt
