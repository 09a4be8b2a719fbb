// CSV quote files read by zqt-update in place of a capture log: a daily file
// with its stocks in any order over three cache windows, and a historical
// file of one stock without a Symbol column.
#include <gtest/gtest.h>

#include <string>

#include "update/update_tool_fixture.h"

namespace zqt {
namespace {

using test::ScratchDir;
using namespace test::update;

TEST(CsvQuotes, ADailyFileInAnyOrderOverEveryWindow) {
    ScratchDir dir;
    lay_out_stocks(dir, 12, 5);  // windows S01-S05, S06-S10, S11-S12
    dir.write("PCPLUS/PCPLUS.LOG",
              "symbol;date;close;volume\r\n"
              "S12;2026-12-18;15.055;150000\r\n"
              "\"s01\";\"12/18/2026\";\"10.5\";\"2500.9\"\r\n"
              "S01;2026-12-18;99;1\r\n"      // a stock keeps its first quote
              "S02;2026-12-17;7;7\r\n"       // another day: passed over
              "S07;2026-12-18;abc;1\r\n"     // does not read
              "ZZZ;2026-12-18;1;1\r\n"       // not listed: passed over
              "S08;20261218;12345.00;1\r\n"  // above 9999.99
              "\r\n"
              ";2026-12-18;1;1\r\n");  // no symbol: reported once
    const RunResult r = run_update(dir, "--source csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Data Source = CSV\n>>> Quote File  = \\PCPLUS\\PCPLUS.LOG\n"),
              std::string::npos);
    for (const char* line :
         {">>> End Of File:  Updates = 1/5,  Errors = 1\n",
          ">>> End Of File:  Updates = 1/10,  Errors = 3\n",
          ">>> End Of File:  Updates = 2/12,  Errors = 3\n", ">>> CLOSE=10.50 VOLUME=2500 SYMBOL=S01\n",
          ">>> CLOSE=15.06 VOLUME=150000 SYMBOL=S12\n", ">** Symbol=S02     Not Updated\n",
          ">** Symbol=S07     Not Updated\n", ">** Symbol=S08     Not Updated\n", ">>> Price > 9999.99\n",
          ">>> Input Field Is Blank\n"})
        EXPECT_EQ(count_of(r.out, line), 1u) << line << r.out;
    EXPECT_EQ(count_of(r.out, "*** Error 2 In Preceding Record\n"), 1u);
    // Each pass shows the file's lines again.
    EXPECT_EQ(count_of(r.out, "S12;2026-12-18;15.055;150000\n"), 3u);

    // Volumes in shares are stored in hundreds.
    EXPECT_EQ(dir.read("ZQT2O/DATA/S01.DAT"), stock_file_with(1, {{kLatestSlot, 1050, 25}}));
    EXPECT_EQ(dir.read("ZQT2O/DATA/S12.DAT"), stock_file_with(12, {{kLatestSlot, 1506, 1500}}));
    for (int k : {2, 7, 8})
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), stock_file_with(k, {{kLatestSlot, 0, 0}}));
}

TEST(CsvQuotes, AHistoricalFileOfOneStockNamedByItsFileName) {
    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    dir.write("s02.csv",
              "Date,Open,Close\n"
              "2026-12-14,1,20.00\n"
              "2026-12-15,1,21.00\n"
              "2026-12-15,1,99.00\n"  // a day keeps its first quote
              "2026-12-17,1,23.004\n"
              "2026-12-18,1,0.01\n"  // a close of one cent, not a day without trading"
              "2026-12-21,1,50\n"    // after the latest day
              "2020-01-02,1,50\n"    // before the ring
              "2026-12-16,1,x\n");   // does not read: the day stays a gap
    const RunResult r =
        run_update(dir, "--type historical --source csv --quotes " + (dir / "s02.csv").string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tail =
        ">>> End Of Data For Symbol\n>>> Days Updated = 4\n>>> Errors       = 1\n"
        ">>> Total Days Updated = 4\n>>> Total Errors       = 1\n>>> Stocks Updated     = 1/3\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
    EXPECT_NE(r.out.find(">>> DAY=246  VOLUME=0  CLOSE=20.00\n>>> DAY=247  VOLUME=0  CLOSE=21.00\n"
                         ">>> DAY=249  VOLUME=0  CLOSE=23.00\n>>> DAY=250  VOLUME=0  CLOSE=0.01\n"),
              std::string::npos);
    // The span from the first to the last day is cleared before the days are stored.
    EXPECT_EQ(dir.read("ZQT2O/DATA/S02.DAT"),
              stock_file_with(2,
                              {{245, 2000, 0}, {246, 2100, 0}, {247, 0, 0}, {248, 2300, 0}, {249, 1, 0}}));
    EXPECT_EQ(dir.read("ZQT2O/DATA/S01.DAT"), stock_file_with(1, {}));
}

TEST(CsvQuotes, BadFilesNeverBreakTheRun) {
    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    test::ByteSequence bytes(77);
    const std::string files[] = {
        bytes.take(30000),
        "Symbol,Date,Close\n" + std::string(100000, 'S') + ",2026-12-18,1\nS01,2026-12-18,5",
        "Symbol,Date,Close\nS01,2026-12-18,5\nS02,2026-1",
    };
    for (const std::string& file : files) {
        dir.write("quotes.csv", file);
        for (const char* type : {"daily", "historical"}) {
            const RunResult r = run_update(dir, std::string("--source csv --type ") + type + " --quotes " +
                                                    (dir / "quotes.csv").string());
            EXPECT_EQ(r.status, 0) << type << r.err;
        }
    }
    // The last file's first stock was quoted; its second line was cut short.
    EXPECT_EQ(dir.read("ZQT2O/DATA/S01.DAT"), stock_file_with(1, {{kLatestSlot, 500, 0}}));
}

}  // namespace
}  // namespace zqt
