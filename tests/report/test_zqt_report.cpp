// zqt-report on a small installation laid out byte by byte: the exact log text
// of a by-day and a by-stock table, and the exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/sample_installation.h"
#include "common/test_support.h"
#include "engine/startup_loading.h"
#include "engine/table_csv.h"
#include "engine/table_listing.h"
#include "store/calendar.h"
#include "store/group_lock.h"
#include "store/temporary_names.h"

namespace zqt {
namespace {

using test::blank_padded;
using test::lay_out_installation;
using test::ScratchDir;
using test::table_column_line;

// Runs the report program and its companions as separate processes in a scratch directory and
// compares exit status, standard output and standard error with exact text. Some CSV tests repeat
// the start-up loading and the listing computation in this process on the same files and compare
// the results. The scratch directory also serves as the working directory, which is how relative
// names such as START.ZQT are found. A test lays out the installation before the run, unless
// missing files are its subject. The last tests hold the group's lock, take stock files away or
// kill a run midway.
struct RunResult {
    // The exit status, or -1 when the command did not end by a normal exit.
    int status;
    std::string out;
    std::string err;
};

RunResult run_report(const ScratchDir& dir, const std::string& args) {
    // The arguments go to the shell unquoted, so one string can carry several options. Both output
    // files are overwritten by each run, so the result is read back at once.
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
    // Stops the test before substr is called with a start beyond the end of a shorter output,
    // which would throw.
    ASSERT_GE(r.out.size(), expected_head.size());
    EXPECT_EQ(r.out.substr(0, expected_head.size()), expected_head);
    std::string rows = r.out.substr(expected_head.size());
    // The ring is listed from its oldest day, the slot right after the newest, so the numbers
    // begin at 251 and end at 250.
    std::string first = "\n 251  12/23/24      12.50        1250   ";
    std::string last = "\n 250  12/18/26      12.49        1249   ";
    std::string stats =
        "\n           AVG      12.59        1259   "
        "\n           MIN      10.00        1000   "
        "\n           MAX      15.19        1519   ";
    EXPECT_EQ(rows.substr(0, first.size()), first);
    // The sizes are unsigned, so without this check a short output would turn the differences
    // below into huge offsets.
    ASSERT_GE(rows.size(), last.size() + stats.size());
    EXPECT_EQ(rows.substr(rows.size() - stats.size() - last.size(), last.size()), last);
    EXPECT_EQ(rows.substr(rows.size() - stats.size()), stats);
    // Rows begin with a line feed instead of ending with one: 520 days and 3 statistics lines make
    // 523.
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
    // The # column counts rows, not stock numbers: CCC is stock 3 but stands in row 0000. INDEX
    // stays out of the sorting yet counts in the statistics: (7.49 + 12.49 + 32.49 + 100.00) / 4 =
    // 38.1175, printed cut off as 38.11.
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
    // Stock 0 is the market index, so it can be asked for like any listed stock.
    RunResult r = run_report(dir, "-t 1 -s 2 -s 0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" SYMBOL 0002 : BBB    \n"), std::string::npos);
    EXPECT_NE(r.out.find(" SYMBOL 0000 : INDEX  \n"), std::string::npos);
    EXPECT_LT(r.out.find("BBB"), r.out.find("INDEX"));
}

TEST(ZqtReport, StocksFollowTheOrderOfTheCommandLine) {
    ScratchDir dir;
    lay_out_installation(dir);
    // The word all expands in its place to the listed stocks without the index, and repeats are
    // kept: 3, then 1 2 3, then 2.
    RunResult r = run_report(dir, "-t 1 -s 3 -s all -s 2");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> order;
    // A heading reads " SYMBOL 0003 : CCC". The mark takes 8 characters, the number 4 and the
    // colon with its blanks 3, so the symbol starts at offset 15.
    for (size_t at = r.out.find(" SYMBOL "); at != std::string::npos; at = r.out.find(" SYMBOL ", at + 1))
        order.push_back(r.out.substr(at + 15, 3));
    EXPECT_EQ(order, (std::vector<std::string>{"CCC", "AAA", "BBB", "CCC", "BBB"}));
}

// A CSV line split into its fields (quoted fields with doubled quotes).
std::vector<std::string> csv_fields(const std::string& line) {
    // Starts with one empty field, so an empty line gives one field and a comma at the end gives a
    // last empty one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Has to be tested before the single quote below, or a doubled quote would close and
        // reopen the field and be lost. In "EPS ""Q""" the last three quotes are one doubled quote
        // followed by the closing one.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // After the loop start stands behind the last line feed, so any text left over without one
    // shows up here.
    EXPECT_EQ(start, text.size()) << "the last line ends with a line feed";
    return lines;
}

// "123.45" -> 12345, "-0.07" -> -7, "1250" -> 1250 (volumes); "" -> NO_VALUE.
int32_t parse_csv_value(const std::string& field, bool whole) {
    if (field.empty()) return NO_VALUE;
    // Volumes are written without a decimal point, so the check for two decimals below must not
    // see them.
    if (whole) return int32_t(std::stol(field));
    const size_t point = field.find('.');
    EXPECT_EQ(point, field.size() - 3) << field;
    // The sign is read from the text because it is lost in the number: "-0.07" has the whole part
    // -0, which converts to 0. The value is built as 0 * 100 + 7 and then negated to -7.
    const bool negative = field[0] == '-';
    const long whole_part = std::labs(std::stol(field.substr(0, point)));
    const long v = whole_part * 100 + std::stol(field.substr(point + 1));
    return int32_t(negative ? -v : v);
}

// Price, volume, a signed daily change (a dip where the ring wraps), earnings
// that no file gives (0.00) and their percent change (No Data), under names
// with a comma and a quote.
void lay_out_csv_table(const ScratchDir& dir) {
    // Comes first, because the table file written at the end replaces the one this call lays out.
    lay_out_installation(dir);
    std::string tables = "t$$2000" + blank_padded("CSV", 27) + "\n";
    tables += table_column_line({20, 0, 0, 0, 0, 0, 260, 260, 1}, "CLOSE");
    tables += table_column_line({21, 0, 0, 0, 0, 0, 260, 260, 1}, "VOLUME");
    tables += table_column_line({41, 0, 0, 0, 0, 0, 2, 1, 1}, "CHANGE, DAILY");
    tables += table_column_line({22, 0, 0, 0, 0, 0, 260, 260, 1}, "EPS \"Q\"");
    tables += table_column_line({42, 0, 0, 0, 0, 3, 0, 1, 1}, "EPS %");
    dir.write("ZQT2O/TABLE.ZQT", tables);
}

TEST(ZqtReportCsv, ValueFields) {
    struct Case {
        int32_t v;
        int16_t code;
        const char* text;
    } cases[] = {
        {-7, 20, "-0.07"},   {12345678, 20, "123456.78"}, {0, 20, "0.00"},    {NO_VALUE, 20, ""},
        {-NO_VALUE, 20, ""}, {-1234, 21, "-1234"},        {1250, 26, "1250"}, {NO_VALUE, 21, ""},
    };
    // Code 20 writes hundredths with two decimals, so 12345678 becomes 123456.78, while 21 and 26
    // write whole numbers. NO_VALUE gives an empty field with either sign.
    for (const Case& c : cases) EXPECT_EQ(csv_value_text(c.v, c.code), c.text) << c.v << " code " << c.code;
    EXPECT_EQ(csv_field("A \"B\", C"), "\"A \"\"B\"\", C\"");
}

TEST(ZqtReportCsv, ByDayValuesReadBackAsComputed) {
    ScratchDir dir;
    lay_out_csv_table(dir);
    RunResult r = run_report(dir, "--csv -s 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // One heading and 520 days; unlike the log text, the CSV carries no statistics lines.
    ASSERT_EQ(lines.size(), 521u);
    EXPECT_EQ(csv_fields(lines[0]), (std::vector<std::string>{"Day", "Date", "CLOSE", "VOLUME",
                                                              "CHANGE, DAILY", "EPS \"Q\"", "EPS %"}));
    // The raw text is compared as well, because the splitting above would accept needless quotes.
    // Only the names with a comma or a quote are quoted, and EPS % stays bare.
    EXPECT_EQ(lines[0], "Day,Date,CLOSE,VOLUME,\"CHANGE, DAILY\",\"EPS \"\"Q\"\"\",EPS %");

    // The same computation in this process.
    Store store;
    EngineState engine;
    StartupState state;
    store.names.set(kStartList, "START.ZQT");
    StartupHooks hooks;
    // The loading has to run through to kDone here; there is no screen on which a date could be
    // confirmed.
    hooks.skip_date_confirmation = true;
    ASSERT_EQ(run_startup_loading(store, engine, state, hooks).result, StartupResult::kDone);
    // Must name the same stock as the -s 2 above and be set before the listing is computed, or the
    // two sides would describe different stocks.
    store.cache.current_stock = 2;
    const ListingLayout layout = compute_listing(store, engine);
    // 520 days plus the 3 statistics rows. The loop below stops at 520 because the CSV leaves the
    // statistics out.
    ASSERT_EQ(layout.rows, 523);

    bool negative = false, missing = false;
    for (int row = 0; row < 520; ++row) {
        const std::vector<std::string> f = csv_fields(lines[size_t(row) + 1]);
        ASSERT_EQ(f.size(), 7u) << lines[size_t(row) + 1];
        const DayRow day = day_row(store, row);
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", four_digit_year(day.date.year), day.date.month,
                      day.date.day);
        // Slots count from zero and the Day field from one, so slot 250 is written as 251.
        EXPECT_EQ(f[0], std::to_string(day.slot + 1));
        EXPECT_EQ(f[1], date);
        for (int c = 0; c < 5; ++c) {
            // Day and Date come first, so value column c stands in field c + 2. Column 1 is the
            // volume, the one read as a whole number. A computed value of minus NO_VALUE is folded
            // to NO_VALUE, since an empty field cannot carry a sign.
            const int32_t computed = listing_value(engine, layout, c, row);
            EXPECT_EQ(parse_csv_value(f[size_t(c) + 2], c == 1),
                      std::abs(computed) == NO_VALUE ? NO_VALUE : computed)
                << "row " << row << " column " << c << ": " << f[size_t(c) + 2];
            negative |= f[size_t(c) + 2].rfind('-', 0) == 0;
            missing |= f[size_t(c) + 2].empty();
        }
    }
    // The comparison would also pass on data without any negative or missing value, so these two
    // checks make sure that both kinds really occurred.
    EXPECT_TRUE(negative);
    EXPECT_TRUE(missing);
    // The first listed day and the newest one, as the listing dates them.
    EXPECT_EQ(lines[1], "251,2024-12-23,32.50,1250,0.00,0.00,");
    EXPECT_EQ(lines[520], "250,2026-12-18,32.49,1249,0.01,0.00,");
}

TEST(ZqtReportCsv, ByStockTableHasOneRowPerStockWithoutStatistics) {
    ScratchDir dir;
    lay_out_installation(dir);
    RunResult r = run_report(dir, "--csv -t 2");
    ASSERT_EQ(r.status, 0) << r.err;
    // Number is the stock's own number and not the row, hence 3, 1, 2 in the order of rising
    // prices, with the index as 0 at the end.
    EXPECT_EQ(r.out, "Number,Symbol,LAST PRICE\n3,CCC,7.49\n1,AAA,12.49\n2,BBB,32.49\n0,INDEX,100.00\n");
}

TEST(ZqtReportCsv, ByStockRowsLeaveTheChosenStockCurrent) {
    ScratchDir dir;
    lay_out_installation(dir);
    Store store;
    EngineState engine;
    StartupState state;
    store.names.set(kStartList, "START.ZQT");
    StartupHooks hooks;
    hooks.skip_date_confirmation = true;
    ASSERT_EQ(run_startup_loading(store, engine, state, hooks).result, StartupResult::kDone);
    // Tables count from zero here, so 1 is the table that the command line calls -t 2.
    store.tables.current_table = 1;
    store.cache.current_stock = 2;
    const ListingLayout layout = compute_listing(store, engine);
    ASSERT_TRUE(layout.by_stock);
    // Read after the listing was computed, so the final check concerns the CSV writer alone.
    const int16_t chosen = store.cache.current_stock;
    EXPECT_EQ(table_csv_text(store, engine, layout),
              "Number,Symbol,LAST PRICE\n3,CCC,7.49\n1,AAA,12.49\n2,BBB,32.49\n0,INDEX,100.00\n");
    EXPECT_EQ(store.cache.current_stock, chosen);
}

TEST(ZqtReportCsv, SeveralStocksGiveBlocksSeparatedByOneEmptyLine) {
    ScratchDir dir;
    lay_out_installation(dir);
    RunResult r = run_report(dir, "--csv -t 1 -s 3 -s 1");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2 * 521u + 1);
    EXPECT_EQ(lines[0], "Day,Date,CLOSING PRICE,DAILY VOLUME");
    EXPECT_EQ(lines[521], "");
    EXPECT_EQ(lines[522], lines[0]);
    EXPECT_EQ(lines[520], "250,2026-12-18,7.49,1249");
    EXPECT_EQ(lines[1042], "250,2026-12-18,12.49,1249");
}

// Every console program answers --help and --version on standard output with
// status 0, before it looks at its other arguments or files; the window
// programs too, without a display.
TEST(ConsolePrograms, AnswerHelpAndVersion) {
    ScratchDir dir;
    std::vector<const char*> programs = {"zqt-report", "ZQTMETA"};
#ifdef ZQT_WINDOW_PROGRAMS
    // The window programs are tried only in a build that defines this macro, since their binaries
    // are not expected otherwise.
    programs.insert(programs.end(), {"ZQT2OS2", "ZQTWINI"});
#endif
    for (const char* program : programs) {
        // The last two forms put the option behind another argument, so it has to be found before
        // the earlier words are acted on.
        for (const char* option : {"--help", "--version", "-t 1 --help", "IN --version"}) {
            // Removing the display variables makes a window program fail if it tries to open a
            // display before it answers.
            const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '") +
                                    ZQT_BIN_DIR + "/" + program + "' " + option + " >" +
                                    (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
            const int rc = std::system(cmd.c_str());
            ASSERT_TRUE(WIFEXITED(rc)) << program << " " << option;
            EXPECT_EQ(WEXITSTATUS(rc), 0) << program << " " << option;
            const std::string out = dir.read("out.txt");
            EXPECT_EQ(dir.read("err.txt"), "") << program << " " << option;
            if (std::string(option).find("--help") != std::string::npos)
                EXPECT_EQ(out.rfind(std::string("usage: ") + program + " ", 0), 0u) << out;
            else EXPECT_EQ(out, std::string(program) + " (ZQT/2 V2.1B)\n");
        }
    }
    // Nothing was opened or written: ZQTMETA took no option for a file name.
    EXPECT_FALSE(dir.exists("BASENAME"));
    // No installation was laid out, so the answers above were also given without any start list to
    // read.
    EXPECT_FALSE(dir.exists("LOG.ZQT"));
}

TEST(ZqtReport, BadArgumentsAndMissingFiles) {
    ScratchDir dir;
    // Status 2 stands for arguments that cannot be used and 4 for files that cannot be opened.
    struct Case {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"-t x", 2, "usage: zqt-report"},
        {"-t 0", 2, "usage: zqt-report"},
        {"-q", 2, "usage: zqt-report"},
        {"-s", 2, "usage: zqt-report"},
        {"--csv -s x", 2, "usage: zqt-report"},
        {"", 4, "Open Failed For Start List : START.ZQT\n"},
        {"OTHER.ZQT", 4, "Open Failed For Start List : OTHER.ZQT\n"},
    };
    for (const auto& c : cases) {
        // The directory is still empty during this loop. A status of 2 therefore shows that the
        // arguments are checked first, as a missing start list would give 4.
        RunResult r = run_report(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << ": " << r.err;
    }
    lay_out_installation(dir);
    // Only the parameter file is taken away, so the start list opens and the message names the
    // next file needed.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    RunResult r = run_report(dir, "");
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "Open Failed For Parameter File : \\ZQT2O\\PARMS.ZQT\n");
}

TEST(ZqtReport, WaitsForAnotherProgramInTheGroupAndGivesUpAfterTenSeconds) {
    ScratchDir dir;
    lay_out_installation(dir);
    {
        // A wait of zero takes the lock at once or not at all. It is held to the end of this
        // block, longer than the report is willing to wait.
        const GroupLock other = lock_group(std::chrono::milliseconds(0));
        ASSERT_TRUE(other.held());
        RunResult r = run_report(dir, "-t 1 -s 1");
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(r.err, "Another ZQT/2 Program Is Using This Group\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(dir.exists("LOG.ZQT"));  // it wrote nothing in the group
    }
    // The other program ends while it waits: it goes on.
    auto other = std::make_unique<GroupLock>(lock_group(std::chrono::milliseconds(0)));
    // Held through a pointer so that it can be released at a chosen moment while the child is
    // running.
    ASSERT_TRUE(other->held());
    // The child must never return into the test. It either becomes the report program or ends with
    // 127, which the status check below would show.
    const pid_t report = fork();
    if (report == 0) {
        // The child's output and errors go into one file, so the failure message below can show
        // both.
        const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl((std::string(ZQT_BIN_DIR) + "/zqt-report").c_str(), "zqt-report", "-t", "1", "-s", "1",
                nullptr);
        ::_exit(127);
    }
    ::usleep(300000);
    // The 300 ms before this give the report time to start and meet the lock, and are far below
    // its ten seconds of patience. A slower start would merely find the lock free.
    other.reset();
    int status = 0;
    ::waitpid(report, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("out.txt");
    EXPECT_TRUE(dir.exists("LOG.ZQT"));
}

TEST(ZqtReport, StockFilesThatDidNotOpenAndAnEmptyListAreSaid) {
    struct Case {
        // Taking away some of the files still gives a table and status 0 with a note on standard
        // error; taking away all three gives status 4.
        std::vector<const char*> removed;  // data files taken away
        bool empty_list;
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {{}, false, "-t 1 -s 1", 0, ""},
        {{"BBB"}, false, "-t 1 -s 1", 0, "1 Of 3 Stock Files Did Not Open, See LOG.ZQT\n"},
        {{"AAA", "BBB", "CCC"}, false, "-t 2", 4, "3 Of 3 Stock Files Did Not Open, See LOG.ZQT\n"},
        {{}, true, "-t 1 -s all", 4, "Stock List Holds No Stock\n"},
        {{}, true, "-t 1", 4, "Stock List Holds No Stock\n"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so files removed for one are back for the next and no log
        // or index is carried over.
        ScratchDir dir;
        lay_out_installation(dir);
        for (const char* symbol : c.removed)
            std::filesystem::remove(dir / ("ZQT2O/DATA/" + std::string(symbol) + ".DAT"));
        // The list exists and can be read but names no stock, which has to be told apart from a
        // list that is missing.
        if (c.empty_list) dir.write("BASENAME", " Volume in drive C has no label\n");
        RunResult r = run_report(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        if (c.status == 0) {
            EXPECT_FALSE(r.out.empty()) << c.args;
        }
    }
}

std::vector<std::string> temporaries_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (is_temporary_name(e.path().filename().string())) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZqtReport, LeftoversOfKilledWritesAreRemovedAtTheNextStart) {
    ScratchDir dir;
    lay_out_installation(dir);
    // Killed at its first rename: the market index's temporary file stays.
    const std::string killed =
        "strace -f -o /dev/null -e trace=rename,renameat,renameat2 "
        "-e inject=rename,renameat,renameat2:signal=SIGKILL '" +
        std::string(ZQT_BIN_DIR) + "/zqt-report' -t 1 -s 1 >/dev/null 2>&1";
    // A system without strace would give a nonzero status too. The single leftover found below is
    // what shows that the kill struck at the rename.
    ASSERT_NE(std::system(killed.c_str()), 0);
    const std::vector<std::string> left = temporaries_in(dir.path());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".INDEX.DAT.zqt-tmp", 0), 0u) << left[0];
    // The rename never took effect, so the real name must not exist yet and only the temporary
    // file holds the data.
    EXPECT_FALSE(dir.exists("INDEX.DAT"));

    // The shared data directory: a leftover of long ago goes, one that a
    // program of another group may be renaming right now stays.
    const auto now = std::filesystem::file_time_type::clock::now();
    // Its time is set two minutes back below, while the BBB file keeps the present time, so the
    // two differ in age and not in the form of their names.
    dir.write("ZQT2O/DATA/.AAA.DAT.zqt-tmp000001", "old");
    std::filesystem::last_write_time(dir / "ZQT2O/DATA/.AAA.DAT.zqt-tmp000001",
                                     now - std::chrono::minutes(2));
    dir.write("ZQT2O/DATA/.BBB.DAT.zqt-tmp000002", "in flight");
    // Files of the user that only look alike stay.
    dir.write(".INDEX.DAT.tmp123456", "user");
    // The first of these two names lacks the zqt- part and the second the leading dot; a temporary
    // name needs both.
    dir.write("INDEX.DAT.zqt-tmp123456", "user");

    RunResult r = run_report(dir, "-t 1 -s 1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(dir.exists(left[0]));
    EXPECT_TRUE(dir.exists("INDEX.DAT"));
    // The leftover here was only moments old and goes all the same. Age decides only in the shared
    // data directory, where the fresh BBB file stays.
    EXPECT_EQ(temporaries_in(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(temporaries_in(dir / "ZQT2O/DATA"), std::vector<std::string>{".BBB.DAT.zqt-tmp000002"});
    EXPECT_TRUE(dir.exists(".INDEX.DAT.tmp123456"));
    EXPECT_TRUE(dir.exists("INDEX.DAT.zqt-tmp123456"));
}

}  // namespace
}  // namespace zqt
