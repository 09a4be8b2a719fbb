/*
 * Draws the menu's panels: a title box in the middle and a stock box on either side, both showing
 * the same stock. Box corners are given in layout units and turned into client positions through
 * the ScreenFrame, so the panels follow the client size kept by the shell. The paint entry decides
 * between a whole repaint and a redraw of the stock boxes alone, from the last command and the
 * whole-paint flag in the menu state. It clears both once the drawing is done, so each request
 * serves one paint.
 */
#include <cstdio>
#include <string>

#include "store/stock_cache.h"
#include "tables/table_menu_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

// Each frame lies 5 layout units outside the box it surrounds on every side, as 175 and 180 at the
// left of the title; move the two together.
constexpr FrameBox kTitleFrame{175, 385, 450, 440};
constexpr FrameBox kTitleBox{180, 390, 445, 435};
constexpr FrameBox kLeftFrame{10, 385, 160, 440};
constexpr FrameBox kRightFrame{460, 385, 610, 440};
constexpr FrameBox kLeftStockBox{15, 390, 155, 435};
constexpr FrameBox kRightStockBox{465, 390, 605, 435};

// Character widths left of a box's centre where its text lines start.
constexpr int32_t kTitleIndent = 12;
// The number line, such as "SYMBOL : 0012", has 13 characters, so starting 7 widths left of the
// centre roughly centres it.
constexpr int32_t kStockIndent = 7;

// Characters drawn of the stock's lines: the name line keeps room for a
// symbol of five characters.
constexpr size_t kNameLineLength = 12;

struct DeviceBox {
    ws::Point a;
    ws::Point b;
};

DeviceBox on_client(const ScreenFrame& f, const FrameBox& box) {
    return DeviceBox{f.at(box.x0, box.y0), f.at(box.x1, box.y1)};
}

void outline(ws::PresentationSpace& ps, const DeviceBox& box, int32_t colour) {
    ps.set_colour(colour);
    ps.box(box.a, box.b, ws::BoxStyle::Outline);
}

// Two lines of text in a box, each starting indent character widths left of
// the box's centre.
void two_lines(ws::PresentationSpace& ps, const Program& program, const DeviceBox& box, int32_t indent,
               const std::string& upper, const std::string& lower) {
    const BoxTextLines lines = box_text_lines(box.a.y, box.b.y, program.shell.line_height);
    // For a box from x = 15 to 155 and characters 8 wide, the stock lines start at 85 - 7 * 8 =
    // 29.
    const int32_t x = (box.a.x + box.b.x) / 2 - indent * program.shell.char_width;
    ps.set_colour(CLR_WHITE);
    ps.text_at({x, lines.upper}, upper);
    ps.text_at({x, lines.lower}, lower);
}

void draw_title(ws::PresentationSpace& ps, const Program& program, const ScreenFrame& f,
                ws::Window client) {
    ps.fill_rect(ws::query_window_rect(client), CLR_DARKGRAY);
    outline(ps, on_client(f, kTitleFrame), CLR_BLACK);
    outline(ps, on_client(f, kTitleBox), CLR_DARKGREEN);
    outline(ps, on_client(f, kLeftFrame), CLR_BLACK);
    outline(ps, on_client(f, kRightFrame), CLR_BLACK);
    two_lines(ps, program, on_client(f, kTitleBox), kTitleIndent, "TECHNICAL ANALYSIS",
              "  TABLE FUNCTIONS ");
}

// Only the stock boxes are redrawn after NEXT or PREV SYMBOL: clear what
// the previous stock left inside them.
void clear_inside(ws::PresentationSpace& ps, const DeviceBox& box) {
    ps.fill_rect(ws::Rect{box.a.x + 1, box.a.y + 1, box.b.x, box.b.y}, CLR_DARKGRAY);
}

void draw_stock(ws::PresentationSpace& ps, Program& program, const ScreenFrame& f, bool clear) {
    const DeviceBox left = on_client(f, kLeftStockBox);
    const DeviceBox right = on_client(f, kRightStockBox);
    if (clear) {
        clear_inside(ps, left);
        clear_inside(ps, right);
    }
    // The outlines come after the clearing, so an edge touched by the fill is drawn again.
    outline(ps, left, CLR_DARKBLUE);
    outline(ps, right, CLR_DARKBLUE);

    StockCache& cache = program.store.cache;
    // The text below is taken from work_stock and symbol_key, not from current_stock, so the stock
    // must be selected first.
    select_stock(program.store, cache.current_stock);
    char buf[40];
    std::snprintf(buf, sizeof buf, "SYMBOL : %4.4d", cache.work_stock);
    const std::string number = buf;
    // The precision stops the read after 8 characters even if the key has no terminator. The cut
    // to 12 then leaves 5 of them: ABCDEFGH is drawn as "NAME : ABCDE".
    std::snprintf(buf, sizeof buf, "NAME : %.8s", cache.symbol_key);
    const std::string name = std::string(buf).substr(0, kNameLineLength);
    two_lines(ps, program, left, kStockIndent, name, number);
    two_lines(ps, program, right, kStockIndent, name, number);
}

}  // namespace

ScreenFrame table_menu_frame(const Program& program) {
    return ScreenFrame{program.store.saved.client_width, program.store.saved.client_height};
}

void paint_table_menu(Program& program, TableMenuState& state, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    // Returning here leaves the flags as they are, so a whole paint that is due is still due at
    // the next attempt.
    if (!ps) return;
    const ScreenFrame f = table_menu_frame(program);
    const bool stock_only =
        !state.whole_paint_due && (state.last_command == kNextSymbol || state.last_command == kPrevSymbol);
    if (!stock_only) draw_title(*ps, program, f, client);
    draw_stock(*ps, program, f, stock_only);
    // Without this reset, a later paint for some other reason would still redraw only the stock
    // boxes and leave the rest of the client undrawn.
    state.last_command = 0;
    state.whole_paint_due = 0;
}

}  // namespace zqt
