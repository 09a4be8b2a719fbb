// zqt-report on a small installation laid out byte by byte: the exact log text
// of a by-day and a by-stock table, and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>

#include "common/sample_installation.h"
#include "common/test_support.h"

namespace zqt {
namespace {

using test::ScratchDir;
using test::lay_out_installation;

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult run_report(const ScratchDir& dir, const std::string& args) {
    std::string cmd = std::string(ZQT_BIN_DIR) + "/zqt-report " + args + " >" + (dir / "out.txt").string() +
                      " 2>" + (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.read("out.txt"), dir.read("err.txt")};
}


TEST(ZqtReport, ByDayTableGivesTheExactLogText) {
    ScratchDir dir;
    lay_out_installation(dir);
    RunResult r = run_report(dir, "-t 1 -s 1");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected_head =
        "\n\n TABLE  0001 : PRICE AND VOLUME           \n SYMBOL 0001 : AAA    \n"
        "\n                 CLOSING     DAILY      "
        "\n                 PRICE       VOLUME     "
        "\n DAY    DATE                            "
        "\n ---  --------  ----------  ----------  ";
    ASSERT_GE(r.out.size(), expected_head.size());
    EXPECT_EQ(r.out.substr(0, expected_head.size()), expected_head);
    std::string rows = r.out.substr(expected_head.size());
    std::string first = "\n 251  12/23/24      12.50        1250   ";
    std::string last = "\n 250  12/18/26      12.49        1249   ";
    std::string stats = "\n           AVG      12.59        1259   "
                        "\n           MIN      10.00        1000   "
                        "\n           MAX      15.19        1519   ";
    EXPECT_EQ(rows.substr(0, first.size()), first);
    ASSERT_GE(rows.size(), last.size() + stats.size());
    EXPECT_EQ(rows.substr(rows.size() - stats.size() - last.size(), last.size()), last);
    EXPECT_EQ(rows.substr(rows.size() - stats.size()), stats);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 523);
    // The start-up wrote the market index and a fresh log.
    EXPECT_TRUE(dir.exists("INDEX.DAT"));
    EXPECT_EQ(dir.read("LOG.ZQT").rfind("\nStart ZQT/2 V2.1B for OS/2\nStart List     = START.ZQT", 0), 0u);
}

TEST(ZqtReport, ByStockTableIsSortedAndEndsWithTheIndexStock) {
    ScratchDir dir;
    lay_out_installation(dir);
    RunResult r = run_report(dir, "-t 2");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected =
        "\n\n TABLE  0002 : LAST PRICES                \n SYMBOL 0001 : AAA    \n"
        "\n                 LAST       "
        "\n                 PRICE      "
        "\n  #    SYMBOL               "
        "\n ---  --------  ----------  "
        "\n 0000  CCC            7.49   "
        "\n 0001  AAA           12.49   "
        "\n 0002  BBB           32.49   "
        "\n 0003  INDEX        100.00   "
        "\n       AVG           38.11   "
        "\n       MIN            7.49   "
        "\n       MAX          100.00   ";
    EXPECT_EQ(r.out, expected);
}

TEST(ZqtReport, SeveralStocksFollowOneAnother) {
    ScratchDir dir;
    lay_out_installation(dir);
    RunResult r = run_report(dir, "-t 1 -s 2 -s 0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" SYMBOL 0002 : BBB    \n"), std::string::npos);
    EXPECT_NE(r.out.find(" SYMBOL 0000 : INDEX  \n"), std::string::npos);
    EXPECT_LT(r.out.find("BBB"), r.out.find("INDEX"));
}

TEST(ZqtReport, BadArgumentsAndMissingFiles) {
    ScratchDir dir;
    struct Case {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"-t x", 2, "usage: zqt-report"},
        {"-t 0", 2, "usage: zqt-report"},
        {"-q", 2, "usage: zqt-report"},
        {"-s", 2, "usage: zqt-report"},
        {"", 4, "Open Failed For Start List : START.ZQT\n"},
        {"OTHER.ZQT", 4, "Open Failed For Start List : OTHER.ZQT\n"},
    };
    for (const auto& c : cases) {
        RunResult r = run_report(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
    }
    lay_out_installation(dir);
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    RunResult r = run_report(dir, "");
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "Open Failed For Parameter File : \\ZQT2O\\PARMS.ZQT\n");
}

}  // namespace
}  // namespace zqt
