// What a presentation space records: operations, colours, fonts and the
// measurements the screens lay text out by.
#include <gtest/gtest.h>

#include "winsys/record/record_window_system.h"

namespace zqt::ws {
namespace {

// Checks what drawing through a presentation space leaves behind in the recording back end. Each
// drawing call adds one entry to rec.ops(), which carries the state in force at that moment, while
// calls that only change state or move the position add none. A ScopedWindowSystem comes before
// any window or space is made, because free functions such as get_ps and create_std_window take no
// back end as an argument. The remaining tests read measurements and resolved colours straight
// from the space.
TEST(RecordDrawing, PaintRecordsOperationsWithTheirState) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    StdWindow win = create_std_window("T", [](Window w, Msg m, MsgParam a, MsgParam b) -> MsgResult {
        if (m != Msg::Paint) return default_window_proc(w, m, a, b);
        auto ps = begin_paint(w);
        ps->fill_rect(query_window_rect(w), CLR_DARKGRAY);
        ps->set_colour(CLR_BLACK);
        ps->box(Point{10, 385}, Point{160, 440}, BoxStyle::Fill);
        ps->set_line_type(LineType::Dot);
        ps->set_line_width(2);
        ps->move(Point{73, 35});
        ps->line(Point{591, 35});
        const Point pts[] = {{1, 1}, {2, 5}, {3, 2}};
        ps->polyline(pts);
        ps->set_colour(CLR_WHITE);
        ps->set_back_colour(CLR_BLACK);
        ps->text_opaque(Point{5, 6}, Rect{60, 20, 300, 60}, "READING START LIST");
        ps->set_rgb_colour_table();
        ps->set_colour(0x123456);
        ps->text_at(Point{1, 2}, "AB");
        ps->text("C");
        return 0;
    });
    // The handler draws only when the pump delivers Paint, so the frame gets its size first and
    // the fill covers the final client rectangle.
    set_window_pos(win.frame, 0, 0, 640, 480, SWP_SIZE);
    rec.pump();
    const auto& ops = rec.ops();
    // Seven entries for fill, box, line, polyline and three texts; move and the setters add
    // nothing. A second paint would double the count.
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::FillRect);
    EXPECT_EQ(ops[0].colour, CLR_DARKGRAY);
    EXPECT_EQ(ops[0].rect, query_window_rect(win.client));
    EXPECT_EQ(ops[0].surface, win.client);

    EXPECT_EQ(ops[1].kind, DrawOp::Kind::Box);
    EXPECT_EQ(ops[1].box_style, BoxStyle::Fill);
    EXPECT_EQ(ops[1].points, (std::vector<Point>{{10, 385}, {160, 440}}));
    EXPECT_EQ(ops[1].colour, CLR_BLACK);

    EXPECT_EQ(ops[2].kind, DrawOp::Kind::Line);
    EXPECT_EQ(ops[2].points, (std::vector<Point>{{73, 35}, {591, 35}}));
    EXPECT_EQ(ops[2].line_type, LineType::Dot);
    EXPECT_EQ(ops[2].line_width, 2);
    // A polyline starts at the current position, the end of the line.
    EXPECT_EQ(ops[3].points, (std::vector<Point>{{591, 35}, {1, 1}, {2, 5}, {3, 2}}));

    EXPECT_EQ(ops[4].kind, DrawOp::Kind::Text);
    EXPECT_TRUE(ops[4].opaque);
    EXPECT_EQ(ops[4].rect, (Rect{60, 20, 300, 60}));
    EXPECT_EQ(ops[4].back_colour, CLR_BLACK);
    EXPECT_EQ(ops[4].text, "READING START LIST");

    // The colour is stored as it was set, with the mode beside it: ops[0] keeps an index, this one
    // a plain RGB value.
    EXPECT_TRUE(ops[5].rgb_mode);
    EXPECT_EQ(ops[5].colour, 0x123456);
    // text() continues where the previous text ended: 2 default characters on.
    EXPECT_EQ(ops[6].points[0], (Point{1 + 2 * rec.font_rules().default_advance, 2}));
    EXPECT_TRUE(rec.has_text("C"));
    // The match is on a whole recorded string; a part of "READING START LIST" does not count.
    EXPECT_FALSE(rec.has_text("READING"));
}

TEST(RecordDrawing, LogicalFontsAndCharacterBoxes) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    auto ps = get_ps(DESKTOP);
    const FontMetrics def = ps->font_metrics();
    EXPECT_EQ(def.ave_char_width, 7);
    EXPECT_EQ(def.max_baseline_ext, 16);
    EXPECT_EQ(def.em_height, 12);

    // Id 0 stands for the default font, so it cannot be defined.
    EXPECT_FALSE(ps->create_logical_font(0, "Courier"));
    ASSERT_TRUE(ps->create_logical_font(1, "Helvetica Bold Italic"));
    ps->set_char_set(1);
    EXPECT_EQ(ps->current_face(), "Helvetica Bold Italic");
    EXPECT_EQ(ps->font_resolution(), (Point{96, 96}));
    // Natural size: 12 points at 96 dpi = 16 device units.
    EXPECT_EQ(ps->font_metrics().em_height, 16);

    // A 40 x 100 box: 60 % advances, 80/20 ascender/descender.
    ps->set_char_box(make_fixed(40), make_fixed(100));
    // Five characters at 60 % of 40 give 5 * 24 = 120, which is also where following text would
    // start. The box is relative to the baseline, hence 80 above and 20 below.
    const TextBox tb = ps->text_box("ZQT/2");
    EXPECT_EQ(tb.top_right.x - tb.top_left.x, 5 * 24);
    EXPECT_EQ(tb.top_left.y, 80);
    EXPECT_EQ(tb.bottom_left.y, -20);
    EXPECT_EQ(tb.concat, (Point{120, 0}));
    const FontMetrics m = ps->font_metrics();
    EXPECT_EQ(m.ave_char_width, 24);
    EXPECT_EQ(m.em_height, 100);
    EXPECT_EQ(m.max_baseline_ext, 100);

    ps->text_at(Point{3, 4}, "X");
    EXPECT_EQ(rec.ops().back().font, "Helvetica Bold Italic");
    EXPECT_EQ(rec.ops().back().box_h, make_fixed(100));

    // Deleting the selected set falls back to set 0, and the width is 7 again although the test
    // never resets the character box.
    ps->delete_set_id(1);
    EXPECT_EQ(ps->char_set(), 0);
    EXPECT_EQ(ps->font_metrics().ave_char_width, 7);
    ps->set_char_set(9);  // undefined: the default font
    EXPECT_EQ(ps->current_face(), "");
}

TEST(RecordDrawing, BackgroundOverpaintClearsTheTextBox) {
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    auto ps = get_ps(DESKTOP);
    ps->set_back_mix(BackMix::Overpaint);
    ps->text_at(Point{10, 20}, "AB");
    const DrawOp& op = rec.ops().back();
    EXPECT_TRUE(op.opaque);
    // Two characters of 7 make the box 14 wide, from 10 to 24. Its height of 16 lies around the
    // baseline at 20: 4 below and 12 above.
    EXPECT_EQ(op.rect, (Rect{10, 16, 24, 32}));
}

TEST(RecordDrawing, ColourResolution) {
    EXPECT_EQ(standard_rgb(CLR_DARKGRAY), 0x808080);
    EXPECT_EQ(standard_rgb(CLR_PALEGRAY), 0xCCCCCC);
    EXPECT_EQ(standard_rgb(CLR_BROWN), 0x808000);
    EXPECT_EQ(standard_rgb(CLR_WHITE), 0xFFFFFF);
    // An index outside the table resolves to black.
    EXPECT_EQ(standard_rgb(99), 0x000000);
    RecordWindowSystem rec;
    ScopedWindowSystem active(rec);
    auto ps = get_ps(DESKTOP);
    EXPECT_EQ(ps->resolve(CLR_BLUE), 0x0000FF);
    EXPECT_EQ(ps->resolve(CLR_DEFAULT_COLOUR, true), 0xFFFFFF);
    ps->set_rgb_colour_table();
    // In RGB mode the number is the colour itself: CLR_BLUE is index 1, so it comes out as
    // 0x000001 until the table is reset.
    EXPECT_EQ(ps->resolve(CLR_BLUE), 0x000001);
    ps->reset_colour_table();
    EXPECT_EQ(ps->resolve(CLR_RED), 0xFF0000);
}

}  // namespace
}  // namespace zqt::ws
