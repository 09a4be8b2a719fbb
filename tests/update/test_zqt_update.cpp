// zqt-update on small installations laid out byte by byte: the stock files it
// writes, its message lines on standard output and its exit statuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "common/native_writer.h"
#include "common/sample_installation.h"
#include "common/test_support.h"

namespace zqt {
namespace {

using test::ScratchDir;

constexpr int kLatestSlot = 249;   // Friday 18 December 2026, trading day 249 of 26

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult run_update(const ScratchDir& dir, const std::string& args) {
    const std::string cmd = std::string(ZQT_BIN_DIR) + "/zqt-update " + args + " >" + (dir / "out.txt").string() +
                            " 2>" + (dir / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.txt"), dir.read("err.txt")};
}

std::string symbol(int k) {
    char text[16];
    std::snprintf(text, sizeof text, "S%02d", k);
    return text;
}

test::NativeStock stock(int k) {
    test::NativeStock n;
    n.symbol = symbol(k);
    n.name = symbol(k) + " CORP";
    n.info[16] = 1225;
    n.stamp_year = 26;
    n.stamp_start_day = 5;
    n.close = [k](int slot) { return 1000 + 10 * k + slot % 50; };
    n.volume = [](int slot) { return 1000 + slot; };
    return n;
}

// The small installation with stocks S01 .. S<count> and a cache of cache_size.
void lay_out_stocks(const ScratchDir& dir, int count, int cache_size) {
    test::lay_out_installation(dir);
    std::string list = dir.read("START.ZQT");
    list.replace(list.find("#24=52"), 6, "#24=" + std::to_string(cache_size));
    dir.write("START.ZQT", list);
    std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
    for (int k = 1; k <= count; ++k) {
        dir.write("ZQT2O/DATA/" + symbol(k) + ".DAT", test::encode_native(stock(k)));
        listing += test::listing_line(symbol(k));
    }
    dir.write("BASENAME", listing);
}

// A Dow Jones daily quote line: symbol at column 0, price at 48, volume at 59.
std::string dj_quote(const std::string& sym, const std::string& price, const std::string& volume) {
    std::string line = sym;
    line.resize(48, ' ');
    line += price;
    line.resize(59, ' ');
    return line + volume + "\r\n";
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(ZqtUpdate, ADailyUpdateReachesEveryWindowWhateverTheStartUpLeftLoaded) {
    ScratchDir dir;
    // No market index yet: the start-up computes it and leaves stocks 27 to 30 loaded.
    lay_out_stocks(dir, 30, 13);
    std::string capture = "DOW JONES NEWS RETRIEVAL\r\n";
    for (int k = 30; k >= 1; --k) capture += dj_quote(symbol(k), std::to_string(20 + k) + ".25", std::to_string(500 * k));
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

    for (int k = 1; k <= 30; ++k) {
        test::NativeStock expected = stock(k);
        const auto close = expected.close;
        const auto volume = expected.volume;
        expected.close = [=](int slot) { return slot == kLatestSlot ? 2025 + 100 * k : close(slot); };
        expected.volume = [=](int slot) { return slot == kLatestSlot ? 500 * k : volume(slot); };
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), test::encode_native(expected)) << k;
    }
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
    test::NativeStock expected = stock(2);
    const auto close = expected.close;
    const auto volume = expected.volume;
    expected.close = [=](int slot) { return slot >= kLatestSlot && slot <= kLatestSlot + 1 ? 999 : close(slot); };
    expected.volume = [=](int slot) { return slot >= kLatestSlot && slot <= kLatestSlot + 1 ? 77 : volume(slot); };
    EXPECT_EQ(dir.read("ZQT2O/DATA/S02.DAT"), test::encode_native(expected));
}

TEST(ZqtUpdate, HolidayAndHistoricalUpdates) {
    ScratchDir dir;
    lay_out_stocks(dir, 3, 52);
    RunResult r = run_update(dir, "--type holiday --source genie");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Data Source = OTHER\n>>> Quote File  = \\PCPLUS\\PCPLUS.LOG\n"), std::string::npos);
    // The count drawn over its line is not printed.
    EXPECT_NE(r.out.find("Symbol 1\n>>> End of Holiday Update\n"), std::string::npos) << r.out;
    for (int k = 1; k <= 3; ++k) {
        test::NativeStock expected = stock(k);
        const auto close = expected.close;
        const auto volume = expected.volume;
        expected.close = [=](int slot) { return slot == kLatestSlot ? 0 : close(slot); };
        expected.volume = [=](int slot) { return slot == kLatestSlot ? 0 : volume(slot); };
        EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), test::encode_native(expected)) << k;
    }

    // Common historical layout, volumes in shares from the "other" source.
    dir.write("PCPLUS/PCPLUS.LOG", "Issue: S03\r\n" + std::string("261217") + std::string(24, ' ') + "44.00" +
                                       std::string(6, ' ') + "12300\r\n");
    r = run_update(dir, "--type historical --source other");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(">>> Update Type = HISTORICAL QUOTES\n"), std::string::npos);
    EXPECT_NE(r.out.find(">>> Stocks Updated     = 1/3\n"), std::string::npos) << r.out;
    const std::string s03 = dir.read("ZQT2O/DATA/S03.DAT");
    test::NativeStock expected = stock(3);
    const auto close = expected.close;
    const auto volume = expected.volume;
    expected.close = [=](int slot) { return slot == kLatestSlot ? 0 : slot == kLatestSlot - 1 ? 4400 : close(slot); };
    expected.volume = [=](int slot) { return slot == kLatestSlot ? 0 : slot == kLatestSlot - 1 ? 123 : volume(slot); };
    EXPECT_EQ(s03, test::encode_native(expected));
}

TEST(ZqtUpdate, ExitStatusesAndMessages) {
    struct Case {
        const char* name;
        const char* start_list_change;   // replaces "#20=R"
        const char* capture;             // nullptr: no capture log
        const char* args;
        int status;
        const char* err_begins;
    };
    const Case cases[] = {
        {"missing capture log", "#20=R", nullptr, "", 3, "zqt-update: Open Failed For Quote File : \\PCPLUS\\PCPLUS.LOG\n"},
        {"blank capture log", "#20=R", " \r\n\t\r\n", "", 3, "zqt-update: Quote File Is Empty : \\PCPLUS\\PCPLUS.LOG\n"},
        {"missing quotes file", "#20=R", "", "--quotes nowhere.csv", 3, "zqt-update: Open Failed For Quote File : nowhere.csv\n"},
        {"foreign data", "#20=T", "", "", 2, "Data Modification Not Available\n"},
        {"missing start list", "#20=R", "", "NOPE.ZQT", 4, "Open Failed For Start List : NOPE.ZQT\n"},
        {"unknown type", "#20=R", "", "--type weekly", 2, "zqt-update: unknown update type weekly\nusage: zqt-update "},
        {"unknown source", "#20=R", "", "--source telex", 2, "zqt-update: unknown source telex\nusage: zqt-update "},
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
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(dir.read("ZQT2O/DATA/" + symbol(k) + ".DAT"), test::encode_native(stock(k)));
    }

    ScratchDir dir;
    const RunResult help = run_update(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: zqt-update [--type daily|holiday|historical]", 0), 0u);
    const RunResult version = run_update(dir, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zqt-update (ZQT/2 V2.1B)\n");
}

}  // namespace
}  // namespace zqt
