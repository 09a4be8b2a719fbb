// File services 13 and 23: the table definitions and their text file.
//
//   table line:  "t$$", four option characters, the name (27)
//   column line: "c", p0..p8 as two-character fields, the name (27)
#include <algorithm>
#include <cstring>
#include <string>

#include "store/field_code.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/line_reader.h"
#include "store/store_services.h"

namespace zqt {

namespace {

constexpr int kNameLength = 27;
constexpr int kStoredParams = 9;  // p0..p8; p9..p12 live only in memory
// The cap applies on writing only; reading takes whatever value a two-character field gives.
constexpr int kMaxStoredValue = 9999;
constexpr char kSpareName[] = "*** SPARE TABLE ***";

int table_count(const Store& store) { return std::max<int>(store.settings.table_count, 0); }
int columns_per_table(const Store& store) { return std::max<int>(store.settings.columns_per_table, 0); }

// Blanks go in first and the text is copied over them without its NUL, so a short name stays blank
// padded and a longer one is cut at 27 characters.
void set_name(char (&name)[28], const char* text) {
    std::memset(name, ' ', kNameLength);
    std::memcpy(name, text, std::min<size_t>(std::strlen(text), kNameLength));
    name[kNameLength] = '\0';
}

bool column_is_empty(const ColumnDef& col) { return col.p0 == 0 || col.p0 == 1; }

// A column stored without a scale takes it from the table's older scale choice.
void default_scale(ColumnDef& col, const TableDef& table) {
    // A scale already stored is kept. Otherwise option '1' gives 2, '2' gives 3 and anything else
    // gives 1.
    if (col.p8 != 0) return;
    switch (table.options[0]) {
    case '1': col.p8 = 2; break;
    case '2': col.p8 = 3; break;
    default: col.p8 = 1; break;
    }
}

}  // namespace

// Sizes both vectors from the same settings, so that table x columns_per_table + column stays
// inside: 60 tables of 10 columns make 600 entries, the last being 59 x 10 + 9 = 599.
void clear_tables(Store& store) {
    Tables& t = store.tables;
    const int tables = table_count(store);
    t.tables.assign(tables, TableDef{});
    for (TableDef& table : t.tables) {
        set_name(table.name, kSpareName);
        std::memcpy(table.options, "2000", 4);
    }
    t.columns.assign(static_cast<size_t>(tables) * columns_per_table(store), ColumnDef{});
    for (ColumnDef& col : t.columns) {
        std::memset(&col, 0, sizeof col);
        set_name(col.name, "");
    }
}

// Clearing comes first, so a file that cannot be opened leaves spare tables of the right number,
// and tables the file does not reach stay spare.
void read_table_file(Store& store) {
    clear_tables(store);
    Tables& t = store.tables;
    t.current_table = 0;
    std::string bytes;
    if (!read_file(store.names.name(kTableFile), bytes)) {
        store.file_status = kFileOpenFailed;
        return;
    }
    const int tables = static_cast<int>(t.tables.size());
    const int per_table = columns_per_table(store);
    int tables_read = 0;
    int columns_read = 0;  // in the table being read
    int last_column = -1;  // entry of the last column line taken
    int last_table = -1;   // its table
    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        const char kind = line.at(1);
        if (kind == 't') {
            // Stopping here, rather than skipping the line, keeps the columns of a surplus table
            // from being added to the last one that fits.
            if (tables_read >= tables) break;
            TableDef& table = t.tables[tables_read++];
            std::memcpy(table.options, line.text + 3, 4);
            std::memcpy(table.name, line.text + 7, kNameLength);
            table.name[kNameLength] = '\0';
            columns_read = 0;
        } else if (kind == 'c') {
            // Columns ahead of the first table line or beyond the table's width are dropped, which
            // keeps entry inside the table's own group.
            if (tables_read == 0 || columns_read >= per_table) continue;
            const int table = tables_read - 1;
            const int entry = table * per_table + columns_read++;
            ColumnDef& col = t.columns[entry];
            // Positions count from 1 here: p0 is at 2 and p8 at 18, so the name begins at position
            // 20, which is text + 19.
            for (int i = 0; i < kStoredParams; ++i)
                col.param(i) = static_cast<int16_t>(read_code_pair(line, 2 * i + 2));
            std::memcpy(col.name, line.text + 19, kNameLength);
            col.name[kNameLength] = '\0';
            last_column = entry;
            last_table = table;
        } else if (last_column >= 0) {
            default_scale(t.columns[last_column], t.tables[last_table]);
        }
    }
}

void write_table_file(Store& store) {
    Tables& t = store.tables;
    t.tables_changed = 0;
    const int per_table = columns_per_table(store);
    // Only tables with a full group of columns are written; a width of 0 gives none, which also
    // avoids dividing by it.
    const size_t tables = per_table == 0 ? 0 : std::min(t.tables.size(), t.columns.size() / per_table);
    std::string out;
    for (size_t ti = 0; ti < tables; ++ti) {
        const ColumnDef* cols = &t.columns[ti * per_table];
        // A first column with p0 of 0 leaves out the whole table, while p0 of 1 skips just that
        // column. Reading numbers tables and columns in file order, so those behind a gap move up
        // when the file is read back.
        if (cols[0].p0 == 0) continue;
        bool table_line_written = false;
        for (int c = 0; c < per_table; ++c) {
            const ColumnDef& col = cols[c];
            if (column_is_empty(col)) continue;
            if (!table_line_written) {
                out += "t$$";
                out.append(t.tables[ti].options, 4);
                out.append(t.tables[ti].name, kNameLength);
                out += '\n';
                table_line_written = true;
            }
            out += 'c';
            for (int i = 0; i < kStoredParams; ++i)
                append_code_pair(out, std::min<int>(col.param(i), kMaxStoredValue));
            out.append(col.name, kNameLength);
            out += '\n';
        }
    }
    if (!write_file_atomic(store.names.name(kTableFile), out)) store.file_status = kFileOpenFailed;
}

}  // namespace zqt
