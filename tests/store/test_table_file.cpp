// The table file: cleared tables, reading, writing and the round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/store.h"
#include "store/store_services.h"

namespace zqt {
namespace {

using test::ScratchDir;

// Fills the whole 27-character name field, 19 characters and 8 blanks, so it compares directly
// with name_of() and needs no pad27().
const std::string kSpare = "*** SPARE TABLE ***        ";

// One base-100 digit as its file character, the value plus 32: 50 becomes 'R' (82). A negative
// digit wraps through unsigned char, so -50 becomes 238, while -22 becomes 10, the line feed.
char ch(int v) { return static_cast<char>(static_cast<unsigned char>(v + 32)); }
// Division and remainder both truncate towards zero, so each half carries the sign: -150 gives the
// digits -1 and -50, and 9999 gives 99 and 99.
std::string pair(int v) { return {ch(v / 100), ch(v % 100)}; }
// The name may have at most 27 characters; for a longer one the unsigned subtraction would wrap
// round and ask for an enormous string.
std::string pad27(const std::string& s) { return s + std::string(27 - s.size(), ' '); }

// Pass exactly four option characters, so that the name starts at character 7 as it does in the
// lines the writer produces.
std::string table_line(const std::string& options, const std::string& name) {
    return "t$$" + options + pad27(name);
}

// Builds 'c', nine two-character parameters and the name, 46 characters in all. Parameters left
// out at the end are written as 0, which is two blanks; more than nine would push the name out of
// place.
std::string column_line(std::initializer_list<int> params, const std::string& name) {
    std::string line = "c";
    int n = 0;
    for (int p : params) line += pair(p), ++n;
    for (; n < 9; ++n) line += pair(0);
    return line + pad27(name);
}

Store local_store(int tables = 10, int columns = 10) {
    Store store;
    store.names.set(kTableFile, "TABLE.ZQT");
    store.settings.table_count = static_cast<int16_t>(tables);
    store.settings.columns_per_table = static_cast<int16_t>(columns);
    return store;
}

// The current table is set to 5 before the read so that the check for 0 shows the read resetting
// it. The checks are EXPECT because a function that returns a value cannot use the ASSERT macros.
Store read_tables(const ScratchDir& dir, const std::string& bytes, int tables = 10, int columns = 10) {
    dir.write("TABLE.ZQT", bytes);
    Store store = local_store(tables, columns);
    store.tables.current_table = 5;
    file_service(store, FileService::kTableFile);
    EXPECT_EQ(store.file_status, kFileOk);
    EXPECT_EQ(store.tables.current_table, 0);
    return store;
}

// The columns of all tables lie in one flat array, table after table: with 10 columns per table,
// column 0 of table 1 is element 10. Nothing checks the range, so c must stay below
// columns_per_table.
const ColumnDef& column(const Store& s, int t, int c) {
    return s.tables.columns[t * s.settings.columns_per_table + c];
}
std::string name_of(const char* name) { return std::string(name, 27); }

// p8 defaults to 1 because a 0 can be replaced when the file is read back, which would blur a
// round trip. The copy covers the 27 name characters and leaves the byte after them alone.
void set_column(Store& s, int t, int c, int p0, const std::string& name, int p8 = 1) {
    ColumnDef& col = s.tables.columns[t * s.settings.columns_per_table + c];
    col.p0 = static_cast<int16_t>(p0);
    col.p8 = static_cast<int16_t>(p8);
    std::memcpy(col.name, pad27(name).data(), 27);
}

// A failed open still has to leave usable tables. 12 by 15 differs from the 10 by 10 of
// local_store(), so the sizes can only come from the settings.
TEST(TableFile, MissingFileLeavesClearedTablesSizedBySettings) {
    ScratchDir dir;
    Store store = local_store(12, 15);
    store.tables.current_table = 3;
    file_service(store, FileService::kTableFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.tables.current_table, 0);
    ASSERT_EQ(store.tables.tables.size(), 12u);
    ASSERT_EQ(store.tables.columns.size(), 12u * 15u);
    for (const TableDef& t : store.tables.tables) {
        EXPECT_EQ(name_of(t.name), kSpare);
        EXPECT_EQ(t.name[27], '\0');
        EXPECT_EQ(std::string(t.options, 4), "2000");
    }
    for (const ColumnDef& c : store.tables.columns) {
        EXPECT_EQ(name_of(c.name), std::string(27, ' '));
        // Covers p0 to p12, although a column line carries just the first nine.
        for (int i = 0; i <= 12; ++i) EXPECT_EQ(c.param(i), 0);
    }
}

TEST(TableFile, ReadsTablesColumnsAndNames) {
    ScratchDir dir;
    const std::string text = table_line("1M30", "PRICE AND VOLUME") + "\n" +
                             column_line({3, 1, 2, 50, 0, 0, 0, 0, 2}, "CLOSE") + "\n" +
                             column_line({4, 0, 1, 9999, -5, 7, 8, 99, 3}, "VOLUME") + "\n" +
                             table_line("2000", "SECOND") + "\n" + column_line({12, 1}, "ONE") + "\n";
    Store store = read_tables(dir, text);
    EXPECT_EQ(name_of(store.tables.tables[0].name), pad27("PRICE AND VOLUME"));
    EXPECT_EQ(std::string(store.tables.tables[0].options, 4), "1M30");
    EXPECT_EQ(name_of(column(store, 0, 0).name), pad27("CLOSE"));
    const int expected[9] = {4, 0, 1, 9999, -5, 7, 8, 99, 3};
    // param(i) has to follow the order on the line. The row mixes the largest storable value,
    // 9999, with a negative one, so both digits and the sign are checked.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(column(store, 0, 1).param(i), expected[i]) << i;
    EXPECT_EQ(column(store, 0, 0).p3, 50);
    EXPECT_EQ(column(store, 0, 2).p0, 0);
    EXPECT_EQ(name_of(store.tables.tables[1].name), pad27("SECOND"));
    EXPECT_EQ(column(store, 1, 0).p0, 12);
    // A column stored with scale 0 and no line after it keeps 0.
    EXPECT_EQ(column(store, 1, 0).p8, 0);
    EXPECT_EQ(name_of(store.tables.tables[2].name), kSpare);
}

// When a line that is neither table nor column arrives, a last column with p8 at 0 takes its scale
// from the table's first option: '1' gives 2, '2' gives 3, anything else 1. The blank line is the
// trigger here.
TEST(TableFile, MissingScaleTakenFromOldScaleChoiceOnTheNextOtherLine) {
    struct Case {
        char option1;
        int expected;
    } cases[] = {{'1', 2}, {'2', 3}, {'0', 1}, {'X', 1}};
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string text = table_line(std::string(1, c.option1) + "000", "A") + "\n" +
                                 column_line({3}, "P8 ZERO") + "\n\n";
        Store store = read_tables(dir, text);
        EXPECT_EQ(column(store, 0, 0).p8, c.expected) << c.option1;
    }
    // A scale that is set stays; only the last column read is completed.
    ScratchDir dir;
    // FIRST is followed by another column line and stays 0. SET is the last column when the blank
    // line comes, but already has 1. THIRD is completed by the end line, and option '2' gives it
    // 3.
    const std::string text = table_line("2000", "A") + "\n" + column_line({3}, "FIRST") + "\n" +
                             column_line({3, 0, 0, 0, 0, 0, 0, 0, 1}, "SET") + "\n\n" +
                             column_line({3}, "THIRD") + "\n-- end --\n";
    Store store = read_tables(dir, text);
    EXPECT_EQ(column(store, 0, 0).p8, 0);
    EXPECT_EQ(column(store, 0, 1).p8, 1);
    EXPECT_EQ(column(store, 0, 2).p8, 3);
}

// The stray column holds 7, so finding 10 in column 0 of table 0 shows it was dropped. Tables 10
// and 11 must not overwrite table 9, which keeps its name T9.
TEST(TableFile, ExtraTablesAndColumnsAreLostAndStrayColumnsIgnored) {
    ScratchDir dir;
    std::string text = column_line({7}, "BEFORE ANY TABLE") + "\n";
    for (int t = 0; t < 12; ++t) {
        text += table_line("2000", "T" + std::to_string(t)) + "\n";
        // Column c holds 10 + c, so the last one kept reads 19. A spill of column 10 would put 20
        // in the next array element, which is column 0 of table 1.
        for (int c = 0; c < 12; ++c) text += column_line({10 + c}, "C" + std::to_string(c)) + "\n";
    }
    Store store = read_tables(dir, text, 10, 10);
    EXPECT_EQ(name_of(store.tables.tables[9].name), pad27("T9"));
    EXPECT_EQ(column(store, 0, 0).p0, 10);
    EXPECT_EQ(column(store, 0, 9).p0, 19);
    EXPECT_EQ(column(store, 1, 0).p0, 10);  // the extra columns of table 0 did not spill over
    EXPECT_EQ(column(store, 9, 9).p0, 19);
}

// A p0 of 0 or 1 counts as empty and is not written, and a table whose first column has p0 of 0 is
// skipped whole, even with later columns set.
TEST(TableFile, WritesOnlyNonEmptyColumnsOfTablesWithAFirstColumn) {
    ScratchDir dir;
    Store store = local_store(10, 10);
    clear_tables(store);
    std::memcpy(store.tables.tables[0].name, pad27("FIRST").data(), 27);
    std::memcpy(store.tables.tables[0].options, "2M00", 4);
    set_column(store, 0, 0, 3, "A");
    set_column(store, 0, 1, 1, "EMPTY ONE");
    set_column(store, 0, 2, 4, "B");
    set_column(store, 1, 1, 5, "NO FIRST COLUMN");  // table 1: column 0 empty, not written
    set_column(store, 2, 0, 6, "C");
    // 12345 does not fit two base-100 digits and is written as 9999, while -5 keeps its value.
    store.tables.columns[2 * 10].p3 = 12345;
    store.tables.columns[2 * 10].p4 = -5;
    store.tables.tables_changed = 1;
    file_service(store, FileService::kWriteTableFile);
    EXPECT_EQ(store.file_status, kFileOk);
    EXPECT_EQ(store.tables.tables_changed, 0);
    // Table 2 was never named, so its line carries the options and the spare name left by
    // clear_tables().
    const std::string expected = table_line("2M00", "FIRST") + "\n" +
                                 column_line({3, 0, 0, 0, 0, 0, 0, 0, 1}, "A") + "\n" +
                                 column_line({4, 0, 0, 0, 0, 0, 0, 0, 1}, "B") + "\n" + "t$$2000" + kSpare +
                                 "\n" + column_line({6, 0, 0, 9999, -5, 0, 0, 0, 1}, "C") + "\n";
    EXPECT_EQ(dir.read("TABLE.ZQT"), expected);

    // Read back: B is the second column, and the later table moved up.
    Store back = local_store(10, 10);
    // The file stores no table or column numbers, so whatever the writer skips closes up on
    // reading: B moves from column 2 to 1, and table 2 becomes table 1.
    file_service(back, FileService::kTableFile);
    EXPECT_EQ(name_of(column(back, 0, 1).name), pad27("B"));
    EXPECT_EQ(column(back, 0, 2).p0, 0);
    EXPECT_EQ(column(back, 1, 0).p0, 6);
    EXPECT_EQ(column(back, 1, 0).p3, 9999);
    EXPECT_EQ(column(back, 1, 0).p4, -5);
    EXPECT_EQ(column(back, 2, 0).p0, 0);
    EXPECT_EQ(name_of(back.tables.tables[2].name), kSpare);
}

// A first column of 1 lets its table be written but is itself left out, so LATER becomes the first
// column line. Table 1 has nothing else to write and leaves not even a table line.
TEST(TableFile, FirstColumnOfOneWritesTheTableWithoutIt) {
    ScratchDir dir;
    Store store = local_store(10, 10);
    clear_tables(store);
    set_column(store, 0, 0, 1, "MARKED EMPTY");
    set_column(store, 0, 3, 8, "LATER");
    set_column(store, 1, 0, 1, "ALONE");
    file_service(store, FileService::kWriteTableFile);
    EXPECT_EQ(dir.read("TABLE.ZQT"),
              "t$$2000" + kSpare + "\n" + column_line({8, 0, 0, 0, 0, 0, 0, 0, 1}, "LATER") + "\n");
}

// p2 is stored as two digits: -150 goes out as -1 and -50 and comes back whole. Besides the line
// feed, -19 yields character 13 and -32 yields character 0, and both end the usable line as well.
TEST(TableFile, NegativeParametersRoundTrip) {
    struct Case {
        int value;
        int read_back;
    } cases[] = {
        {-1, -1},
        {-99, -99},
        {-100, -100},
        {-150, -150},
        {-9999, -9999},
        {96, 96},
        {9999, 9999},
        {12345, 9999},
        {32767, 9999},
        // -22 is written as the line feed: the line is cut there and its
        // remaining characters read as 0.
        {-22, 0},
        {-19, 0},
        {-32, 0},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Store store = local_store(10, 10);
        clear_tables(store);
        set_column(store, 0, 0, 3, "X");
        store.tables.columns[0].p2 = static_cast<int16_t>(c.value);
        // p7 stands after p2 on the line and p0 before it. So p7 tells whether the rest of the
        // line survived, while p0 must survive in each case.
        store.tables.columns[0].p7 = 77;
        file_service(store, FileService::kWriteTableFile);
        Store back = local_store(10, 10);
        file_service(back, FileService::kTableFile);
        EXPECT_EQ(column(back, 0, 0).p0, 3) << c.value;
        EXPECT_EQ(column(back, 0, 0).p2, c.read_back) << c.value;
        // A read_back of 0 doubles as the mark of a cut line. A case with the value 0 itself would
        // not fit this table, since its p7 would still be 77.
        if (c.read_back == 0) EXPECT_EQ(column(back, 0, 0).p7, 0) << c.value;
        else EXPECT_EQ(column(back, 0, 0).p7, 77) << c.value;
    }
}

// The changed flag drops to 0 although nothing was stored, so a caller has to look at file_status
// to learn that the write failed.
TEST(TableFile, WriteFailureReportsStatus4ButClearsFlag) {
    ScratchDir dir;
    Store store = local_store();
    store.names.set(kTableFile, "\\MISSING\\TABLE.ZQT");
    clear_tables(store);
    store.tables.tables_changed = 1;
    file_service(store, FileService::kWriteTableFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.tables.tables_changed, 0);
}

TEST(TableFile, BadInputNeverCrashes) {
    ScratchDir dir;
    std::string garbage;
    test::ByteSequence random(7);
    for (int i = 0; i < 30000; ++i) {
        garbage += random.next();
        // Random bytes seldom start a line with 't' or 'c', so such starts are planted at steps of
        // 97 and 89 bytes to get the garbage into the table and column parsing.
        if (i % 97 == 0) garbage += "\nt";
        if (i % 89 == 0) garbage += "\nc";
    }
    for (const std::string& bytes : {std::string(), garbage, std::string(100000, 'c') + "\n",
                                     "t" + std::string(100000, 't') + "\n", std::string(100000, '\n')}) {
        // read_tables() also expects kFileOk, so even the empty file counts as read. Whatever the
        // bytes, the sizes stay those of the settings, 10 tables and 10 * 28 = 280 columns.
        Store store = read_tables(dir, bytes, 10, 28);
        EXPECT_EQ(store.tables.tables.size(), 10u);
        EXPECT_EQ(store.tables.columns.size(), 280u);
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// The store must hold all tables and columns of the shipped file, hence 60 by 12: whatever exceeds
// the settings is lost on reading and would be absent from the file written back. The comparison
// is byte for byte.
TEST(TableFile, DistributionTablesSurviveReadAndWrite) {
    ScratchDir dir;
    const std::string original = test::read_file(std::string(ZQT_SOURCE_DIR) + "/dist/TABLE.ZQT");
    ASSERT_FALSE(original.empty());
    Store store = read_tables(dir, original, 60, 12);
    EXPECT_EQ(name_of(store.tables.tables[0].name), pad27("PRICE AND MOVING AVERAGES"));
    EXPECT_EQ(name_of(column(store, 0, 1).name), pad27("PRICE 50 DAY AVERAGE"));
    EXPECT_EQ(column(store, 0, 1).p0, 20);
    EXPECT_EQ(column(store, 0, 1).p1, 50);
    file_service(store, FileService::kWriteTableFile);
    EXPECT_EQ(dir.read("TABLE.ZQT"), original);
}

}  // namespace
}  // namespace zqt
