/*
 * Writes a computed table as CSV text, one header line and then one line per day or stock. The
 * values are not computed here: compute_listing must have run first, because its layout gives the
 * row and column counts and, by stock, engine.day_work_table gives the sorted order. Texts pass
 * through csv_field and numbers through csv_value_text.
 */
#include "engine/table_csv.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "store/name_field.h"
#include "store/calendar.h"
#include "store/constants.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {}  // namespace

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csv_value_text(int32_t v, int16_t code) {
    // The listing's No Data test: the sign goes first, so -NO_VALUE (a row
    // maximum without values) is missing too.
    const int64_t magnitude = v < 0 ? -int64_t(v) : int64_t(v);
    if (magnitude == NO_VALUE) return "";
    if (is_whole_volume_code(code)) return std::to_string(v);
    char buf[32];
    // The sign is written apart from the digits because whole-number division would lose it: -7
    // gives 0 and 07, hence "-0.07".
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", v < 0 ? "-" : "", (long long)(magnitude / 100),
                  (long long)(magnitude % 100));
    return buf;
}

std::string table_csv_text(Store& store, EngineState& engine, const ListingLayout& layout) {
    // The columns of all tables lie end to end, so a table's own begin at its number times
    // columns_per_table.
    const std::span<const ColumnDef> columns =
        std::span<const ColumnDef>(store.tables.columns)
            .subspan(size_t(store.tables.current_table) * size_t(store.settings.columns_per_table),
                     size_t(layout.columns_in_use));
    std::string out = layout.by_stock ? "Number,Symbol" : "Day,Date";
    for (const ColumnDef& col : columns)
        if (col.p0 != 0) out += "," + csv_field(name_field_text(col.name, sizeof col.name));
    out += "\n";

    char buf[48];
    // The last three rows of a listing hold statistics and are left out.
    for (int r = 0; r < layout.rows - 3; ++r) {
        if (layout.by_stock) {
            int16_t stock = int16_t(engine.day_work_table[size_t(r)] + 1);
            const std::string symbol = row_symbol(store, engine, r);
            if (stock > store.cache.stock_count) stock = 0;  // the index stock ends the group
            out += std::to_string(stock) + "," + csv_field(name_field_text(symbol.c_str(), symbol.size()));
        } else {
            const DayRow& row = day_rows(store, engine)[r];
            std::snprintf(buf, sizeof buf, "%d,%04d-%02d-%02d", row.slot + 1,
                          four_digit_year(row.date.year), row.date.month, row.date.day);
            out += buf;
        }
        // Columns with code 0 are skipped here just as in the header, which keeps fields under
        // their names; c still counts them, since the engine's rows are numbered by table column.
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].p0 != 0)
                out += "," + csv_value_text(listing_value(engine, layout, int(c), r), columns[c].p0);
        out += "\n";
    }
    return out;
}

}  // namespace zqt
