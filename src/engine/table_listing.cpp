/*
 * Turns the current table into a listing by day or by stock, and into the text of the table log.
 * compute_listing comes first: it runs compute_table, fixes the layout and, by stock, leaves the
 * sorted row order in engine.day_work_table. listing_value, row_symbol and append_table_log_text
 * then read the values and that order from the engine, so they hold only until the next
 * computation. Day rows take their dates from the calendar ring, oldest first. In both kinds of
 * listing the last three rows are the statistics.
 */
#include "engine/table_listing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compute_table.h"
#include "engine/fixed_width.h"
#include "engine/function_table.h"
#include "store/calendar.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

const ColumnDef& column_def(const Store& store, int c) {
    return store.tables.columns[size_t(store.tables.current_table) * store.settings.columns_per_table + c];
}

// Entries 0..n of the group: how many stocks a by-stock listing sorts.
int group_last_entry(const Store& store, const EngineState& engine) {
    // Matches the row count in compute_listing, which is n + 4. With 10 stocks, group_start 0 and
    // group_size 50, n is 10: entries 0 to 10 are sorted and the listing has 14 rows.
    int n = store.cache.stock_count - engine.group_start;
    return n < store.settings.group_size ? n : store.settings.group_size - 1;
}

bool is_statistics_row(const ListingLayout& layout, int r) { return r >= layout.rows - 3; }

const char* statistics_name(const ListingLayout& layout, int r) {
    // Valid for statistics rows only, as a smaller r would index before the array. By day, rows
    // 520, 521 and 522 give AVG, MIN and MAX.
    static const char* names[] = {"AVG", "MIN", "MAX"};
    return names[r - (layout.rows - 3)];
}

}  // namespace

// The slot after the latest one holds the oldest day, so row 0 starts there and the count wraps at
// 520. With latest_slot 100, row 0 is slot 101, row 418 is slot 519, row 419 is slot 0 and row 519
// is slot 100.
DayRow day_row(Store& store, int r) {
    int slot = store.calendar.latest_slot + r + 1;
    if (slot > 519) slot -= 520;
    const SlotDay sd = slot_year_day(store.calendar, slot);
    return {slot, calendar_date(store, false, sd.day, sd.year)};
}

// The dated rows together with a copy of the calendar they were made from; the rows mean nothing
// until found is set.
struct DayRowsCache {
    bool found = false;
    Calendar calendar;
    DayRow rows[kRingDays];
};

const DayRow* day_rows(Store& store, EngineState& engine) {
    if (!engine.day_rows_cache) engine.day_rows_cache = std::make_shared<DayRowsCache>();
    DayRowsCache& kept = *engine.day_rows_cache;
    // Comparing whole calendars catches every change to them. A rebuild overwrites the same array,
    // so a pointer handed out earlier then shows the new dates.
    if (!kept.found || !(kept.calendar == store.calendar)) {
        for (int r = 0; r < kRingDays; ++r) kept.rows[r] = day_row(store, r);
        kept.calendar = store.calendar;
        kept.found = true;
    }
    return kept.rows;
}

std::string symbol_key_text(const Store& store) {
    // The length is capped at 8 because a key that fills its field may have no NUL.
    return std::string(store.cache.symbol_key, strnlen(store.cache.symbol_key, 8));
}

// The symbol of the stock that row r of a by-stock listing stands for.
// Looking it up makes that stock the current one: the stock the user chose
// is made current again, so that labelling the rows changes nothing else.
std::string row_symbol(Store& store, const EngineState& engine, int r) {
    StockCache& c = store.cache;
    const int16_t current = c.current_stock, work = c.work_stock, loaded = c.loaded_stock;
    StockRecord* const record = c.current_record;
    char key[sizeof c.symbol_key];
    std::memcpy(key, c.symbol_key, sizeof key);
    set_symbol_key(store, int16_t(engine.day_work_table[r] + 1));
    // Copied out before the saved key is put back over the same bytes.
    std::string symbol = symbol_key_text(store);
    c.current_stock = current;
    c.work_stock = work;
    c.loaded_stock = loaded;
    c.current_record = record;
    std::memcpy(c.symbol_key, key, sizeof key);
    return symbol;
}

bool is_whole_volume_code(int16_t code) { return function_info(code).format == ValueFormat::kWholeVolume; }

ListingLayout compute_listing(Store& store, EngineState& engine) {
    ListingLayout layout;
    select_stock(store, store.cache.current_stock);
    const int cols = store.settings.columns_per_table;
    // The code of the first column alone decides whether the whole table is listed by stock or by
    // day.
    layout.by_stock = in_comparison_range(column_def(store, 0).p0);
    if (layout.by_stock) {
        int rows = store.cache.stock_count + 4 - engine.group_start;
        if (rows > store.settings.group_size + 3) rows = store.settings.group_size + 3;
        layout.rows = rows;
    } else {
        layout.rows = kRowEntries;
    }
    // The last column with a code sets the count, so unused columns before it are included and
    // later loops must test for code 0 themselves.
    for (int c = 0; c < cols; ++c)
        if (column_def(store, c).p0 != 0) layout.columns_in_use = c + 1;
    const TableDef& table = store.tables.tables[store.tables.current_table];
    // One character holds both column and direction, running on past '9' for descending: '3' sorts
    // column 3 upwards, while '=' is 13 and sorts column 3 downwards.
    int setting = table.options[1] - '0';
    layout.descending = setting >= 10;
    layout.sort_column = layout.descending ? setting - 10 : setting;

    // Must come before the sort, which compares the values this leaves in engine.symbol_row.
    compute_table(store, engine);

    if (layout.by_stock) {
        auto& order = engine.day_work_table;
        if (order.size() < size_t(kRowEntries)) order.resize(2 * kRingDays + 6, 0);
        // All entries are set, not just those of the group. The sort moves only 0 to n, so the
        // statistics rows after them keep their own index: with n = 10, row 11 (AVG) reads entry
        // 11.
        for (int i = 0; i < kRowEntries; ++i) order[i] = int16_t(engine.group_start + i);
        int n = group_last_entry(store, engine);
        int k = layout.sort_column;
        // With a single entry, or a sort column outside the computed rows, the listing stays in
        // group order.
        if (n > 0 && k >= 0 && k < engine.rows) {
            const int32_t* values = engine.symbol_row(k);
            auto key = [&](int i) {
                int idx = order[i] - engine.group_start;
                return (idx >= 0 && idx < kRowEntries) ? values[idx] : NO_VALUE;
            };
            // Neighbours are swapped until a pass changes nothing. The comparison is strict, so
            // equal values keep their group order and the loop ends; allowing swaps of equals
            // would make it run forever. Descending, 5 9 7 becomes 9 7 5 in the first pass and the
            // second finds nothing to do.
            bool swapped = true;
            while (swapped) {
                swapped = false;
                for (int i = 0; i < n; ++i) {
                    int32_t a = key(i), b = key(i + 1);
                    if (layout.descending ? a < b : a > b) {
                        std::swap(order[i], order[i + 1]);
                        swapped = true;
                    }
                }
            }
        }
    }
    return layout;
}

// Walks the words from the start, overwriting word each time, until the k-th is left. For "Stock
// Price" and k = 1, the first turn copies "Stock" and steps over the blank, the second copies
// "Price". The result is padded to nine blanks so that headings line up.
std::string column_heading_word(const char* name, int k) {
    int p = 0;
    std::string word;
    for (int w = 0; w <= k; ++w) {
        word.assign(9, ' ');
        int n = 0;
        while (n < 9 && p < 27 && name[p] != ' ' && name[p] != '\0') word[n++] = name[p++];
        ++p;  // the blank after the word
    }
    return word;
}

namespace {

// put_listing_value, inlined into the table log's loop over its values.
[[gnu::always_inline]] inline char* put_value(char* out, int32_t v, bool whole_volume) {
    // Negating as unsigned is defined even for the smallest int32_t. Dropping the sign also lets
    // one test catch both NO_VALUE and -NO_VALUE.
    const uint32_t x = v < 0 ? uint32_t(0) - uint32_t(v) : uint32_t(v);
    // Fixed texts by one copy of their whole length: most columns of a wide
    // table hold some, and a loop that stops at a NUL costs a branch a byte.
    if (x == uint32_t(NO_VALUE)) {
        std::memcpy(out, "  No Data", 9);
        return out + 9;
    }
    if (whole_volume) {  // "%9lld"; a magnitude of ten digits takes ten
        if (x >= 1000000000u) {
            put_right_aligned<10>(out, x);
            return out + 10;
        }
        put_right_aligned<9>(out, x);
        return out + 9;
    }
    // "%c%5lld.%2.2lld" of the whole and the hundredths
    *out++ = v < 0 ? '-' : ' ';
    // Five places are kept for the whole part, and 99999 already counts as too large: 9999899 is
    // shown as 99998.99, 9999900 as stars.
    if (x / 100 >= 99999) {
        std::memcpy(out, "*****.**", 8);
        return out + 8;
    }
    put_right_aligned<5>(out, x / 100);
    out[5] = '.';
    fixed_width_detail::put_pairs<1>(out + 6, x % 100);
    return out + 8;
}

}  // namespace

char* put_listing_value(char* out, int32_t v, bool whole_volume) { return put_value(out, v, whole_volume); }

std::string listing_value_text(int32_t v, int16_t code) {
    char buf[kListingValueRoom];
    // The buffer gets no NUL, so the string is built from its start and the returned end.
    return std::string(buf, put_listing_value(buf, v, is_whole_volume_code(code)));
}

std::string listing_row_label(Store& store, const EngineState& engine, const ListingLayout& layout, int r) {
    char buf[64];
    if (layout.by_stock) {
        // The number is the row's place in the sorted listing, not the stock's number.
        std::snprintf(buf, sizeof buf, "%4.4d %s", r, row_symbol(store, engine, r).c_str());
        return buf;
    }
    const DayRow row = day_row(store, r);
    std::snprintf(buf, sizeof buf, "%3.3d %2.2d/%2.2d/%2.2d", row.slot + 1, row.date.month, row.date.day,
                  row.date.year);
    return buf;
}

// By stock, the row is first mapped through the sorted order to a stock, then to its entry within
// the group. An entry outside the array gives No Data instead of being read.
int32_t listing_value(EngineState& engine, const ListingLayout& layout, int c, int r) {
    if (!layout.by_stock) return engine.row(c)[r];
    int idx = engine.day_work_table[r] - engine.group_start;
    if (idx < 0 || idx >= kRowEntries) return NO_VALUE;
    return engine.symbol_row(c)[idx];
}

void append_table_log_text(std::string& text, Store& store, EngineState& engine,
                           const ListingLayout& layout) {
    const TableDef& table = store.tables.tables[store.tables.current_table];
    struct Shown {
        const int32_t* values;  // the row of ColumnValues or, by stock, of SymbolValues
        bool whole_volume;      // its values are whole shares
    };
    std::vector<Shown> shown;
    for (int c = 0; c < layout.columns_in_use; ++c) {
        const int16_t code = column_def(store, c).p0;
        if (code != 0)
            shown.push_back(
                {layout.by_stock ? engine.symbol_row(c) : engine.row(c), is_whole_volume_code(code)});
    }
    // Each line is written into a buffer with room for its widest form, then appended.
    std::vector<char> line(64 + sizeof table.name + sizeof store.cache.symbol_key +
                           size_t(std::max(layout.columns_in_use, 0)) * (kListingValueRoom + 4));
    char* out = line.data();
    // Nothing checks the room left in the line buffer, so its size above must grow with any text
    // added to a line.
    auto put = [&](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    // Appends the finished line and rewinds out; without the rewind the next line would run on
    // behind this one.
    auto end_line = [&] {
        text.append(line.data(), size_t(out - line.data()));
        out = line.data();
    };
    text.reserve(text.size() + size_t(std::max(layout.rows + 8, 0)) * line.size() / 2);

    // Each line carries its newline at the front, so the log text ends without one.
    put("\n\n TABLE  ");
    out = put_int(out, store.tables.current_table + 1, 4, 4);
    put(" : ");
    out = put_text(out, table.name, 27);
    end_line();
    put("\n SYMBOL ");
    out = put_int(out, store.cache.work_stock, 4, 4);
    put(" : ");
    put(symbol_key_text(store));
    put("\n");
    end_line();

    // Names are split over three heading lines; only the last also labels the row column.
    for (int k = 0; k < 3; ++k) {
        if (k < 2) put("\n                ");
        else put(layout.by_stock ? "\n  #    SYMBOL   " : "\n DAY    DATE    ");
        // One blank, nine characters and two blanks make 12, the width of a nine-character value
        // with its three blanks.
        for (int c = 0; c < layout.columns_in_use; ++c) {
            *out++ = ' ';
            put(column_heading_word(column_def(store, c).name, k));
            put("  ");
        }
        end_line();
    }
    put("\n ---  --------  ");
    for (size_t c = 0; c < shown.size(); ++c) put("----------  ");
    end_line();

    const DayRow* const dated = layout.by_stock ? nullptr : day_rows(store, engine);
    for (int r = 0; r < layout.rows; ++r) {
        // Tested first because the dated rows end at 519: rows 520 to 522 of a by-day listing must
        // not reach dated[r].
        if (is_statistics_row(layout, r)) {
            put(layout.by_stock ? "\n       " : "\n           ");
            put(statistics_name(layout, r));
            put(layout.by_stock ? "       " : "  ");
        } else if (layout.by_stock) {
            put("\n ");
            out = put_int(out, r, 4, 4);
            put("  ");
            put(row_symbol(store, engine, r));
            put("   ");
        } else {
            const DayRow& row = dated[r];
            put("\n ");
            out = put_int(out, row.slot + 1, 3, 3);
            put("  ");
            out = put_int(out, row.date.month, 2, 2);
            *out++ = '/';
            out = put_int(out, row.date.day, 2, 2);
            *out++ = '/';
            out = put_int(out, row.date.year, 2, 2);
            put("  ");
        }
        // The entry of each row, as listing_value finds it.
        const int entry = layout.by_stock ? engine.day_work_table[r] - engine.group_start : r;
        // Checked once per row, since every column is read at the same entry.
        const bool in_row = entry >= 0 && entry < kRowEntries;
        for (const Shown& column : shown) {
            out = put_value(out, in_row ? column.values[entry] : NO_VALUE, column.whole_volume);
            std::memcpy(out, "   ", 3);  // a fixed length: copied in place, not by a call
            out += 3;
        }
        end_line();
    }
}

std::string table_log_text(Store& store, EngineState& engine, const ListingLayout& layout) {
    std::string text;
    append_table_log_text(text, store, engine, layout);
    return text;
}

}  // namespace zqt
