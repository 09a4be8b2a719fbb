// The stock list in its four layouts, its windows and its counting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store_services.h"
#include "store/stock_file_builders.h"

namespace zqt {
namespace {

using test::prepare_store;
using test::ScratchDir;
using test::symbol_of;

struct ListingCase {
    int16_t format;
    const char* line;
    const char* symbol;  // nullptr: the line names no stock
};

// A directory line names a stock when a name of at most seven characters, not starting with a
// digit, is followed by the format's extension as a separate word with a blank after it: DAT for
// the native format, PRO for kFormatP. Other lines are skipped without an error.
TEST(StockList, ListingLinesNameStocksByTheirExtensionWord) {
    const ListingCase cases[] = {
        {kNative, "IBM      DAT      7345   3-15-95  10:22a", "IBM    "},
        {kNative, "   MSFT  DAT   123  1-02-95", "MSFT   "},
        {kNative, "ABCDEFG  DAT        1", "ABCDEFG"},
        {kNative, "ABCDEFGH DAT      7345   3-15-95  10:22a", nullptr},  // 8-character name
        {kNative, "       3 file(s)      22035 bytes used", nullptr},    // summary line
        {kNative, " Volume in drive C is OS2", nullptr},                 // heading lines
        {kNative, " Directory of C:\\ZQT2O\\DATA", nullptr},
        {kNative, "", nullptr},
        {kNative, "3M       DAT      7345", nullptr},  // starts with a digit
        {kNative, "IBM      PRO      7345", nullptr},
        {kNative, "IBM      DAT", nullptr},  // no blank after the word
        {kNative, "IBM.DAT  7345", nullptr},
        {kNative, "IBM      DATA     7345", nullptr},
        {kFormatP, "IBM      PRO      7345   3-15-95  10:22a", "IBM    "},
        {kFormatP, "IBM      DAT      7345   3-15-95  10:22a", nullptr},
    };
    for (const auto& c : cases) {
        Store store;
        prepare_store(store, c.format);
        // The text goes in directly, without a file. The last argument is the stock whose symbol
        // table window is wanted.
        read_stock_list_bytes(store, std::string(c.line) + "\n", 1);
        if (c.symbol) {
            EXPECT_EQ(store.cache.stock_count, 1) << c.line;
            EXPECT_EQ(symbol_of(store.cache.symbol_table[0].data()), c.symbol) << c.line;
            EXPECT_EQ(symbol_of(store.cache.slot_record(0).symbol), c.symbol) << c.line;
        } else {
            EXPECT_EQ(store.cache.stock_count, 0) << c.line;
        }
    }
}

TEST(StockList, WholeListingGivesStockNumbersInOrder) {
    Store store;
    prepare_store(store, kNative);
    const std::string listing =
        "\r\n Volume in drive C is OS2\r\n Directory of C:\\ZQT2O\\DATA\r\n\r\n"
        ".            <DIR>      3-15-95  10:22a\r\n"
        "AAPL     DAT     3927   3-15-95  10:22a\r\n"
        "IBM      DAT     3927   3-15-95  10:22a\r\n"
        "LONGNAME DAT     3927   3-15-95  10:22a\r\n"
        "T        DAT     3927   3-15-95  10:22a\r\n"
        "        4 file(s)      15708 bytes used\r\n";
    read_stock_list_bytes(store, listing, 1);
    // LONGNAME has eight characters and is skipped without using up a number, so T becomes stock
    // 3. ASSERT, because the entries below mean nothing with another count.
    ASSERT_EQ(store.cache.stock_count, 3);
    EXPECT_EQ(symbol_of(store.cache.symbol_table[0].data()), "AAPL   ");
    EXPECT_EQ(symbol_of(store.cache.symbol_table[1].data()), "IBM    ");
    EXPECT_EQ(symbol_of(store.cache.symbol_table[2].data()), "T      ");
}

// The first line that is not empty is the title. In the others leading blanks go, a run of blanks
// becomes one ("  AA   B" gives "AA B") and the symbol is cut at seven characters.
TEST(StockList, Tc2000SkipsTitleAndDigitLinesAndALastLineWithoutLineFeed) {
    Store store;
    prepare_store(store, kTc2000);
    const std::string list = "\n  TC2000 STOCK LIST\nIBM\n\n  AA   B\n1234 NUMBERS\nLONGSYMBOL\nMSFT";
    read_stock_list_bytes(store, list, 1);
    ASSERT_EQ(store.cache.stock_count, 3);
    EXPECT_EQ(symbol_of(store.cache.symbol_table[0].data()), "IBM    ");
    EXPECT_EQ(symbol_of(store.cache.symbol_table[1].data()), "AA B   ");
    EXPECT_EQ(symbol_of(store.cache.symbol_table[2].data()), "LONGSYM");
}

// Replaces columns 34-37 of a MetaStock list line.
std::string with_file_field(std::string line, const char* field4) {
    // Index 33 is column 34. Four characters replace four, so the columns behind them keep their
    // places.
    line.replace(33, 4, field4);
    return line;
}

// MetaStock lines are read by column and fill the name and the first two info values as well as
// the symbol. A line that ends before column 37 names no stock, which leaves four stocks from five
// lines.
TEST(StockList, MetaStockColumnsPrepareTheRecords) {
    Store store;
    prepare_store(store, kMetaStock, 5);
    std::string list = test::metastock_list_line("DOW JONES INDUST", ".DJX", 7, 1) +
                       test::metastock_list_line("SHORT", "IBM", 5, 1234) + std::string(36, 'x') +
                       "\n" +  // does not reach column 37
                       with_file_field(test::metastock_list_line("NOT A NUMBER", "BAD", 7, 1), "  1a") +
                       with_file_field(test::metastock_list_line("PATH NUMBER", "BAD2", 7, 1), "  -3");
    read_stock_list_bytes(store, list, 1);
    ASSERT_EQ(store.cache.stock_count, 4);
    const StockRecord& first = store.cache.slot_record(0);
    EXPECT_EQ(symbol_of(first.symbol), ".DJX   ");
    EXPECT_EQ(std::string(first.name, 20), std::string("DOW JONES INDUST   ") + '\0');
    EXPECT_EQ(first.info[0], 1);
    EXPECT_EQ(first.info[1], 7);
    const StockRecord& second = store.cache.slot_record(1);
    EXPECT_EQ(std::string(second.name, 16), "SHORT           ");
    EXPECT_EQ(second.info[0], 1234);
    EXPECT_EQ(second.info[1], 5);
    // A field that is not a plain number, like "  1a" or "  -3", gives -1, but the line still
    // counts as a stock and keeps its number.
    EXPECT_EQ(store.cache.slot_record(2).info[0], -1);
    EXPECT_EQ(store.cache.slot_record(3).info[0], -1);
    // The year 95 plus 1198, the same sum that the blank record test expects as its fiscal date.
    EXPECT_EQ(store.cache.slot_record(3).info[16], 95 + 1198);
}

std::string numbered_listing(int stocks) {
    std::string out;
    for (int i = 1; i <= stocks; ++i) out += "S" + std::to_string(i) + "  DAT  100  1-01-95\n";
    return out;
}

// Goes through the three cases of a read: a window not yet in the table, a window already there,
// and a new window with the count known or unknown.
TEST(StockList, WindowsAreCountedAndCurrentTablesAreNotReadAgain) {
    Store store;
    prepare_store(store, kMetaStock, 52);  // symbol table window = cache window of 52
    std::string list;
    for (int i = 1; i <= 120; ++i) list += test::metastock_list_line("N", "S" + std::to_string(i), 5, i);
    // Set before the read, because slots are filled for the cache window as it stands at that
    // moment.
    store.cache.cache_first_stock = 53;
    read_stock_list_bytes(store, list, 60);
    EXPECT_EQ(store.cache.symtab_first_stock, 53);
    EXPECT_EQ(store.cache.stock_count, 120);
    // The table holds one window of 52 stocks, so stock 60 has index 59 % 52 = 7, the same as its
    // slot.
    EXPECT_EQ(symbol_of(store.cache.symbol_table[(60 - 1) % 52].data()), "S60    ");
    EXPECT_EQ(store.cache.slot_record(7).info[0], 60);

    // Known count and current window: the table is current, nothing is read.
    store.cache.stock_count_known = 1;
    // A mark that reading the window again would overwrite.
    store.cache.symbol_table[0][0] = '#';
    read_stock_list_bytes(store, list + list, 53);
    EXPECT_EQ(store.cache.symbol_table[0][0], '#');
    EXPECT_EQ(store.cache.stock_count, 120);

    // Known count: reading stops at the first stock after the window.
    store.cache.cache_first_stock = 1;
    read_stock_list_bytes(store, list + list, 1);
    EXPECT_EQ(store.cache.symtab_first_stock, 1);
    EXPECT_EQ(store.cache.stock_count, 120);
    // Unknown count: the list is read to its end.
    store.cache.stock_count_known = 0;
    read_stock_list_bytes(store, list + list, 1);
    EXPECT_EQ(store.cache.stock_count, 240);
}

TEST(StockList, OnlyStocksOfTheCacheWindowGetBlankRecords) {
    Store store;
    prepare_store(store, kNative, 5);
    // Marks each slot, so one that gets no blank record would keep its "#".
    for (int i = 0; i < 5; ++i) store.cache.slot_record(i).symbol[0] = '#';
    read_stock_list_bytes(store, numbered_listing(8), 1);
    EXPECT_EQ(store.cache.stock_count, 8);
    EXPECT_EQ(symbol_of(store.cache.symbol_table[7].data()), "S8     ");
    // Stocks 6 to 8 lie outside the cache window: slot 0 keeps stock 1.
    EXPECT_EQ(symbol_of(store.cache.slot_record(0).symbol), "S1     ");
    EXPECT_EQ(symbol_of(store.cache.slot_record(4).symbol), "S5     ");
}

TEST(StockList, ReadingRefreshesLeapFlagsAndAMissingListFails) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative);
    store.calendar.current_year = 96;
    // Cleared beforehand, so the 1 below must have been computed by the read; 96 is a leap year.
    store.calendar.leap_year_flags[2] = 0;
    dir.write("BASENAME", numbered_listing(2));
    read_stock_list(store);
    EXPECT_EQ(store.calendar.leap_year_flags[2], 1);
    EXPECT_EQ(store.calendar.leap_year_flags[0], 0);
    EXPECT_EQ(store.cache.stock_count, 2);

    store.names.set(kStockList, "NOLIST");
    // A price in a loaded slot. It must survive the failed load, which means the list has to open
    // before any slot is cleared.
    store.cache.slot_record(0).price_dollars[3] = 77;
    file_service(store, FileService::kLoadWindow);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.cache.slot_record(0).price_dollars[3], 77);
}

// 32767 is the highest value of the int16_t stock numbers. The first run ends exactly there and
// logs nothing; the second has one stock more, which is dropped with a single message.
TEST(StockList, StocksBeyond32767AreIgnoredAndLoggedOnce) {
    ScratchDir dir;
    for (int extra : {0, 1}) {
        Store store;
        prepare_store(store, kTc2000);
        store.names.set(kLogFile, "LOG.ZQT");
        dir.write("LOG.ZQT", "");
        std::string list = "TITLE\n";
        for (int k = 1; k <= 32767 + extra; ++k) list += "S" + std::to_string(k) + "\n";
        // The extra line starts with a digit and names no stock, so it must not set off the
        // message in the run with exactly 32767.
        read_stock_list_bytes(store, list + "123 NO STOCK\n", 1);
        EXPECT_EQ(store.cache.stock_count, 32767) << extra;
        EXPECT_EQ(dir.read("LOG.ZQT"),
                  extra ? "\nStock List Holds More Than 32767 Stocks, The Rest Are Ignored" : "")
            << extra;
        // Once the count is known, later reads say nothing more.
        store.cache.stock_count_known = 1;
        read_stock_list_bytes(store, list, 32767);
        // 62 is the length of the one message with its line feed; a second message would double
        // it.
        EXPECT_EQ(dir.read("LOG.ZQT").size(), extra ? 62u : 0u);
    }
}

// Lines are read as at most 80 characters: the rest of a longer line is read
// as the next line.
TEST(StockList, GarbageAndOverlongLinesAreCutAt80Characters) {
    // The MetaStock count can be followed by hand: 5000 letters make 62 full lines and a rest that
    // ends at the CR, so 63. The 318 characters after the CR make 3 full lines and one of 78, so
    // 67. For TC2000 the first line is taken as the title and the blank lines name no stock, which
    // gives 64.
    const std::pair<int16_t, int> cases[] = {{kNative, 2}, {kFormatP, 1}, {kTc2000, 64}, {kMetaStock, 67}};
    for (auto [format, stocks] : cases) {
        Store store;
        prepare_store(store, format, 5);
        std::string junk(5000, 'Q');
        // The length 14 is given because the text starts with a NUL, at which a plain string
        // conversion would stop.
        junk += std::string("\0\r\xff\x01 DAT PRO  ", 14);
        junk += std::string(300, ' ') + "X DAT \n";
        read_stock_list_bytes(store, junk, 1);
        EXPECT_EQ(store.cache.stock_count, stocks) << format;
    }
}

// Each window load reads the stock list for the window it loads, whatever
// stock the last selection worked on.
TEST(StockList, SearchingLaterWindowsLoadsTheirOwnStocks) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kMetaStock, 5);
    std::string list;
    for (int i = 1; i <= 13; ++i) list += test::metastock_list_line("N", "S" + std::to_string(i), 7, i);
    dir.write("BASENAME", list);
    file_service(store, FileService::kLoadWindow);
    std::memcpy(store.cache.symbol_key, "S12", 4);
    // The windows start at 1, 6 and 11. S12 is the second stock of the last one, hence slot number
    // 2.
    EXPECT_EQ(find_stock_by_symbol(store, 1), 2);
    EXPECT_EQ(store.cache.cache_first_stock, 11);
    EXPECT_EQ(store.cache.slot_record(1).info[0], 12);
    // The table must have moved to 11 along with the cache; had it stayed at an earlier window,
    // this entry would be another stock.
    EXPECT_EQ(symbol_of(store.cache.symbol_table[1].data()), "S12    ");
}

// Looking up a symbol outside the symbol table window moves only the table.
TEST(StockList, SymbolLookupsLeaveTheLoadedWindowAlone) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative, 5);
    // 530 stocks are more than the 520 entries of the table, so stock 525 needs a second table
    // window.
    dir.write("BASENAME", numbered_listing(530));
    dir.write(
        "ZQT2O/DATA/S3.DAT", std::string("A$ S3     THIRD              ") + '\0' + "\nB\nC\n" + [] {
            std::string blocks;
            for (int k = 0; k < 10; ++k) blocks += char('g' + k) + std::string(364, '!') + "\n";
            return blocks;
        }());
    file_service(store, FileService::kLoadWindow);
    // Shows that the slot holds prices from S3's data file; a blank record would have 0 here.
    ASSERT_EQ(store.cache.slot_record(2).price_dollars[0], 101);
    EXPECT_EQ(set_symbol_key(store, 525), 525);
    EXPECT_EQ(std::string(store.cache.symbol_key), "S525   ");
    // (525 - 1) / 520 * 520 + 1 = 521.
    EXPECT_EQ(store.cache.symtab_first_stock, 521);
    // Brings the table back to its first window, which includes the stocks in the cache. That read
    // must not replace their slots with blank records, or the price and name checked below would
    // be lost.
    EXPECT_EQ(set_symbol_key(store, 3), 3);
    EXPECT_EQ(std::string(store.cache.symbol_key), "S3     ");
    EXPECT_EQ(store.cache.slot_record(2).price_dollars[0], 101);
    EXPECT_EQ(std::string(store.cache.slot_record(2).name, 5), "THIRD");
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// A list file of every layout with lines that name no stock among the
// stocks; read window by window in random order, with the line index and
// from the start every time, it fills the same symbol tables, records,
// counts and statuses, also after the file changed between two windows.
TEST(StockList, IndexedWindowsReadWhatReadingFromTheStartReads) {
    struct Layout {
        int16_t format;
        // Lambdas without captures convert to this plain function pointer, so the table can hold
        // them.
        std::string (*line)(int stock);
        const char* before;  // heading lines
    };
    const Layout layouts[] = {
        {kNative, [](int s) { return "S" + std::to_string(s) + "  DAT  100  1-01-95\n"; },
         " Directory of C:\\\n\n"},
        {kFormatP, [](int s) { return "P" + std::to_string(s) + "  PRO  100\n"; }, ""},
        {kTc2000, [](int s) { return "T" + std::to_string(s) + "\n"; }, "TC2000 SYMBOLS\n"},
        {kMetaStock,
         [](int s) {
             return test::metastock_list_line("NAME " + std::to_string(s), "M" + std::to_string(s), 7, s);
         },
         ""},
        {kCsv, [](int s) { return "C" + std::to_string(s) + ",Company " + std::to_string(s) + "\n"; },
         "# symbols\n"},
    };
    // A constant seed makes each run use the same list lengths and stocks, so a failure can be
    // repeated.
    std::mt19937 rng(40000);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "format " << layout.format);
        ScratchDir dir;
        // The variant shifts the names: with 5, stock 1 is called what stock 6 was called before.
        // Data kept from the old file then differs from the new file in every stock.
        auto write_list = [&](int stocks, int variant) {
            std::string text = layout.before;
            for (int s = 1; s <= stocks; ++s) {
                text += layout.line(s + variant);
                // The additional lines make line numbers and stock numbers drift apart, which an
                // index by plain line number would not survive.
                if (s % 7 == 0 && layout.format != kMetaStock) text += "   12 file(s)\n";
            }
            if (layout.format == kCsv) text.pop_back();  // a last line without its end
            dir.write("LIST.TXT", text);
        };
        // Both stores go through the same reads; indexed keeps its line index from one to the
        // next, while fresh loses it each time and serves as the reference.
        Store indexed, fresh;
        for (Store* s : {&indexed, &fresh}) {
            prepare_store(*s, layout.format, 13);
            s->names.set(kStockList, "LIST.TXT");
        }
        int stocks = 1200 + int(rng() % 300);
        write_list(stocks, 0);
        for (int step = 0; step < 40; ++step) {
            if (step == 25) {  // the file changes: read whole again
                stocks -= 100;
                write_list(stocks, 5);
                // Moves the file time on by two seconds, so that the change shows even if both
                // writes fall into the same tick of a coarse file clock.
                std::filesystem::last_write_time(dir / "LIST.TXT",
                                                 std::filesystem::last_write_time(dir / "LIST.TXT") +
                                                     std::chrono::seconds(2));
            }
            // Goes up to 20 past the last stock, so windows partly or wholly beyond the end are
            // asked for too.
            const int16_t stock = int16_t(1 + rng() % uint32_t(stocks + 20));
            for (Store* s : {&indexed, &fresh}) {
                if (s == &fresh) s->cache.stock_list_index = {};
                // First stock of the window of 13 that holds the stock: for 30 it is 29 / 13 * 13
                // + 1 = 27.
                s->cache.cache_first_stock = int16_t((stock - 1) / 13 * 13 + 1);
                s->file_status = kFileOk;
                read_stock_list_for(*s, stock, true);
                // From the second read on the count is known, so reads may stop after their window
                // instead of running to the end of the list.
                s->cache.stock_count_known = 1;
            }
            ASSERT_EQ(indexed.cache.stock_count, fresh.cache.stock_count) << "stock " << stock;
            ASSERT_EQ(indexed.cache.symtab_first_stock, fresh.cache.symtab_first_stock);
            ASSERT_EQ(indexed.file_status, fresh.file_status);
            ASSERT_EQ(indexed.cache.symbol_table, fresh.cache.symbol_table) << "stock " << stock;
            // Slots are compared byte by byte, so a difference in any field of a record counts,
            // not just in the symbol.
            for (int slot = 0; slot < 13; ++slot)
                ASSERT_EQ(std::memcmp(&indexed.cache.slot_record(slot), &fresh.cache.slot_record(slot),
                                      sizeof(StockRecord)),
                          0);
        }
        // The index has one entry for each stock, not for each line: headings and summary lines
        // are left out.
        EXPECT_EQ(indexed.cache.stock_list_index.line_start.size(),
                  size_t(stocks));  // indexed again after the change
    }
}

}  // namespace
}  // namespace zqt
