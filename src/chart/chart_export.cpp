#include "chart/chart_export.h"

#include <cstring>

#include "engine/table_listing.h"

namespace zqt {

namespace {

// The program sized as a client of the picture's size while it is drawn: the
// drawing takes the client size from the saved settings.
class SizedAsPicture {
public:
    SizedAsPicture(Program& program, const ChartPicture& picture)
        : program_(program), saved_(program.store.saved), shell_(program.shell) {
        program.store.saved.client_width = picture.width;
        program.store.saved.client_height = picture.height;
        program.shell.sized_width = picture.width;
        program.shell.sized_height = picture.height;
    }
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

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string chart_document_title(const Store& store) {
    std::string title = trimmed(symbol_key_text(store));
    const auto table = std::size_t(store.tables.current_table);
    if (table < store.tables.tables.size()) {
        const TableDef& def = store.tables.tables[table];
        const std::string name = trimmed(std::string(def.name, strnlen(def.name, sizeof def.name)));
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
    ChartState drawn = chart;
    drawn.notes = NotesPaging{};
    if (picture.notes) {
        draw_notes_page(program, drawn, file->ps(), picture.surface);
    } else if (draw_chart(program, drawn, file->ps(), picture.surface).comparison) {
        return ChartFileResult::kComparison;  // the file is left as it was
    }
    return file->end() ? ChartFileResult::kWritten : ChartFileResult::kNotWritten;
}

}  // namespace zqt
