// The start list: file names, settings and the lines that are not parameters.
#include <gtest/gtest.h>

#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/store.h"

namespace zqt {
namespace {

using test::ScratchDir;

// Runs service 10 on a start list of the given text.
Store read_start_list_text(const ScratchDir& dir, const std::string& text) {
    // START.ZQT is the name a new Store holds in its kStartList entry, so the service finds the
    // text without a name being set. Each call overwrites the file of the call before, and the new
    // Store keeps settings of an earlier list out of the result.
    dir.write("START.ZQT", text);
    Store store;
    file_service(store, FileService::kStartList);
    // EXPECT rather than ASSERT, because googletest's ASSERT macros need a function that returns
    // void.
    EXPECT_EQ(store.file_status, kFileOk);
    return store;
}

TEST(StartList, MissingFileKeepsDefaultsAndReportsStatus4) {
    ScratchDir dir;
    Store store;
    // A value other than the expected one, so the status checked below must have been written by
    // the call.
    store.file_status = 9;
    file_service(store, FileService::kStartList);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.cache.cache_size, 52);
    EXPECT_EQ(store.settings.table_count, 60);
    EXPECT_EQ(store.names.name(kParmFile), "\\ZQT2O\\PARMS.ZQT");
}

TEST(StartList, StartListNameComesFromItsEntry) {
    ScratchDir dir;
    dir.write("OTHER.ZQT", "#26=20\n");
    Store store;
    store.names.set(kStartList, "OTHER.ZQT");
    file_service(store, FileService::kStartList);
    EXPECT_EQ(store.file_status, kFileOk);
    EXPECT_EQ(store.settings.table_count, 20);
}

// Ties each parameter number to its entry in the name table. The numbers have gaps (8 to 10 and 13
// set no name), so an entry cannot be derived from its number.
TEST(StartList, EveryFileNameParameterSetsItsEntry) {
    ScratchDir dir;
    struct Case {
        int parameter;
        int index;
    } cases[] = {
        {1, kStockList}, {2, kDataDir},  {3, kParmFile},      {4, kTableFile},      {5, kLogFile},
        {6, kEpsFile},   {7, kNotesDir}, {11, kColour16File}, {12, kColour256File}, {14, kCaptureLog},
        {15, kScript1},  {16, kScript2}, {17, kScript3},      {18, kDailyScript},   {19, kPaletteFile},
    };
    std::string text;
    for (const auto& c : cases) {
        char line[64];
        // The number in front is padded to two digits because the reader wants "=" as the fourth
        // character; "#1=" would be ignored. The value carries the number too, as in "#03=N3.ZQT",
        // so two swapped entries show up.
        std::snprintf(line, sizeof line, "#%02d=N%d.ZQT\n", c.parameter, c.parameter);
        text += line;
    }
    Store store = read_start_list_text(dir, text);
    for (const auto& c : cases)
        EXPECT_EQ(store.names.name(c.index), "N" + std::to_string(c.parameter) + ".ZQT") << c.parameter;
    // None of the parameters above leads to the start list's own name, which must survive the run.
    EXPECT_EQ(store.names.name(kStartList), "START.ZQT");
}

// A name is kept as a field of 30 characters padded with blanks: field() returns all 30, name()
// leaves the padding off.
TEST(StartList, FileNameStopsAtBlankAndAt30Characters) {
    ScratchDir dir;
    Store store = read_start_list_text(dir,
                                       "#01=MYLIST   this is the stock list\n"
                                       "#02=C:\\A234567890123456789012345678901234\n"
                                       "#05=\n");
    EXPECT_EQ(store.names.name(kStockList), "MYLIST");
    EXPECT_EQ(store.names.field(kStockList), "MYLIST" + std::string(24, ' '));
    // "C:\A" takes 4 characters and 26 of the digits fit behind it, which makes 30; the rest is
    // dropped.
    EXPECT_EQ(store.names.name(kDataDir), "C:\\A23456789012345678901234567");
    // Nothing after the "=" gives an all-blank field, not an error.
    EXPECT_EQ(store.names.field(kLogFile), std::string(30, ' '));
}

// Each row shows how one value is limited or rounded. Cache sizes go down to the next of a few
// fixed sizes: 51 gives 26, 129 gives 65 and 519 gives 260. table_count is held between 10 and
// 100, columns_per_table between 10 and 28.
TEST(StartList, SettingsTable) {
    struct Case {
        const char* line;
        int16_t Settings::*field;  // null: cache_size (lives in the cache)
        int expected;
    } cases[] = {
        {"#20=M", &Settings::data_format, 7},
        {"#20=C", &Settings::data_format, 8},
        {"#20=c", &Settings::data_format, 8},
        {"#20=p", &Settings::data_format, 4},
        {"#20=T", &Settings::data_format, 6},
        {"#20=r", &Settings::data_format, 0},
        {"#23=64", &Settings::max_colours, 256},
        {"#23=256", &Settings::max_colours, 256},
        {"#23=32", &Settings::max_colours, 16},
        {"#23=2560", &Settings::max_colours, 256},  // three digits at most
        {"#24=100", nullptr, 65},
        {"#24=9", nullptr, 5},
        {"#24=999", nullptr, 520},
        {"#24=13", nullptr, 13},
        {"#24=51", nullptr, 26},
        {"#24=52", nullptr, 52},
        {"#24=129", nullptr, 65},
        {"#24=259", nullptr, 130},
        {"#24=519", nullptr, 260},
        {"#25=1", &Settings::timed_update, 1},
        {"#25=0", &Settings::timed_update, 0},
        {"#25=N", &Settings::timed_update, 0},
        {"#26=5", &Settings::table_count, 10},
        {"#26=100", &Settings::table_count, 100},
        {"#26=250", &Settings::table_count, 100},
        {"#26=45", &Settings::table_count, 45},
        {"#27=15", &Settings::columns_per_table, 15},
        {"#27=9", &Settings::columns_per_table, 28},  // "9" and the blank after it
        {"#27=09", &Settings::columns_per_table, 10},
        {"#27=99", &Settings::columns_per_table, 28},
        {"#27=123", &Settings::columns_per_table, 12},  // exactly two digits
        {"#28=0", &Settings::index_stock_limit, 0},
        {"#28=75", &Settings::index_stock_limit, 75},
        {"#29=300", &Settings::market_stocks, 300},
        {"#30=Y", &Settings::date_confirmation, 1},
        {"#30=y", &Settings::date_confirmation, 1},
        {"#30=N", &Settings::date_confirmation, 0},
        {"#31=999", &Settings::group_size, 520},
        {"#31=40", &Settings::group_size, 40},
        {"#32=2", &Settings::line_width, 2},
        {"#32=3", &Settings::line_width, 1},
        {"#28=1 5", &Settings::index_stock_limit, 1},  // a blank ends the number
        {"#28=1A", &Settings::index_stock_limit, 27},  // not checked: 'A' - '0' = 17
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Store store = read_start_list_text(dir, std::string(c.line) + "\n");
        // Widening to int lets one comparison serve both the Settings fields and the cache size.
        const int got = c.field ? store.settings.*c.field : store.cache.cache_size;
        EXPECT_EQ(got, c.expected) << c.line;
    }
}

// Each pair of lines first sets a value and then sends one that must change nothing. So #30=N does
// not switch the confirmation off again; the 0 it gives in the settings table is the default.
TEST(StartList, OtherLettersLeaveTheSettingAlone) {
    ScratchDir dir;
    Store store = read_start_list_text(dir, "#20=T\n#20=X\n#30=Y\n#30=N\n#32=2\n#32=1\n");
    EXPECT_EQ(store.settings.data_format, kTc2000);
    EXPECT_EQ(store.settings.date_confirmation, 1);
    EXPECT_EQ(store.settings.line_width, 2);
}

// #24 writes its rounded value to two places: 100 becomes 65 as cache size and as group size. #31
// writes the group size directly, so whichever of the two lines comes last decides it.
TEST(StartList, CacheSizeAlsoSetsGroupSizeAndLaterLinesOverride) {
    ScratchDir dir;
    Store store = read_start_list_text(dir, "#24=100\n");
    EXPECT_EQ(store.settings.group_size, 65);
    store = read_start_list_text(dir, "#24=100\n#31=30\n");
    EXPECT_EQ(store.settings.group_size, 30);
    store = read_start_list_text(dir, "#31=30\n#24=26\n");
    EXPECT_EQ(store.settings.group_size, 26);
}

// The symbol table size depends on two parameters, so neither line may count on the other having
// been read. With MetaStock and CSV it equals the cache size, here 130; without such a format it
// stays at 520.
TEST(StartList, MetaStockAndCsvSymbolTableFollowsCacheWhateverTheOrder) {
    for (const char* text : {"#20=M\n#24=130\n", "#24=130\n#20=M\n", "#24=130\n#20=C\n"}) {
        ScratchDir dir;
        Store store = read_start_list_text(dir, text);
        EXPECT_EQ(store.cache.symtab_size, 130) << text;
    }
    ScratchDir dir;
    Store store = read_start_list_text(dir, "#24=130\n");
    EXPECT_EQ(store.cache.symtab_size, 520);
}

TEST(StartList, LinesThatAreNotParametersAreIgnored) {
    ScratchDir dir;
    Store store = read_start_list_text(
        dir,
        "# 1=NOPE\n"  // second character a blank
        "#01-NOPE\n"  // fourth character not "="
        " #01=NOPE\n"
        "#1=NOPE\n"
        "01=NOPE\n"
        "#A1=NOPE\n"
        "#00=NOPE\n#08=NOPE\n#09=NOPE\n#10=NOPE\n#13=NOPE\n#21=NOPE\n#22=NOPE\n#33=NOPE\n#99=NOPE\n"
        "comment line\n\n");
    Store defaults;
    // Every entry is compared with a new Store, since a line wrongly taken as a parameter could
    // land in any of them.
    for (int i = 0; i < kFileNameCount; ++i) EXPECT_EQ(store.names.field(i), defaults.names.field(i)) << i;
    EXPECT_EQ(store.settings.table_count, 60);
}

TEST(StartList, CarriageReturnsAndALastLineWithoutLineFeed) {
    ScratchDir dir;
    // CR LF ends lines (the LF an empty line); a last line cut by the end of
    // the file is discarded.
    Store store = read_start_list_text(dir, "#26=20\r\n#27=12\r\n#24=130");
    EXPECT_EQ(store.settings.table_count, 20);
    EXPECT_EQ(store.settings.columns_per_table, 12);
    // 130 would mean that the unfinished last line had been used; 52 is the default.
    EXPECT_EQ(store.cache.cache_size, 52);
}

TEST(StartList, BadInputNeverCrashes) {
    ScratchDir dir;
    const std::string garbage = test::ByteSequence(12345).take(20000);
    std::string lines;
    // Numbers 0 to 39 cover the parameters in use as well as the gaps between and after them.
    for (int p = 0; p < 40; ++p) {
        char head[8];
        std::snprintf(head, sizeof head, "#%02d=", p);
        // Two lines for each number: one with bytes above 0x7F, which are negative where char is
        // signed, and one with nothing after the "=".
        lines += std::string(head) + "\xff\xfe\x80" + "\n" + head + "\n";
    }
    for (const std::string& text :
         {std::string(), garbage, std::string(100000, 'x') + "\n", std::string(100000, '#'), lines,
          "#24=" + std::string(99999, '9') + "\n"}) {
        // The helper also expects kFileOk, so unusable content, even an empty file, is not
        // reported as a file error.
        Store store = read_start_list_text(dir, text);
        EXPECT_GE(store.settings.table_count, 10);
        EXPECT_LE(store.settings.table_count, 100);
        EXPECT_GE(store.settings.columns_per_table, 10);
        EXPECT_LE(store.settings.columns_per_table, 28);
        EXPECT_LE(store.settings.group_size, 520);
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// Reads the start lists kept in dist/. ZQT_SOURCE_DIR has to be defined by the build as the source
// directory.
TEST(StartList, DistributionStartLists) {
    const std::string dist = std::string(ZQT_SOURCE_DIR) + "/dist/";
    ScratchDir dir;
    // The text is copied to START.ZQT, so each list is read under the default name and into a new
    // Store; nothing set by META.ZQT carries over to CSV.ZQT.
    Store store = read_start_list_text(dir, test::read_file(dist + "META.ZQT"));
    EXPECT_EQ(store.settings.data_format, kMetaStock);
    EXPECT_EQ(store.names.name(kDataDir), "C:\\METASTK\\");
    EXPECT_EQ(store.names.name(kNotesDir), "\\ZQT2O\\NOTES\\");
    EXPECT_EQ(store.settings.columns_per_table, 12);
    EXPECT_EQ(store.settings.group_size, 52);
    EXPECT_EQ(store.cache.symtab_size, 52);
    store = read_start_list_text(dir, test::read_file(dist + "CSV.ZQT"));
    EXPECT_EQ(store.settings.data_format, kCsv);
    EXPECT_EQ(store.names.name(kDataDir), "\\ZQT2O\\CSV\\");
    EXPECT_EQ(store.cache.symtab_size, 52);
    store = read_start_list_text(dir, test::read_file(dist + "R256.ZQT"));
    EXPECT_EQ(store.settings.max_colours, 256);
    EXPECT_EQ(store.settings.data_format, kNative);
}

}  // namespace
}  // namespace zqt
