/*
 * Draws the fixed part of the column editor: a dark gray background and a double-outlined title
 * box with two lines of text. column_editor_frame makes the frame from the saved client size; the
 * box is scaled by it here, and the screen code places its list and buttons with the same frame,
 * so the two stay aligned.
 */
#include "tables/column_editor_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

// Character widths left of the title box's centre where each line starts.
constexpr int32_t kLowerIndent = 12;
constexpr int32_t kUpperIndent = 16;

void outline(ws::PresentationSpace& ps, ws::Point a, ws::Point b, int32_t colour) {
    ps.set_colour(colour);
    ps.box(a, b, ws::BoxStyle::Outline);
}

}  // namespace

ScreenFrame column_editor_frame(const Program& program) {
    return ScreenFrame{program.store.saved.client_width, program.store.saved.client_height};
}

void paint_column_editor(Program& program, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    if (!ps) return;
    const ScreenFrame f = column_editor_frame(program);
    // The fill covers the whole client area, so it has to come before the boxes and the text.
    ps->fill_rect(ws::query_window_rect(client), CLR_DARKGRAY);
    outline(*ps, f.at(10, 385), f.at(610, 440), CLR_BLACK);
    const ws::Point a = f.at(15, 390);
    const ws::Point b = f.at(605, 435);
    outline(*ps, a, b, CLR_BROWN);

    const int32_t cw = program.shell.char_width;
    const int32_t centre = (a.x + b.x) / 2;
    const BoxTextLines lines = box_text_lines(a.y, b.y, program.shell.line_height);
    ps->set_colour(CLR_WHITE);
    ps->text_at({centre - kLowerIndent * cw, lines.lower}, "MODIFY TABLE COLUMNS");
    ps->text_at({centre - kUpperIndent * cw, lines.upper}, "TECHNICAL ANALYSIS FUNCTION");
}

}  // namespace zqt
