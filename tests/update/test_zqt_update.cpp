// zqt-update on small installations laid out byte by byte: the stock files it
// writes, its message lines on standard output and its exit statuses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "store/group_lock.h"
#include "update/update_tool_fixture.h"

namespace zqt {
namespace {

using test::ScratchDir;
using namespace test::update;

// A Dow Jones daily quote line: symbol at column 0, price at 48, volume at 59.
std::string dj_quote(const std::string& sym, const std::string& price, const std::string& volume) {
    std::string line = sym;
    line.resize(48, ' ');
    line += price;
    line.resize(59, ' ');
    return line + volume + "\r\n";
}

TEST(ZqtUpdate, ADailyUpdateReachesEveryWindowWhateverTheStartUpLeftLoaded) {
    ScratchDir dir;
    // No market index yet: the start-up computes it and leaves stocks 27 to 30 loaded.
    lay_out_stocks(dir, 30, 13);
    std::string capture = "DOW JONES NEWS RETRIEVAL\r\n";
    for (int k = 30; k >= 1; --k)
        capture += dj_quote(symbol(k), std::to_string(20 + k) + ".25", std::to_string(500 * k));
    dir.write("PCPLUS/PCPLUS.LOG", capture);

    const RunResult r = run_update(dir, "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(">>> ZQT/2 Automated Stock File Update\n>>> Update Type = DAILY QUOTES\n"
                          ">>> Update Day  = 26.250\n>>> Data Source = DOW JONES NEWS RETRIEVAL\n"
                          ">>> Quote File  = \\PCPLUS\\PCPLUS.LOG\n>>> Stock List  = BASENAME\n",
                          0),
              0u)
        << r.out;
    for (const char* end : {">>> End Of File:  Updates = 13/13,  Errors = 0\n",
                            ">>> End Of File:  Updates = 26/26,  Errors = 0\n",
                            ">>> End Of File:  Updates = 30/30,  Errors = 0\n"})
        EXPECT_EQ(count_of(r.out, end), 1u) << end;
    EXPECT_EQ(count_of(r.out, "Not Updated"), 0u);
    EXPECT_EQ(r.out.substr(r.out.size() - 18), ">>> End of Update\n");

    for (int k = 1; k <= 30; ++k)
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"),
                  stock_file_with(k, {{kLatestSlot, 2025 + 100 * k, 500 * k}}))
            << k;
    // The report of the run follows the start-up's lines in the log.
    const std::string log = dir.read("LOG.ZQT");
    EXPECT_EQ(log.rfind("\nStart ZQT/2 V2.1B for OS/2", 0), 0u);
    EXPECT_NE(log.find("\n>>> End Of File:  Updates = 30/30,  Errors = 0 "), std::string::npos);
}

TEST(ZqtUpdate, NextDayMovesTheDateAndOnlyThenWritesTheParameterFile) {
    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    const std::string parms = dir.read("ZQT2O/PARMS.ZQT");
    dir.write("quotes.txt", dj_quote("S02", "9.99", "77"));

    RunResult r = run_update(dir, "--quotes " + (dir / "quotes.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Update Day  = 26.250\n"), std::string::npos);
    EXPECT_EQ(dir.read("ZQT2O/PARMS.ZQT"), parms);

    r = run_update(dir, "--next-day --quotes=" + (dir / "quotes.txt").string() + " START.ZQT");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Update Day  = 26.251\n"), std::string::npos);
    EXPECT_NE(r.out.find(">>> Quote File  = " + (dir / "quotes.txt").string() + "\n"), std::string::npos);
    // The y line holds day 250 and slot 250 (plus one) now.
    const std::string written = dir.read("ZQT2O/PARMS.ZQT");
    EXPECT_EQ(written.substr(written.find('y')), "y\"R !!\"& \"S\n");
    // Both runs quoted S02: on the old latest day and on the next.
    EXPECT_EQ(dir.read("ZQT2O/DATA/S02.DAT"),
              stock_file_with(2, {{kLatestSlot, 999, 77}, {kLatestSlot + 1, 999, 77}}));
}

// Friday 29 December 1995 is trading day 259; the next trading day is Monday
// 1 January 1996, which the calendar counts as day 255 of 95 with every start
// day a week later: each stock's ring moves five slots back before the update.
TEST(ZqtUpdate, NextDayAcrossAWeekShiftRealignsEveryStock) {
    ScratchDir dir;
    lay_out_stocks(dir, 2, 52);
    // Year 95 with start days 4, 3, 2, 1 (1993 to 1996), day 259 in slot 259.
    const std::string parms = std::string("x\x7f#\"!  ( $\n") + "y\"[ !!\"& \"\\\n";
    dir.write("ZQT2O/PARMS.ZQT", parms);
    // Quotes that did not arrive leave the date, and so the rings, as they were.
    RunResult r = run_update(dir, "--next-day");
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.out.find(">>> Update Day  = 95.260\n"), std::string::npos) << r.out;
    EXPECT_EQ(dir.read("ZQT2O/PARMS.ZQT"), parms);
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), stock_file_with(k, {})) << k;

    dir.write("PCPLUS/PCPLUS.LOG", dj_quote("S02", "7.77", "7"));
    r = run_update(dir, "--next-day");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Update Day  = 95.256\n"), std::string::npos) << r.out;
    for (int k = 1; k <= 2; ++k) {
        test::NativeStock expected = stock(k);
        const auto close = expected.close;
        const auto volume = expected.volume;
        const bool quoted = k == 2;
        expected.close = [=](int s) {
            return quoted && s == 255 ? 777 : k == 1 && s == 255 ? 0 : close((s + 5) % 520);
        };
        expected.volume = [=](int s) {
            return quoted && s == 255 ? 7 : k == 1 && s == 255 ? 0 : volume((s + 5) % 520);
        };
        expected.stamp_year = 95;
        expected.stamp_start_day = 9;
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), test::encode_native(expected)) << k;
    }
}

// A stock file the realignment could not rewrite stays five days off its
// dates: the run says so and fails, whatever the update did afterwards.
TEST(ZqtUpdate, RealignedFilesThatCannotBeWrittenAreReported) {
    ScratchDir dir;
    lay_out_stocks(dir, 2, 52);
    dir.write("ZQT2O/PARMS.ZQT", std::string("x\x7f#\"!  ( $\n") + "y\"[ !!\"& \"\\\n");
    dir.write("PCPLUS/PCPLUS.LOG", dj_quote("S02", "7.77", "7"));
    std::filesystem::remove(dir / "ZQT2O/DATA/S01.DAT");
    std::filesystem::create_directory(dir / "ZQT2O/DATA/S01.DAT");
    const RunResult r = run_update(dir, "--next-day");
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "1 Of 2 Stock Files Were Not Written After The Week Shift\n")
        << r.err;
    EXPECT_NE(r.out.find(">>> Update Day  = 95.256\n"), std::string::npos) << r.out;
}

TEST(ZqtUpdate, HolidayAndHistoricalUpdates) {
    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    RunResult r = run_update(dir, "--type holiday --source genie");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Data Source = OTHER\n>>> Quote File  = \\PCPLUS\\PCPLUS.LOG\n"),
              std::string::npos);
    // The count drawn over its line is not printed.
    EXPECT_NE(r.out.find("Symbol 1\n>>> End of Holiday Update\n"), std::string::npos) << r.out;
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), stock_file_with(k, {{kLatestSlot, 0, 0}}))
            << k;

    // Common historical layout, volumes in shares from the "other" source.
    dir.write("PCPLUS/PCPLUS.LOG", "Issue: S03\r\n" + std::string("261217") + std::string(24, ' ') +
                                       "44.00" + std::string(6, ' ') + "12300\r\n");
    r = run_update(dir, "--type historical --source other");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Update Type = HISTORICAL QUOTES\n"), std::string::npos);
    EXPECT_NE(r.out.find(">>> Stocks Updated     = 1/3\n"), std::string::npos) << r.out;
    EXPECT_EQ(dir.read("ZQT2O/DATA/S03.DAT"),
              stock_file_with(3, {{kLatestSlot, 0, 0}, {kLatestSlot - 1, 4400, 123}}));
}

// Stock files the store cannot write are reported on standard error, while
// standard output stays as a run that wrote them all.
TEST(ZqtUpdate, StockFilesThatCannotBeWrittenAreReported) {
    const std::string capture =
        "DOW JONES NEWS RETRIEVAL\r\n" + dj_quote("S01", "21.25", "500") + dj_quote("S02", "22.25", "600");
    std::string written_out;
    {
        ScratchDir dir;
        lay_out_stocks(dir, 3, 52);
        dir.write("PCPLUS/PCPLUS.LOG", capture);
        const RunResult ok = run_update(dir, "");
        ASSERT_EQ(ok.status, 0) << ok.err;
        ASSERT_NE(ok.out.find("... Writing Updated Stock Files To Disk"), std::string::npos);
        written_out = ok.out;
    }
    {
        // A directory in place of a stock file cannot be replaced by a file.
        ScratchDir dir;
        lay_out_stocks(dir, 3, 52);
        dir.write("PCPLUS/PCPLUS.LOG", capture);
        std::filesystem::remove(dir / "ZQT2O/DATA/S02.DAT");
        std::filesystem::create_directory(dir / "ZQT2O/DATA/S02.DAT");
        const RunResult r = run_update(dir, "");
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(r.err, "1 Of 3 Stock Files Were Not Written\n");
        EXPECT_EQ(r.out, written_out);
        EXPECT_EQ(dir.read("ZQT2O/DATA/S01.DAT"), stock_file_with(1, {{kLatestSlot, 2125, 500}}));
    }
    {
        // Without its data directory no stock file is written.
        ScratchDir dir;
        lay_out_stocks(dir, 3, 52);
        dir.write("PCPLUS/PCPLUS.LOG", capture);
        std::filesystem::remove_all(dir / "ZQT2O/DATA");
        const RunResult r = run_update(dir, "");
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(r.err, "3 Of 3 Stock Files Were Not Written\n");
    }
}

TEST(ZqtUpdate, ExitStatusesAndMessages) {
    struct Case {
        const char* name;
        const char* start_list_change;  // replaces "#20=R"
        const char* capture;            // nullptr: no capture log
        const char* args;
        int status;
        const char* err_begins;
    };
    const Case cases[] = {
        {"missing capture log", "#20=R", nullptr, "", 3,
         "zqt-update: Open Failed For Quote File : \\PCPLUS\\PCPLUS.LOG\n"},
        {"blank capture log", "#20=R", " \r\n\t\r\n", "", 3,
         "zqt-update: Quote File Is Empty : \\PCPLUS\\PCPLUS.LOG\n"},
        {"missing quotes file", "#20=R", "", "--quotes nowhere.csv", 3,
         "zqt-update: Open Failed For Quote File : nowhere.csv\n"},
        {"foreign data", "#20=T", "", "", 2, "Data Modification Not Available\n"},
        {"missing start list", "#20=R", "", "NOPE.ZQT", 4, "Open Failed For Start List : NOPE.ZQT\n"},
        {"unknown type", "#20=R", "", "--type weekly", 2,
         "zqt-update: unknown update type weekly\nusage: zqt-update "},
        {"unknown source", "#20=R", "", "--source telex", 2,
         "zqt-update: unknown source telex\nusage: zqt-update "},
        {"missing value", "#20=R", "", "--type", 2, "zqt-update: missing value after --type\n"},
        {"unknown option", "#20=R", "", "--fast", 2, "zqt-update: unknown option --fast\n"},
        {"two start lists", "#20=R", "", "A.ZQT B.ZQT", 2, "zqt-update: more than one start list\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        lay_out_stocks(dir, 3, 52);
        std::string list = dir.read("START.ZQT");
        list.replace(list.find("#20=R"), 5, c.start_list_change);
        dir.write("START.ZQT", list);
        if (c.capture) dir.write("PCPLUS/PCPLUS.LOG", c.capture);
        const RunResult r = run_update(dir, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.err_begins, 0), 0u) << r.err;
        // Nothing was written to the stocks.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), stock_file_with(k, {}));
    }

    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    {
        // Another program holds the group for longer than the tool waits.
        const GroupLock other = lock_group(std::chrono::milliseconds(0));
        ASSERT_TRUE(other.held());
        const RunResult busy = run_update(dir, "");
        EXPECT_EQ(busy.status, 5);
        EXPECT_EQ(busy.err, "Another ZQT/2 Program Is Using This Group\n");
        EXPECT_FALSE(dir.exists("LOG.ZQT"));
    }
    const RunResult help = run_update(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zqt-update [--type daily|holiday|historical]", 0), 0u);
    const RunResult version = run_update(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zqt-update (ZQT/2 V2.1B)\n");
}

}  // namespace
}  // namespace zqt
