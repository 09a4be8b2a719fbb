// The native stock data file: exact bytes, both layouts, the one-week
// realignment, and services 15, 16, 17 and 25 around it.
#include <gtest/gtest.h>

#include <cstring>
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

// The data directory as the tests reach it from the scratch directory, with host separators.
constexpr char kDataDir[] = "ZQT2O/DATA/";

// A record with something in every field, made through the cache as the
// program makes one.
void fill_record(Store& store, const char* symbol) {
    StockRecord& r = store.cache.working_record;
    // The key has to be set before make_blank_record, which takes the record's symbol from it; the
    // + 1 copies the terminating zero too.
    std::memcpy(store.cache.symbol_key, symbol, std::strlen(symbol) + 1);
    make_blank_record(store, r);
    std::memcpy(r.name, "INTL BUS MACHINES  ", 19);
    for (int i = 0; i < 24; ++i) r.info[i] = int16_t(i * 37);
    // Words 0 and 15 can be negative and word 19 cannot. In the file -4999 becomes 5000 + 4999 =
    // 9999, the same digits as the 9999 in word 19, so only the position of a word tells a reader
    // which value is meant.
    r.info[0] = -12;
    r.info[15] = -4999;
    r.info[19] = 9999;
    for (int s = 0; s < 520; ++s) {
        r.price_dollars[s] = int16_t((s * 53) % 10000);
        r.volume_cents[s] = (s * 7919 % 10000000) * 100 + s % 100;
    }
    // The largest values the seven characters of a slot can hold: four digits of dollars and nine
    // of volume and cents.
    r.price_dollars[5] = 9999;
    r.volume_cents[5] = 999999999;
}

TEST(NativeFormat, BytesFollowTheLayout) {
    Store store;
    prepare_store(store, kNative);
    fill_record(store, "IBM");
    StockRecord& r = store.cache.working_record;
    r.price_dollars[53] = 1234;
    r.volume_cents[53] = 987654321;
    const std::string bytes = native_file_bytes(store, r);
    // Header of 29 characters and a zero byte, line feed, "B" with 24 words of two characters,
    // line feed, "C" with two stamp characters, ten blocks each led by a line feed, and the last
    // line feed: 84 + 3660 + 1 = 3745 bytes.
    ASSERT_EQ(bytes.size(), 30u + 1 + 49 + 1 + 3 + 10 * (1 + 1 + 52 * 7) + 1);
    EXPECT_EQ(bytes.substr(0, 30), std::string("A$ IBM    INTL BUS MACHINES  ") + '\0');
    // Words are two base-100 digits, each stored as digit + 32. 5012 splits into 50 and 12,
    // characters 82 "R" and 44 ","; 37 splits into 0 and 37, a blank and "E".
    EXPECT_EQ(bytes.substr(30, 6), "\nBR, E");      // -12 as 5012, then 37 as 0 and 37
    EXPECT_EQ(bytes.substr(80, 4), "\nC\x7f\x22");  // year 95, start day 2
    // The 84 bytes before the first block are 30 + 1 + 49 + 1 + 3. Block "h" holds slots 52 to
    // 103, so slot 53 starts 7 bytes after its line feed and letter.
    const size_t block_h = 84 + 366;                // "\ng" block is 366 bytes
    EXPECT_EQ(bytes.substr(block_h, 2), "\nh");
    // Slot 53 is the second group of block "h": 12 34 | 9 87 65 | 43 21.
    const std::string slot = bytes.substr(block_h + 2 + 7, 7);
    const char expected[] = {12 + 32, 34 + 32, 9 + 32, 87 + 32, 65 + 32, 43 + 32, 21 + 32};
    EXPECT_EQ(slot, std::string(expected, 7));
    EXPECT_EQ(bytes.back(), '\n');
}

TEST(NativeFormat, WriteThenLoadGivesTheSameRecordAndTheSameBytes) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative);
    // The window is loaded from this list, so the stock must stand in it for its data file to be
    // read back.
    dir.write("BASENAME", "IBM      DAT     3927   3-15-95  10:22a\n");
    // Writing the .keep file brings the data directory into being; without a directory the write
    // service reports kFileOpenFailed.
    dir.write(std::string(kDataDir) + ".keep", "");
    fill_record(store, "IBM");
    store.cache.working_record.marker = '*';
    store.cache.current_stock = 1;
    store.cache.current_record = &store.cache.working_record;
    file_service(store, FileService::kWriteStock);
    ASSERT_EQ(store.file_status, kFileOk);
    EXPECT_EQ(store.cache.working_record.marker, ' ');
    EXPECT_EQ(store.cache.working_record.info[20], 0);
    const std::string written = dir.read(std::string(kDataDir) + "IBM.DAT");
    EXPECT_EQ(written[2], '*');  // the marker as it was when written
    // The copy is taken after the write because a successful write changes the record: it blanks
    // the marker and clears word 20, which fill_record had set to 740.
    StockRecord before = store.cache.working_record;

    store.cache.working_record = StockRecord{};
    file_service(store, FileService::kLoadWindow);
    ASSERT_EQ(store.file_status, kFileOk);
    const StockRecord& loaded = store.cache.slot_record(0);
    // This compares the whole record, marker included: the file holds '*' but the loaded record
    // has a blank, as the record in memory had after the write.
    EXPECT_EQ(std::memcmp(&loaded, &before, sizeof loaded), 0);
    EXPECT_EQ(loaded.info[0], -12);
    EXPECT_EQ(loaded.info[15], -4999);
    EXPECT_EQ(loaded.volume_cents[5], 999999999);

    cache_fetch(store, 1);
    file_service(store, FileService::kWriteStock);
    // The marker went out blank this time; everything else is identical.
    std::string again = dir.read(std::string(kDataDir) + "IBM.DAT");
    // The marker is the third byte of the header, after "A$". Putting the '*' back lets the rest
    // be compared in one step.
    again[2] = '*';
    EXPECT_EQ(again, written);
}

TEST(NativeFormat, IndexStockLivesInTheCurrentDirectory) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kTc2000);  // the index stock is native whatever the format
    StockRecord& index = store.cache.index_record;
    std::memcpy(index.symbol, "INDEX  ", 8);
    std::memcpy(index.name, "ZQT/2 INDEX AVG    ", 20);
    index.marker = ' ';
    index.price_dollars[7] = 100;
    index.volume_cents[7] = 4512;
    index.info[21] = 40;
    // Stock number 0 is the index stock. Its file goes to the current directory, not to the data
    // directory.
    store.cache.current_stock = 0;
    store.cache.current_record = &index;
    file_service(store, FileService::kWriteStock);
    ASSERT_EQ(store.file_status, kFileOk);
    ASSERT_TRUE(dir.exists("INDEX.DAT"));

    index = StockRecord{};
    std::memcpy(index.symbol, "INDEX  ", 8);
    // A stale value in a slot that is 0 in the file. It has to be gone after the read, which shows
    // that the old prices are replaced and not merged.
    index.price_dollars[9] = 5;
    file_service(store, FileService::kIndexRecord);
    EXPECT_EQ(index.price_dollars[7], 100);
    EXPECT_EQ(index.volume_cents[7], 4512);
    EXPECT_EQ(index.price_dollars[9], 0);
    EXPECT_EQ(index.info[21], 40);
    EXPECT_EQ(std::string(index.name, 19), "ZQT/2 INDEX AVG    ");
    EXPECT_EQ(symbol_of(index.symbol), "INDEX  ");

    // A foreign format never writes an ordinary stock.
    store.cache.current_stock = 1;
    std::memcpy(store.cache.working_record.symbol, "IBM    ", 8);
    store.cache.current_record = &store.cache.working_record;
    // The directory exists now, so a missing IBM.DAT can only come from the format and not from a
    // failed open.
    dir.write(std::string(kDataDir) + ".keep", "");
    file_service(store, FileService::kWriteStock);
    EXPECT_FALSE(dir.exists(std::string(kDataDir) + "IBM.DAT"));
}

TEST(NativeFormat, WriteFailureAndUnsafeSymbolsLeaveFilesAlone) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative);
    store.cache.current_stock = 1;
    store.cache.current_record = &store.cache.working_record;
    fill_record(store, "IBM");
    file_service(store, FileService::kWriteStock);  // no data directory
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    // Word 20 is cleared only by a write that succeeds, so here it keeps 740.
    EXPECT_EQ(store.cache.working_record.info[20], 20 * 37);

    dir.write(std::string(kDataDir) + ".keep", "");
    for (const char* bad : {"..", "..\\X", "A/B", "C:X", "A\\B"}) {
        fill_record(store, bad);
        file_service(store, FileService::kWriteStock);
        EXPECT_EQ(store.file_status, kFileOpenFailed) << bad;
    }
    int files = 0;
    // The count is recursive because a symbol such as "..\X" would lead out of the data directory
    // into its parent.
    for (auto& e : std::filesystem::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // the .keep file only
}

// Builds one block of 52 slots, seven characters each. The dollars are two base-100 digits and the
// five blanks are zero digits of volume and cents. With base 1000, slot 0 gives digits 10 and 0,
// the characters "*" and blank.
std::string block_line(char letter, int first_slot, int32_t dollars_base) {
    std::string line(1, letter);
    for (int j = 0; j < 52; ++j) {
        const int d = dollars_base + first_slot + j;  // whole dollars only
        const char c[] = {char(d / 100 + 32), char(d % 100 + 32), 32, 32, 32, 32, 32};
        line.append(c, 7);
    }
    return line + "\n";
}

// The old layout: five blocks "G" to "K" of one year, dollars = 1000 + slot.
std::string old_layout_file() {
    // The 48 blanks after "B" are 24 words of 0. There is no "C" line: this layout has no stamp,
    // so its age cannot be read from the file.
    std::string f =
        std::string("A$ OLD    OLD LAYOUT CO      ") + '\0' + "\nB" + std::string(48, ' ') + "\n";
    for (int k = 0; k < 5; ++k) f += block_line(char('G' + k), 52 * k, 1000);
    return f;
}

// The ring has 520 slots, 260 to a year. With the latest slot 300 = 260 + 40, days 0 to 40 belong
// to the current year and go to slots 260 to 300. Days 41 to 259 are last year's and stay in the
// lower half.
TEST(NativeFormat, OldLayoutIsSpreadOverTheRingByTheCurrentDay) {
    Store store;
    prepare_store(store, kNative);
    store.calendar.latest_slot = 300;
    store.calendar.current_day = 40;
    std::memcpy(store.cache.symbol_key, "OLD", 4);
    make_blank_record(store, store.cache.working_record);
    // Stale prices in the upper half: slots 301 to 519 have to be cleared by the read, and slots
    // 260 to 300 overwritten.
    for (int s = 260; s < 520; ++s) store.cache.working_record.price_dollars[s] = 7;
    read_native_bytes(store, 1, old_layout_file());
    const StockRecord& r = store.cache.slot_record(0);
    for (int s = 0; s <= 40; ++s) {
        EXPECT_EQ(r.price_dollars[s], 0) << s;
        EXPECT_EQ(r.price_dollars[s + 260], 1000 + s) << s;
    }
    for (int s = 41; s < 260; ++s) EXPECT_EQ(r.price_dollars[s], 1000 + s) << s;
    for (int s = 301; s < 520; ++s) EXPECT_EQ(r.price_dollars[s], 0) << s;
    EXPECT_EQ(std::string(r.name, 19), "OLD LAYOUT CO      ");

    // In the lower half the previous year moves up instead.
    store.calendar.latest_slot = 40;
    // With the latest slot 40 the current year is the lower half: days 0 to 40 stay where they
    // are, and days 41 to 259 go to 301 to 519. Day 41 therefore shows up at 301 and leaves 0 at
    // 41.
    make_blank_record(store, store.cache.working_record);
    read_native_bytes(store, 1, old_layout_file());
    const StockRecord& low = store.cache.slot_record(0);
    EXPECT_EQ(low.price_dollars[40], 1040);
    EXPECT_EQ(low.price_dollars[300], 0);
    EXPECT_EQ(low.price_dollars[41], 0);
    EXPECT_EQ(low.price_dollars[301], 1041);
}

// The price of each slot is its own slot number, so after a load a price tells which slot of the
// file it came from.
std::string new_layout_file(int stamp_year, int stamp_start) {
    std::string f =
        std::string("A$ NEW    NEW LAYOUT CO      ") + '\0' + "\nB" + std::string(48, ' ') + "\nC";
    f += char(stamp_year + 32);
    f += char(stamp_start + 32);
    f += "\n";
    for (int k = 0; k < 10; ++k) f += block_line(char('g' + k), 52 * k, 0);
    return f;
}

// The prepared calendar has year 95 and start day 2. Only a stamp exactly 7 below the start day of
// the current or the previous year causes the rotation; 94 with its unshifted start day 3 and any
// stamp from 93 leave the slots in place.
TEST(NativeFormat, FileOfTheWeekBeforeIsRotatedByFiveSlots) {
    struct Case {
        int stamp_year, stamp_start;
        bool rotated;
    } cases[] = {
        {95, 2, false},  // today's stamp
        {95, -5, true},  // start day 7 less than today's, same year
        {94, -4, true},  // last year's stamp, 7 less than that year's start day
        {94, 3, false}, {93, -5, false},
    };
    for (const auto& c : cases) {
        Store store;
        prepare_store(store, kNative);
        std::memcpy(store.cache.symbol_key, "NEW", 4);
        make_blank_record(store, store.cache.working_record);
        read_native_bytes(store, 1, new_layout_file(c.stamp_year, c.stamp_start));
        const StockRecord& r = store.cache.slot_record(0);
        // Rotation moves each price down five slots and wraps: slot 0 takes 5, slot 514 takes 519,
        // slot 515 takes 0 and slot 519 takes 4. The samples lie on both sides of the wrap.
        for (int s : {0, 100, 514, 515, 519})
            EXPECT_EQ(r.price_dollars[s], c.rotated ? (s + 5) % 520 : s)
                << c.stamp_year << "/" << c.stamp_start;
    }
    // 99 + 1 is 0.
    Store store;
    // The current year is 0 and last year's start day is 3. The stamp 99 with -4 is then the
    // previous year, 7 below its start day, so slot 0 takes the price of slot 5.
    prepare_store(store, kNative, 52, {0, 10, 10, {4, 3, 2, 1}});
    make_blank_record(store, store.cache.working_record);
    read_native_bytes(store, 1, new_layout_file(99, -4));
    EXPECT_EQ(store.cache.slot_record(0).price_dollars[0], 5);
}

TEST(NativeFormat, TruncatedFilesLeaveTheBlankRecord) {
    const std::string whole = new_layout_file(95, 2);
    // The cuts leave nothing, part of the header, half the file, and all but the last line feed.
    // Even the last one makes the file count as truncated, and nothing of it is kept.
    for (size_t cut : {size_t(0), size_t(10), whole.size() / 2, whole.size() - 1}) {
        Store store;
        prepare_store(store, kNative);
        std::memcpy(store.cache.symbol_key, "NEW", 4);
        make_blank_record(store, store.cache.working_record);
        store.cache.slot_record(0) = store.cache.working_record;
        read_native_bytes(store, 1, whole.substr(0, cut));
        // Slot 1 is checked because the file holds 1 there; slot 0 is 0 in the file too and would
        // prove nothing.
        EXPECT_EQ(store.cache.slot_record(0).price_dollars[1], 0) << cut;
        EXPECT_EQ(store.cache.slot_record(0).name[0], ' ') << cut;
    }
}

// The index stock is read in place of no cache slot: a cut file must still
// leave its cleared data, not a half-read record whose stamp says it is current.
TEST(NativeFormat, TruncatedIndexFileLeavesTheClearedIndex) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative);
    StockRecord& index = store.cache.index_record;
    std::memcpy(index.symbol, "INDEX  ", 8);
    std::memcpy(index.name, "ZQT/2 INDEX AVG    ", 20);
    // The 42 blanks are words 0 to 20, the next two characters are word 21, and four more blanks
    // complete the 24 words of the "B" line.
    std::string f = std::string("A$ INDEX  SOMETHING ELSE     ") + '\0' + "\nB" + std::string(42, ' ');
    f += char(0 + 32);
    f += char(40 + 32);  // index_stamp 40
    f += std::string(4, ' ') + "\nC\x7f\x22\n";
    for (int k = 0; k < 10; ++k) f += block_line(char('g' + k), 52 * k, 0);
    dir.write("INDEX.DAT", f.substr(0, f.size() - 1));  // the last block line is cut
    // A stale price: the service has to clear the record even though the file is then rejected.
    index.price_dollars[3] = 77;
    file_service(store, FileService::kIndexRecord);
    EXPECT_EQ(index.info[21], 0);
    EXPECT_EQ(index.info[16], 95 + 1198);
    EXPECT_EQ(index.price_dollars[3], 0);
    EXPECT_EQ(index.price_dollars[60], 0);
    // The name from before the read stays, although the header with the other name was complete in
    // the cut file.
    EXPECT_EQ(std::string(index.name, 19), "ZQT/2 INDEX AVG    ");

    dir.write("INDEX.DAT", f);  // whole, the same file loads
    file_service(store, FileService::kIndexRecord);
    EXPECT_EQ(index.info[21], 40);
    EXPECT_EQ(index.price_dollars[60], 60);
    EXPECT_EQ(std::string(index.name, 19), "SOMETHING ELSE     ");
}

TEST(NativeFormat, GarbageDigitsNeverStoreNegativeWords) {
    Store store;
    prepare_store(store, kNative);
    make_blank_record(store, store.cache.working_record);
    // The character 0xFF reads as 255 - 32 = 223 here, so each word is 223 * 100 + 223 = 22523.
    // Word 0 can be negative, and above 5000 it becomes -(22523 - 5000) = -17523; word 16 stays as
    // it is.
    std::string f = "B" + std::string(48, '\xff') + "\ng";
    f += std::string("\x01\x01\xff\xff\xff\xff\xff", 7);  // control characters read below 32
    // 0x36 is 54, so the leading volume digit is 22. The value 2,200,000,000 is above the 32-bit
    // limit of 2,147,483,647, and the result has to be stored as 0.
    f += std::string("\x20\x20\x36\x20\x20\x20\x20", 7);  // 22 x 10^8 wraps negative
    f += std::string(400, '\xff');                        // over-long line
    f += "\np\n";
    read_native_bytes(store, 1, f);
    const StockRecord& r = store.cache.slot_record(0);
    EXPECT_EQ(r.price_dollars[0], 0);
    EXPECT_GE(r.volume_cents[0], 0);
    EXPECT_EQ(r.volume_cents[1], 0);
    EXPECT_EQ(r.info[0], -(22523 - 5000));
    EXPECT_EQ(r.info[16], 22523);
}

TEST(NativeFormat, LoadingTheWindowShowsProgressAndClearsFlags) {
    ScratchDir dir;
    Store store;
    prepare_store(store, kNative, 5);
    std::string listing;
    for (int i = 1; i <= 12; ++i) listing += "S" + std::to_string(i) + "  DAT  100  1-01-95\n";
    listing += "A\\B  DAT  100  1-01-95\n";
    dir.write("BASENAME", listing);
    dir.write(std::string(kDataDir) + "S8.DAT", new_layout_file(95, 2));
    // This is where the symbol A\B would lead if its backslash were taken as a directory
    // separator. The file is valid, so its price 33 would show up if it were opened.
    dir.write(std::string(kDataDir) + "A/B.DAT", new_layout_file(95, 2));  // outside the directory
    std::vector<std::string> shown;
    store.progress = [&](const std::string& text) { shown.push_back(text); };
    file_service(store, FileService::kLoadWindow);
    EXPECT_EQ(store.cache.stock_count, 13);
    shown.clear();
    store.data_changed = 1;
    store.earnings_window_stamp = 1;
    // With five stocks to a window the windows begin at 1, 6 and 11, so stock 8 brings in 6 to 10.
    // Progress is reported once for each stock loaded.
    store.cache.current_stock = 8;
    file_service(store, FileService::kMoveWindow);
    EXPECT_EQ(store.cache.cache_first_stock, 6);
    EXPECT_EQ(store.cache.stock_count, 13);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], " LOADING STOCK CACHE : (0006) ");
    EXPECT_EQ(shown[4], " LOADING STOCK CACHE : (0010) ");
    EXPECT_EQ(store.data_changed, 0);
    EXPECT_EQ(store.earnings_window_stamp, 0);
    // Stock n sits in cache slot (n - 1) % 5, so stock 8 is in slot 2. Its file carries the
    // current stamp and is not rotated.
    const StockRecord& s8 = store.cache.slot_record((8 - 1) % 5);
    EXPECT_EQ(symbol_of(s8.symbol), "S8     ");
    EXPECT_EQ(s8.price_dollars[33], 33);
    // Stock 7 is in the list but has no data file; its record stays blank and does not keep
    // anything from the earlier window.
    EXPECT_EQ(store.cache.slot_record((7 - 1) % 5).price_dollars[33], 0);

    // The last window holds the unsafe symbol: its data file is not opened.
    store.cache.current_stock = 99;
    // 99 is beyond the 13 stocks, so the last window is loaded. It begins at 11 and holds only
    // three stocks.
    file_service(store, FileService::kMoveWindow);
    EXPECT_EQ(store.cache.cache_first_stock, 11);
    const StockRecord& unsafe = store.cache.slot_record((13 - 1) % 5);
    EXPECT_EQ(symbol_of(unsafe.symbol), "A\\B    ");
    EXPECT_EQ(unsafe.price_dollars[33], 0);

    // Without its stock list the window cannot move: the cache still names
    // the stocks it holds, and selecting another stock fails.
    std::filesystem::remove(dir / "BASENAME");
    store.cache.current_stock = 3;
    file_service(store, FileService::kMoveWindow);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    EXPECT_EQ(store.cache.cache_first_stock, 11);
    EXPECT_EQ(select_stock(store, 3), -1);
    EXPECT_EQ(select_stock(store, 12), 12);
}

}  // namespace
}  // namespace zqt
