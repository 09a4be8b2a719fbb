// The earnings screen's picture: the boxes, the stock's heading, the quarter
// table and the statistics panel.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "maintenance/earnings_screen_parts.h"
#include "shell/title_layout.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int32_t kScreenFont = 1;
// The font is sized so that this text spans 285 of the 620 units across
// and 17 of the 450 units up.
constexpr const char* kSizingText = "RRRRR22222SSSSS55555KKKKK888884444";

// One entry of the background picture: a rectangle in the 620 x 450 units of the frame and the
// colour that fills it.
struct ColouredBox {
    FrameBox box;
    int32_t colour;
};

// The order matters: paint_earnings fills these from first to last, and each inner box follows the
// outer one it lies in. An inner box is 5 units smaller on every side, as 15..155 inside 10..160,
// so what remains of the outer box shows as a border. Put the other way round, the outer fill
// would cover the inner one.
constexpr ColouredBox kBoxes[] = {
    {{10, 385, 160, 440}, CLR_BLACK},  {{460, 385, 610, 440}, CLR_BLACK}, {{15, 390, 155, 435}, CLR_GREEN},
    {{465, 390, 605, 435}, CLR_GREEN}, {{175, 385, 450, 440}, CLR_BLACK}, {{180, 390, 445, 435}, CLR_RED},
    {{10, 10, 305, 160}, CLR_GREEN},   {{15, 15, 300, 155}, CLR_BLACK},   {{315, 10, 610, 370}, CLR_GREEN},
    {{320, 15, 605, 365}, CLR_BLACK},
};

// Characters drawn of the stock's heading lines: the name line keeps room
// for a symbol of five characters.
constexpr size_t kNumberLineLength = 13;
constexpr size_t kNameLineLength = 12;

struct ScreenFont {
    int32_t cw = 0;  // average character width
    int32_t lh = 0;  // maximum baseline extent
    int32_t em = 0;  // em height
};

// Sets the character box from a size in tenths. The size is worked out in device units from the
// font resolution and then converted to page units; subtracting the converted origin leaves a pure
// width and height, free of any shift in the page transform.
void set_char_box_tenths(ws::PresentationSpace& ps, int32_t tenths_w, int32_t tenths_h) {
    const ws::Point res = ps.font_resolution();
    const ws::Point corner =
        ps.device_to_page({char_box_fixed(res.x, tenths_w), char_box_fixed(res.y, tenths_h)});
    const ws::Point origin = ps.device_to_page({0, 0});
    ps.set_char_box(corner.x - origin.x, corner.y - origin.y);
}

// Works in two passes: it selects the font at a trial size of 120 tenths, measures kSizingText,
// and scales each direction on its own by wanted / measured. A text 570 wide where 285 is wanted
// gives 285 * 120 / 570 = 60 tenths. The font stays selected on return, so the caller has to
// deselect and delete it.
ScreenFont size_font(ws::PresentationSpace& ps, const ScreenFrame& f) {
    ps.create_logical_font(kScreenFont, "Courier Italic");
    ps.set_char_set(kScreenFont);
    set_char_box_tenths(ps, 120, 120);
    const ws::TextBox tb = ps.text_box(kSizingText);
    const int32_t measured_w = tb.top_right.x - tb.top_left.x;
    const int32_t measured_h = tb.top_left.y - tb.bottom_left.y;
    const int32_t wanted_w = f.x(285);
    const int32_t wanted_h = f.y(17);
    // A font that measures nothing, or a window too small for the text,
    // keeps the first size rather than dividing by zero or vanishing.
    if (measured_w > 0 && measured_h > 0 && wanted_w > 0 && wanted_h > 0)
        set_char_box_tenths(ps, std::max(1, wanted_w * 120 / measured_w),
                            std::max(1, wanted_h * 120 / measured_h));
    // Read only after the final size is set, since all later columns and line heights are
    // multiples of these numbers.
    const ws::FontMetrics m = ps.font_metrics();
    return ScreenFont{m.ave_char_width, m.max_baseline_ext, m.em_height};
}

int32_t middle(const ScreenFrame& f, int32_t x0, int32_t x1) { return (f.x(x0) + f.x(x1)) / 2; }

// Draws the same two lines in the left and right boxes and the title in the middle one. The lines
// are placed by counting average character widths from the centre, which suits a fixed-pitch font.
// The stock is selected first because both texts are read from the cache.
void draw_heading(ws::PresentationSpace& ps, Program& program, const ScreenFrame& f,
                  const ScreenFont& font) {
    const BoxTextLines lines = box_text_lines(f.y(390), f.y(435), font.em);
    StockCache& cache = program.store.cache;
    select_stock(program.store, cache.current_stock);
    char buf[40];
    // Stock 7 gives "SYMBOL : 0007", exactly the 13 characters that are kept.
    std::snprintf(buf, sizeof buf, "SYMBOL : %4.4d", cache.work_stock);
    const std::string number = std::string(buf).substr(0, kNumberLineLength);
    // The precision limits the read to eight characters of the key; the cut to 12 then leaves five
    // of them after the seven of "NAME : ".
    std::snprintf(buf, sizeof buf, "NAME : %.8s", cache.symbol_key);
    const std::string name = std::string(buf).substr(0, kNameLineLength);

    ps.set_colour(CLR_BLACK);
    for (const int32_t centre : {middle(f, 15, 155), middle(f, 460, 610)}) {
        ps.text_at({centre - 6 * font.cw, lines.lower}, number);
        ps.text_at({centre - 6 * font.cw, lines.upper}, name);
    }
    const int32_t title_centre = middle(f, 180, 445);
    ps.text_at({title_centre - 6 * font.cw, lines.lower}, "EARNINGS DATA");
    ps.text_at({title_centre - 8 * font.cw, lines.upper}, "TECHNICAL ANALYSIS");
}

// An amount at column x, with its "-" three columns on when it is negative.
void amount_at(ws::PresentationSpace& ps, int32_t x, int32_t y, int32_t cw, int32_t value) {
    // amount_text drops the sign, hence the separate "-". For -5 the text is "    0.05", and
    // column 3 is the blank just before the 0.
    ps.text_at({x, y}, amount_text(value));
    if (value < 0) ps.text_at({x + 3 * cw, y}, "-");
}

// Where the quarter table lies: its left edge and the height of its top.
struct QuarterTable {
    int32_t x0 = 0;
    int32_t top = 0;
};

// Headings and rows both take their origin from here, so a change moves them together and keeps
// the columns aligned.
QuarterTable quarter_table(const ScreenFrame& f, const ScreenFont& font) {
    return QuarterTable{f.x(320) - font.cw / 2, f.y(343) - font.lh / 2};
}

// Heights grow upwards, so lines further down subtract more line heights: the titles are one below
// the top, the rules two, and draw_quarter_rows starts at three.
void draw_quarter_headings(ws::PresentationSpace& ps, const ScreenFrame& f, const ScreenFont& font) {
    const QuarterTable t = quarter_table(f, font);
    const int32_t top = t.top;
    auto col = [&](int32_t n) { return t.x0 + n * font.cw; };
    const int32_t titles = top - font.lh;
    ps.text_at({col(2), titles}, "QTR");
    ps.text_at({col(6), titles}, "YR");
    ps.text_at({col(11), titles}, "QTR");
    ps.text_at({col(17), titles}, "YEAR");
    ps.text_at({col(24), titles}, "QTR");
    ps.text_at({col(29), titles}, "YEAR");
    const int32_t rule = top - 2 * font.lh;
    ps.text_at({col(2), rule}, "---");
    ps.text_at({col(6), rule}, "---");
    ps.text_at({col(10), rule}, "-----");
    ps.text_at({col(17), rule}, "----");
    ps.text_at({col(23), rule}, "-----");
    ps.text_at({col(29), rule}, "----");
}

void draw_quarter_rows(ws::PresentationSpace& ps, const ScreenFrame& f, const ScreenFont& font,
                       const EarningsFigures& figures) {
    const QuarterTable t = quarter_table(f, font);
    const int32_t cw = font.cw;
    const int32_t top = t.top;
    auto col = [&](int32_t n) { return t.x0 + n * cw; };
    // Month, year and quarterly earnings exist for every row; the figures that need earlier
    // quarters follow in a second loop.
    for (int i = 0; i < kQuarterRows; ++i) {
        const QuarterRow& row = figures.quarters[size_t(i)];
        const int32_t y = top - (i + 3) * font.lh;
        ps.text_at({col(2), y}, month_text(row.month));
        char year[8];
        std::snprintf(year, sizeof year, "%2.2d", row.year);
        ps.text_at({col(6), y}, year);
        // The amount is eight characters wide and covers columns 7 to 14. The annual sum starts at
        // 13, where its text has leading blanks as long as it is below 1000.00.
        amount_at(ps, col(7), y, cw, row.eps);
    }
    // Row 3 is the first with four quarters to add up. The growth rates need one more row, so row
    // 3 gets its sum and then skips them.
    for (int i = 3; i < kQuarterRows; ++i) {
        const QuarterRow& row = figures.quarters[size_t(i)];
        const int32_t y = top - (i + 3) * font.lh;
        amount_at(ps, col(13), y, cw, row.annual_sum);
        if (i < 4) continue;
        ps.text_at({col(23), y}, percent_text(row.quarter_growth));
        // percent_text gives the absolute rate in a three-character field, so the sign goes one
        // column before it and stays clear even of a three-digit rate.
        if (row.quarter_growth < 0) ps.text_at({col(22), y}, "-");
        ps.text_at({col(29), y}, percent_text(row.annual_growth));
        if (row.annual_growth < 0) ps.text_at({col(28), y}, "-");
    }
}

void draw_statistics(ws::PresentationSpace& ps, const ScreenFrame& f, const ScreenFont& font,
                     const EarningsFigures& figures) {
    const int32_t cw = font.cw;
    // Starting one character to the left makes column 1 fall on the inner edge of the panel.
    const int32_t x1 = f.x(15) - cw;
    const int32_t top = f.y(128);
    auto col = [&](int32_t n) { return x1 + n * cw; };
    auto row = [&](int32_t n) { return top - n * font.lh; };
    ps.text_at({col(12), row(1)}, "LOW");
    ps.text_at({col(20), row(1)}, "HIGH");
    ps.text_at({col(28), row(1)}, "LAST");
    for (const int32_t c : {12, 20, 28}) ps.text_at({col(c), row(2)}, "-----");

    // Only earnings carry a sign here; a price or ratio shows its amount alone.
    auto range = [&](int32_t r, const char* title, int32_t title_col, const RangeLine& line,
                     bool signed_amounts) {
        ps.text_at({col(title_col), row(r)}, title);
        // Each amount starts three columns before its five-character rule, so its eight characters
        // end where the rule ends: 9 to 16 over 12 to 16.
        for (const auto& [c, value] :
             {std::pair{9, line.lowest}, std::pair{17, line.highest}, std::pair{25, line.last}}) {
            if (signed_amounts) amount_at(ps, col(c), row(r), cw, value);
            else ps.text_at({col(c), row(r)}, amount_text(value));
        }
    };
    // The title columns differ so that the three colons line up in column 8.
    range(3, "PRICE:", 3, figures.price, false);
    range(4, "EPS:", 5, figures.eps, true);
    range(5, "PE:", 6, figures.pe, false);
}

}  // namespace

ScreenFrame earnings_frame(const Program& program) {
    return ScreenFrame{program.store.saved.client_width, program.store.saved.client_height};
}

// The last two values are a width and a height, not a corner. Buttons 0, 1 and 2 start at 188, 254
// and 320, leaving 21 units between neighbours.
ControlRect earnings_button_rect(const ScreenFrame& frame, int index) {
    return ControlRect{frame.x(60), frame.y(188 + 66 * index), frame.x(200), frame.y(45)};
}

// Paints from back to front: background, boxes, then texts. The font is sized before any text is
// placed because all text positions derive from its metrics. Without a presentation space the
// drawing is skipped, but the focus is still set.
void paint_earnings(Program& program, EarningsScreenState& state, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    if (ps) {
        const ScreenFrame f = earnings_frame(program);
        const ws::Rect whole = ws::query_window_rect(client);
        ps->set_back_colour(CLR_DARKBLUE);
        ps->set_mix(ws::Mix::Default);
        ps->set_back_mix(ws::BackMix::Default);
        ps->set_colour(CLR_WHITE);
        ps->fill_rect(whole, CLR_DARKGRAY);
        const ScreenFont font = size_font(*ps, f);

        ps->fill_rect(whole, CLR_DARKGRAY);
        for (const ColouredBox& b : kBoxes) fill_frame_box(*ps, f, b.box, b.colour);
        draw_heading(*ps, program, f, font);

        // Runs after draw_heading has selected the stock and before earnings_figures reads the
        // store.
        file_service(program.store, FileService::kEarningsFile);
        ps->set_colour(CLR_WHITE);
        draw_quarter_headings(*ps, f, font);
        // Worked out once per paint and shared by both panels, so they show the same state of the
        // store.
        const EarningsFigures figures = earnings_figures(program.store);
        draw_statistics(*ps, f, font, figures);
        draw_quarter_rows(*ps, f, font, figures);

        // The default set is selected first because a font cannot be deleted while it is the
        // current one.
        ps->set_char_set(0);
        ps->delete_set_id(kScreenFont);
        ps.reset();
    }
    // The button ids follow on from kEarningsExit, so the index is a plain offset. Each paint puts
    // the focus back on the remembered button.
    if (const ws::Window button = ws::window_from_id(client, int16_t(kEarningsExit + state.focus_index)))
        ws::set_focus(button);
}

}  // namespace zqt
