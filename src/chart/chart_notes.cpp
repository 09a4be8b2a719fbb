// The stock's notes: pages of the Notes command and notes columns.
#include <algorithm>
#include <string>
#include <string_view>

#include "chart/chart_parts.h"
#include "store/earnings.h"
#include "store/file_io.h"

namespace zqt {

namespace cp = chart_parts;

namespace {

// Splits a stock's notes into lines of fixed width and draws them, either as successive
// full-window pages or as a block at a position the caller gives. draw_notes_page keeps its place
// in chart.notes: a call skips the lines already shown, draws one page and stores the new count.
// The file is read again and scanned from its start each time, so no file position is held between
// pages.
constexpr size_t kNoteWidth = 80;

// The next text line of the notes (without its line end), or false at the end.
bool next_note_line(std::string_view text, size_t& pos, std::string& line) {
    if (pos >= text.size()) return false;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(pos, end - pos);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    const size_t nul = l.find('\0');
    if (nul != std::string_view::npos) l = l.substr(0, nul);
    line.assign(l.substr(0, kNoteWidth));
    // Every line leaves with exactly 80 characters: one of 5 gains 75 blanks, one of 100 loses its
    // last 20.
    line.resize(kNoteWidth, ' ');
    // When the last line has no line end, pos becomes size + 1, which the first test of the next
    // call also takes as the end.
    pos = end + 1;
    return true;
}

}  // namespace

cp::NotesDrawn cp::draw_notes_lines(Program& program, ws::PresentationSpace& ps, int32_t x, int32_t y,
                                    int32_t skip, int32_t max_lines, int32_t line_height) {
    NotesDrawn drawn;
    const std::string name = notes_file_name(program.store, *program.store.cache.current_record);
    std::string bytes;
    if (name.empty() || !read_file(name, bytes)) {
        ps.text_at({x, y}, "FILE NOT FOUND : " + name + "    ");
        drawn.at_end = true;
        return drawn;
    }
    size_t pos = 0;
    std::string line;
    for (int32_t i = 0; i < skip; ++i) {
        if (!next_note_line(bytes, pos, line)) {
            drawn.at_end = true;
            return drawn;
        }
    }
    while (drawn.lines < max_lines) {
        if (!next_note_line(bytes, pos, line)) {
            drawn.at_end = true;
            return drawn;
        }
        // y grows upward, so each further line is drawn line_height + 1 units lower.
        ps.text_at({x, y - drawn.lines * (line_height + 1)}, line);
        ++drawn.lines;
    }
    return drawn;
}

bool draw_notes_page(Program& program, ChartState& chart, ws::PresentationSpace& ps, ChartSurface surface) {
    NotesPaging& notes = chart.notes;
    // The last page reached the end and set the count to 0. Returning false makes paint_chart draw
    // the chart, and the next Notes command starts at the first line.
    if (notes.showing && notes.lines_shown == 0) {
        notes.showing = false;
        return false;
    }
    Store& store = program.store;
    const cp::Paint paint{store.colours, surface};
    if (paint.printing()) {
        ps.reset_colour_table();
    } else {
        cp::use_chart_colour_table(ps, store);
        ps.fill_rect(ws::Rect{0, 0, ps.width(), ps.height()}, paint.element(cp::kBackground));
    }
    chart.font = size_chart_font(ps, store.saved.client_width, store.saved.client_height);
    program.shell.char_width = chart.font.char_width;
    program.shell.line_height = chart.font.line_height;
    program.shell.em_height = chart.font.em_height;

    // At least one line is drawn per page. A height of 480 with line height 15 gives 458 / 16 = 28
    // lines.
    const int32_t per_page = std::max(1, (program.shell.sized_height - 22) / (chart.font.line_height + 1));
    ps.set_colour(paint.element(cp::kNotes));
    ps.set_back_mix(ws::BackMix::LeaveAlone);
    const cp::NotesDrawn drawn = cp::draw_notes_lines(program, ps, 8, store.saved.client_height - 22,
                                                      notes.lines_shown, per_page, chart.font.line_height);
    notes.showing = true;
    notes.lines_shown = drawn.at_end ? 0 : notes.lines_shown + drawn.lines;
    return true;
}

}  // namespace zqt
