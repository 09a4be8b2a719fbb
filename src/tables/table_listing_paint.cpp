// The table listing's paint: the listing font, the headings, the row labels
// and the values of the shown part of the grid; when logging, the whole
// grid's text appended to the log file.
#include <algorithm>
#include <string>

#include "shell/title_layout.h"
#include "store/log_file.h"
#include "tables/table_listing_screen.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int32_t kListingFont = 1;
// The listing font is 10 points wide and 12.5 points high.
constexpr int32_t kFontTenthsWide = 100;
constexpr int32_t kFontTenthsHigh = 125;
constexpr int32_t kColumnOffset = 24;
constexpr int32_t kLabelX = 1;
// Where the AVG, MIN and MAX labels start, in character widths.
constexpr int32_t kStatisticsIndentByDay = 9;
constexpr int32_t kStatisticsIndentByStock = 5;

struct Grid {
    int32_t height = 0;  // client height
    int32_t line = 0;    // line height of the listing font
    int32_t char_width = 0;
    int32_t first_column = 0;
    int32_t top_row = 0;

    int32_t column_x(int32_t c) const {
        return (c - first_column + 1) * kListingColumnChars * char_width + kColumnOffset;
    }
    int32_t heading_y(int32_t k) const { return height + k - (k + 1) * line + 1; }
    int32_t dashes_y() const { return height - 4 * line + 4; }
    int32_t row_y(int32_t r) const {
        const int32_t i = r - top_row;
        return height - line - ((i + 4) * line + i + 5);
    }
};

void set_listing_font(ws::PresentationSpace& ps) {
    ps.create_logical_font(kListingFont, "Courier");
    ps.set_char_set(kListingFont);
    const ws::Point res = ps.font_resolution();
    const ws::Point corner =
        ps.device_to_page({char_box_fixed(res.x, kFontTenthsWide), char_box_fixed(res.y, kFontTenthsHigh)});
    const ws::Point origin = ps.device_to_page({0, 0});
    ps.set_char_box(corner.x - origin.x, corner.y - origin.y);
}

const ColumnDef& column_def(const Program& program, int32_t c) {
    const Tables& t = program.store.tables;
    return t.columns[size_t(t.current_table) * size_t(program.store.settings.columns_per_table) + size_t(c)];
}

// A table whose columns the listing can read.
bool table_is_listable(const Program& program) {
    const Tables& t = program.store.tables;
    const int32_t cols = program.store.settings.columns_per_table;
    if (t.current_table < 0 || size_t(t.current_table) >= t.tables.size() || cols <= 0) return false;
    if ((size_t(t.current_table) + 1) * size_t(cols) > t.columns.size()) return false;
    return program.engine.rows >= cols;
}

void draw_headings(ws::PresentationSpace& ps, const Program& program, const ListingLayout& layout,
                   const Grid& g, int32_t first, int32_t end) {
    ps.text_at({kLabelX, g.height - 3 * g.line + 3}, layout.by_stock ? " #   SYMBOL " : "DAY   DATE  ");
    ps.text_at({kLabelX, g.dashes_y()}, "---- -------");
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t c = first; c < end; ++c) {
            const int32_t x = g.column_x(c);
            ps.text_at({x, g.heading_y(k)}, column_heading_word(column_def(program, c).name, k));
            if (k == 2) ps.text_at({x, g.dashes_y()}, "---------");
        }
}

void draw_row(ws::PresentationSpace& ps, Program& program, const ListingLayout& layout, const Grid& g,
              int32_t r, int32_t first, int32_t end) {
    static const char* const kStatistics[] = {"AVG", "MIN", "MAX"};
    const int32_t y = g.row_y(r);
    if (r >= layout.rows - 3) {
        const int32_t indent = layout.by_stock ? kStatisticsIndentByStock : kStatisticsIndentByDay;
        ps.text_at({indent * g.char_width, y}, kStatistics[r - (layout.rows - 3)]);
    } else {
        ps.text_at({kLabelX, y}, listing_row_label(program.store, program.engine, layout, r));
    }
    for (int32_t c = first; c < end; ++c) {
        const int16_t code = column_def(program, c).p0;
        if (code == 0) continue;
        ps.text_at({g.column_x(c), y},
                   listing_value_text(listing_value(program.engine, layout, c, r), code));
    }
}

}  // namespace

void paint_table_listing(Program& program, TableListingState& state, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    if (!ps) return;
    set_listing_font(*ps);
    const ws::FontMetrics metrics = ps->font_metrics();
    state.char_width = metrics.ave_char_width;
    state.line_height = metrics.max_baseline_ext;
    ps->fill_rect(ws::query_window_rect(client), CLR_DARKBLUE);
    ps->set_colour(CLR_WHITE);

    const bool logging = state.log_flag != 0;
    if (table_is_listable(program)) {
        // A scroll before the first computation of this visit has no values
        // of its own to redraw.
        if (state.action == kComputeAndDraw || state.action == kComputeDrawAndLog || !state.computed) {
            state.layout = compute_listing(program.store, program.engine);
            state.computed = true;
        }
        const ListingLayout& layout = state.layout;
        // The log's header names the stock whose symbol the computation left
        // in the symbol key.
        const std::string log_text =
            logging ? table_log_text(program.store, program.engine, layout) : std::string();

        Grid g;
        g.height = program.store.saved.client_height;
        g.line = state.line_height;
        g.char_width = state.char_width;
        g.first_column = state.first_column;
        g.top_row = state.top_row;
        // Only the page is drawn, logging or not: the rows above it would
        // land on the headings and the columns left of it on the labels.
        const int32_t first = state.first_column;
        const int32_t end =
            std::min<int32_t>(first + listing_page_columns(program, state) + 1, layout.columns_in_use);
        const int32_t top = state.top_row;
        const int32_t bottom = std::min<int32_t>(top + listing_page_rows(program, state), layout.rows);
        draw_headings(*ps, program, layout, g, first, end);
        for (int32_t r = top; r < bottom; ++r) draw_row(*ps, program, layout, g, r, first, end);
        if (logging) log_append(program.store, log_text);
    }

    state.log_flag = 0;
    state.action = kComputeAndDraw;
    ws::set_focus(client);
    ps->set_char_set(0);
    ps->delete_set_id(kListingFont);
}

}  // namespace zqt
