// The CSV data format: the stock list of symbols and company names, and each
// stock's CSV file read into the ring by its dates. Calendar: 1995, latest
// day 100 (Monday 22 May), in the lower half of the ring.
#include <gtest/gtest.h>

#include <string>

#include "common/native_writer.h"
#include "common/test_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_files.h"
#include "store/stock_file_builders.h"

namespace zqt {
namespace {

using test::ScratchDir;

// Slot of a 1995 date: trading day 0 is Monday 2 January.
int slot_1995(int month, int day) {
    static constexpr int kDaysBefore[] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int d = kDaysBefore[month] + day - 2;
    return 5 * (d / 7) + d % 7;
}

struct CsvRun {
    ScratchDir dir;
    Store store;
    explicit CsvRun(const std::string& list, int16_t cache_size = 52) {
        test::prepare_store(store, kCsv, cache_size);
        dir.write("BASENAME", list);
        dir.write("ZQT2O/DATA/.keep", "");
        log_start(store);
    }
    void load() {
        file_service(store, FileService::kLoadWindow);
        ASSERT_EQ(store.file_status, kFileOk);
    }
    const StockRecord& record(int stock) { return store.cache.slot_record(stock - 1); }
    std::string log() const { return dir.read("LOG.ZQT"); }
};

TEST(CsvStockList, SymbolsAndCompanyNames) {
    CsvRun run(
        "IBM,International Business Machines Corp\n"
        "\n"
        "# a comment names no stock\n"
        "ge\n"
        "TOOLONGSYM,Left Out\n"
        "  KO , \"Coca-Cola, The\" \n"
        ",no symbol\n"
        "XOM," +
        std::string(396, 'N') +
        "MORE\n"  // past 400 characters: one line still
        "LAST");  // the last line counts without a line end
    run.load();
    ASSERT_EQ(run.store.cache.stock_count, 5);
    EXPECT_EQ(test::symbol_of(run.record(1).symbol), "IBM    ");
    EXPECT_EQ(std::string(run.record(1).name, 20), std::string("International Busin") + '\0');
    EXPECT_EQ(test::symbol_of(run.record(2).symbol), "GE     ");
    EXPECT_EQ(std::string(run.record(2).name, 19), std::string(19, ' '));
    EXPECT_EQ(test::symbol_of(run.record(3).symbol), "KO     ");
    EXPECT_EQ(std::string(run.record(3).name, 19), "Coca-Cola, The     ");
    EXPECT_EQ(test::symbol_of(run.record(4).symbol), "XOM    ");
    EXPECT_EQ(std::string(run.record(4).name, 19), std::string(19, 'N'));
    EXPECT_EQ(test::symbol_of(run.record(5).symbol), "LAST   ");
    const std::string log = run.log();
    EXPECT_NE(log.find("\nSymbol Longer Than 7 Characters Left Out : TOOLONGSYM"), std::string::npos)
        << log;
    // Every stock lacks its file here, and each is noted.
    EXPECT_NE(log.find("\nOpen failed for file \\ZQT2O\\DATA\\LAST.CSV"), std::string::npos) << log;
}

TEST(CsvStockFiles, LinesArePlacedByTheirDates) {
    CsvRun run("IBM,International Business Machines\nGE\nKO\nA\\B\n");
    run.dir.write("ZQT2O/DATA/IBM.CSV",
                  "Date,Open,High,Low,Close,Volume\r\n"
                  "1995-01-03,1,1,1,10.005,150050.7\r\n"
                  "19950104,1,1,1,11,200\r\n"
                  "01/05/1995,1,1,1,12.5,1000\r\n"
                  "1995/01/06,1,1,1,13,1000\r\n"
                  "1995-01-06,1,1,1,14.25,3000\r\n"  // the same date again replaces it
                  "1995-06-01,1,1,1,99,1\r\n"        // after the latest day
                  "1990-01-02,1,1,1,99,1\r\n"        // before the ring
                  "1995-01-09,1,1,1,x,1\r\n"         // does not read
                  "1995-01-10,1,1,1,40000,1\r\n"     // a close the record cannot hold
                  "\r\n"
                  "1995-05-22,1,1,1,2.675,99");  // the latest day, cut before its line end
    // Another case and separator, no Volume column.
    run.dir.write("ZQT2O/DATA/GE.CSV", "DATE;CLOSE\n\"1995-01-03\";\"45.678\"\n");
    run.load();

    const StockRecord& ibm = run.record(1);
    const int s = slot_1995(1, 3);
    EXPECT_EQ(ibm.close_cents(s), 1001);  // 10.005 rounds up
    EXPECT_EQ(ibm.volume(s), 1500);       // shares in hundreds, the fraction dropped
    EXPECT_EQ(ibm.close_cents(s + 1), 1100);
    EXPECT_EQ(ibm.volume(s + 1), 2);  // no multiples-of-100 rule on top
    EXPECT_EQ(ibm.close_cents(s + 2), 1250);
    EXPECT_EQ(ibm.close_cents(s + 3), 1425);
    EXPECT_EQ(ibm.volume(s + 3), 30);
    EXPECT_EQ(ibm.close_cents(slot_1995(1, 9)), 0);
    EXPECT_EQ(ibm.close_cents(slot_1995(1, 10)), 0);
    EXPECT_EQ(ibm.close_cents(100), 268);
    EXPECT_EQ(ibm.volume(100), 0);
    int priced = 0;
    for (int slot = 0; slot < kRingDays; ++slot) priced += ibm.close_cents(slot) > 0;
    EXPECT_EQ(priced, 5);
    EXPECT_EQ(std::string(ibm.name, 19), "International Busin");  // from the stock list

    EXPECT_EQ(run.record(2).close_cents(s), 4568);
    EXPECT_EQ(run.record(2).volume(s), 0);

    const std::string log = run.log();
    EXPECT_NE(log.find("\nLines Not Read In File \\ZQT2O\\DATA\\IBM.CSV : 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("GE.CSV :"), std::string::npos) << log;
    EXPECT_NE(log.find("\nOpen failed for file \\ZQT2O\\DATA\\KO.CSV"), std::string::npos) << log;
    EXPECT_NE(log.find("\nStock File Name Refused For Symbol : A\\B"), std::string::npos) << log;
}

TEST(CsvStockFiles, EveryWindowTakesItsNamesAndData) {
    std::string list;
    for (int k = 1; k <= 12; ++k) list += "S" + std::to_string(k) + ",Company " + std::to_string(k) + "\n";
    CsvRun run(list, 5);
    for (int k = 1; k <= 12; ++k)
        run.dir.write("ZQT2O/DATA/S" + std::to_string(k) + ".CSV",
                      "Date,Close\n1995-01-03," + std::to_string(k) + "\n");
    run.load();
    run.store.cache.stock_count_known = 1;
    run.store.cache.current_stock = 12;
    file_service(run.store, FileService::kMoveWindow);
    ASSERT_EQ(run.store.cache.cache_first_stock, 11);
    ASSERT_GE(select_stock(run.store, 12), 0);
    EXPECT_EQ(std::string(run.store.cache.current_record->name, 10), "Company 12");
    EXPECT_EQ(run.store.cache.current_record->close_cents(slot_1995(1, 3)), 1200);
    EXPECT_EQ(run.store.cache.stock_count, 12);
}

TEST(CsvStockFiles, BadFilesNeverBreakTheLoad) {
    test::ByteSequence bytes(99);
    const std::string files[] = {bytes.take(40000),
                                 "Date,Close\n" + std::string(100000, '1') + ",5\n1995-01-03,7",
                                 "Date,Close\n1995-01-03,7\n1995-01-0"};
    for (const std::string& file : files) {
        Store store;
        test::prepare_store(store, kCsv, 5);
        read_stock_list_bytes(store, "SYM\n", 1);
        cache_fetch(store, 1);
        load_csv_bytes(store, 1, file);
        const StockRecord& r = store.cache.slot_record(0);
        for (int s = 0; s < kRingDays; ++s) {
            ASSERT_GE(r.price_dollars[s], 0);
            ASSERT_GE(r.volume_cents[s], 0);
            ASSERT_LE(r.volume_cents[s], 999999999);
        }
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

// The distribution's CSV sample holds the same two years as its native files.
TEST(CsvStockFiles, TheSampleCsvFilesGiveTheSampleQuotes) {
    const std::string dist = std::string(ZQT_SOURCE_DIR) + "/dist/";
    const test::CalendarSetting sample{26, 249, 249, {8, 6, 5, 4}};
    ScratchDir dir;
    Store csv;
    test::prepare_store(csv, kCsv, 52, sample);
    dir.write("BASENAME", test::read_file(dist + "csv/CSVLIST"));
    for (const char* symbol : {"ALD", "GE", "INTC"})
        dir.write(std::string("ZQT2O/DATA/") + symbol + ".CSV",
                  test::read_file(dist + "csv/" + symbol + ".CSV"));
    file_service(csv, FileService::kLoadWindow);
    ASSERT_EQ(csv.cache.stock_count, 3);

    for (int stock = 1; stock <= 3; ++stock) {
        const StockRecord& from_csv = csv.cache.slot_record(stock - 1);
        const std::string symbol = symbol_file_stem(from_csv.symbol);
        Store native;
        test::prepare_store(native, kNative, 52, sample);
        read_stock_list_bytes(native, test::listing_line(symbol), 1);
        cache_init_slot(native, 1);
        read_native_bytes(native, 1, test::read_file(dist + "data/" + symbol + ".DAT"));
        const StockRecord& from_native = native.cache.slot_record(0);
        int differing = 0;
        for (int s = 0; s < kRingDays; ++s) {
            // The last trading days of 2024 fall on 1 to 3 January 2025, before
            // 2025's trading day 0: the date-to-slot rule gives them no slot.
            if (s >= 257 && s <= 259) {
                EXPECT_EQ(from_csv.close_cents(s), 0) << symbol << " " << s;
                continue;
            }
            differing += from_csv.price_dollars[s] != from_native.price_dollars[s] ||
                         from_csv.volume_cents[s] != from_native.volume_cents[s];
        }
        EXPECT_EQ(differing, 0) << symbol;
        EXPECT_EQ(std::string(from_csv.name, 19), std::string(from_native.name, 19)) << symbol;
    }
}

}  // namespace
}  // namespace zqt
