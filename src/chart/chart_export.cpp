/*
 * Writes a chart or a page of notes to a drawing file through the same drawing code as the screen.
 * That code reads its size from the program's saved settings, so an object on the stack lends the
 * program the picture's size and restores it on every way out. The drawing itself works on a copy
 * of the chart state.
 */
#include "chart/chart_export.h"

#include <cstring>

#include "store/name_field.h"

namespace zqt {

namespace {

// The program sized as a client of the picture's size while it is drawn: the
// drawing takes the client size from the saved settings.
class SizedAsPicture {
public:
    // The old settings and shell state are copied before the body overwrites the sizes.
    SizedAsPicture(Program& program, const ChartPicture& picture)
        : program_(program), saved_(program.store.saved), shell_(program.shell) {
        program.store.saved.client_width = picture.width;
        program.store.saved.client_height = picture.height;
        program.shell.sized_width = picture.width;
        program.shell.sized_height = picture.height;
    }
    // Only sizes and font metrics are put back. The constructor does not touch the metrics, but
    // draw_chart replaces them.
    ~SizedAsPicture() {
        program_.store.saved.client_width = saved_.client_width;
        program_.store.saved.client_height = saved_.client_height;
        program_.shell.sized_width = shell_.sized_width;
        program_.shell.sized_height = shell_.sized_height;
        program_.shell.char_width = shell_.char_width;
        program_.shell.line_height = shell_.line_height;
        program_.shell.em_height = shell_.em_height;
    }
    SizedAsPicture(const SizedAsPicture&) = delete;
    SizedAsPicture& operator=(const SizedAsPicture&) = delete;

private:
    Program& program_;
    const SavedSettings saved_;
    const ShellState shell_;
};

// A name field's text without its leading blanks either.
std::string trimmed(const char* field, std::size_t size) {
    std::string text = name_field_text(field, size);
    // For a field of blanks the search returns npos, and the erase then clears the whole text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

std::string chart_document_title(const Store& store) {
    std::string title = trimmed(store.cache.symbol_key, sizeof store.cache.symbol_key);
    // A negative table number becomes a huge value here, fails the bounds test and leaves the
    // symbol alone as the title.
    const auto table = std::size_t(store.tables.current_table);
    if (table < store.tables.tables.size()) {
        const TableDef& def = store.tables.tables[table];
        const std::string name = trimmed(def.name, sizeof def.name);
        if (!name.empty()) title += title.empty() ? name : " - " + name;
    }
    return title;
}

ChartFileResult write_chart_file(Program& program, const ChartState& chart, const ChartPicture& picture,
                                 ws::DrawingFormat format, const std::string& path) {
    const SizedAsPicture sized(program, picture);
    std::unique_ptr<ws::PrintJob> file = ws::open_drawing_file(format, path, picture.width, picture.height,
                                                               chart_document_title(program.store));
    if (!file) return ChartFileResult::kNotWritten;
    // Drawing changes the font and the notes paging, so both go to a copy. Its paging is reset so
    // that the notes start at their first page, whatever page the screen has reached.
    ChartState drawn = chart;
    drawn.notes = NotesPaging{};
    if (picture.notes) {
        draw_notes_page(program, drawn, file->ps(), picture.surface);
    } else if (draw_chart(program, drawn, file->ps(), picture.surface).comparison) {
        return ChartFileResult::kComparison;  // the file is left as it was
    }
    // A failure may show only when the file is finished, so the result of end decides.
    return file->end() ? ChartFileResult::kWritten : ChartFileResult::kNotWritten;
}

}  // namespace zqt
