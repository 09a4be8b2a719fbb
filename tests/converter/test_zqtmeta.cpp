// ZQTMETA: the stock list made from a MASTER file, its console messages, and
// the real MetaStock directories kept as test data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "converter/master_file.h"
#include "converter/zqtmeta.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// Each piece starts with its own line break and none ends with one, so a test builds the expected
// console by joining them in order.
const std::string kProcessing = "\r\nProcessing MetaStock Input MASTER File : ";
const std::string kConverting = "\r\nConverting Output To File              : ";
const std::string kEnd = "\r\nEnd Of MetaStock File Conversion";

struct ConsoleRun {
    std::string console;
    int status;
};

// Runs the program in the current directory with the given arguments.
ConsoleRun run_zqtmeta(const std::vector<std::string>& args) {
    // The single quotes keep the shell from eating the backslash in DOS names such as OUT\LIST. An
    // argument holding a single quote itself would break the command.
    std::string command = std::string("'") + ZQT_BIN_DIR + "/ZQTMETA'";
    for (const auto& a : args) command += " '" + a + "'";
    // A status of -1 stays when the process could not be started; otherwise it is what pclose
    // returns, 0 for a normal exit with code 0.
    ConsoleRun run{"", -1};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.console.append(buf, n);
    run.status = pclose(p);
    return run;
}

struct Entry {
    int file_number;
    int fields;
    std::string name;    // 16 bytes
    std::string symbol;  // at least 7 bytes
    char time_frame = 'D';
};

// Builds a header of 53 bytes followed by 53 bytes for each entry, so the first entry starts at
// offset 53 and the second at 106. The count is passed apart from the entries so that a test can
// make the header disagree with what follows it.
std::string master_bytes(int count, const std::vector<Entry>& entries) {
    std::string bytes(53, '\0');
    bytes[0] = static_cast<char>(count);
    bytes[2] = static_cast<char>(entries.size());
    for (const Entry& e : entries) {
        std::string rec(53, '\0');
        // One byte holds the file number, so 255 is the largest that fits.
        rec[0] = static_cast<char>(e.file_number);
        rec[3] = 28;
        rec[4] = static_cast<char>(e.fields);
        rec[33] = e.time_frame;
        // The name must have at least 16 bytes: a shorter one would shrink the record and move the
        // symbol and all later entries forward.
        rec.replace(7, 16, e.name.substr(0, 16));
        // Padding first and cutting afterwards gives exactly 14 bytes for a symbol of any length.
        std::string sym = e.symbol + std::string(14, ' ');
        rec.replace(36, 14, sym.substr(0, 14));
        bytes += rec;
    }
    return bytes;
}

// The line expected for an entry: 16 bytes of name, a blank, 7 of symbol and 8 blanks make 32,
// then one digit for the fields, four places for the file number and the newline, 38 in all. A
// longer symbol is cut, so ABCDEFGHIJ appears as ABCDEFG.
std::string list_line(const Entry& e) {
    char numbers[16];
    std::snprintf(numbers, sizeof numbers, "%1.1d%4d\n", e.fields, e.file_number);
    return e.name.substr(0, 16) + " " + (e.symbol + std::string(7, ' ')).substr(0, 7) +
           std::string(8, ' ') + numbers;
}

std::string fixture(const std::string& rel) { return std::string(ZQT_TEST_DATA) + "/metastock/" + rel; }

TEST(Zqtmeta, ConvertsWithDefaultNamesAndPrintsTheMessages) {
    ScratchDir dir;
    const std::vector<Entry> entries = {
        {3, 7, "INTL BUS MACHINE", "IBM"},
        {12, 5, "SHORT NAME      ", "XOM"},
        {255, 7, "LAST ONE        ", "ABCDEFGHIJ"},
    };
    dir.write("MASTER", master_bytes(3, entries));
    ConsoleRun run = run_zqtmeta({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kProcessing + "MASTER" + kConverting + "BASENAME" + kEnd);
    const std::string list = dir.read("BASENAME");
    EXPECT_EQ(list, list_line(entries[0]) + list_line(entries[1]) + list_line(entries[2]));
    // Spelled out by hand, so that a layout mistake in list_line cannot hide in both sides of the
    // comparison above.
    EXPECT_EQ(list.substr(0, 38), "INTL BUS MACHINE IBM            7   3\n");
    EXPECT_NE(list.find("ABCDEFG        7 255\n"), std::string::npos);
}

TEST(Zqtmeta, OneArgumentNamesTheInputAndTwoTheOutput) {
    ScratchDir dir;
    fs::create_directory(dir / "OUT");
    dir.write("IN.MST", master_bytes(1, {{1, 7, "ONE             ", "ONE"}}));
    ConsoleRun one = run_zqtmeta({"IN.MST"});
    EXPECT_EQ(one.console, kProcessing + "IN.MST" + kConverting + "BASENAME" + kEnd);
    EXPECT_TRUE(dir.exists("BASENAME"));
    ConsoleRun two = run_zqtmeta({"IN.MST", "OUT\\LIST"});
    // The console repeats the name as typed, backslash included, while the file itself lands in
    // the subdirectory OUT.
    EXPECT_EQ(two.console, kProcessing + "IN.MST" + kConverting + "OUT\\LIST" + kEnd);
    EXPECT_EQ(dir.read("OUT/LIST"), dir.read("BASENAME"));
}

TEST(Zqtmeta, CountZeroGivesEmptyList) {
    ScratchDir dir;
    // The zero in the first header byte wins over the entry that follows it. The output is still
    // created, only empty.
    dir.write("MASTER", master_bytes(0, {{1, 7, "IGNORED         ", "IGN"}}));
    ConsoleRun run = run_zqtmeta({});
    EXPECT_EQ(run.console, kProcessing + "MASTER" + kConverting + "BASENAME" + kEnd);
    EXPECT_TRUE(dir.exists("BASENAME"));
    EXPECT_EQ(dir.read("BASENAME"), "");
}

TEST(Zqtmeta, MissingInputWritesNothing) {
    ScratchDir dir;
    ConsoleRun run = run_zqtmeta({"NOPE"});
    EXPECT_EQ(run.console, "\r\nOpen Failed For Input File : NOPE" + kEnd);
    EXPECT_FALSE(dir.exists("BASENAME"));
    // A directory exists and on Linux can even be opened for reading, so it needs its own case. It
    // must be reported just like a missing file.
    fs::create_directory(dir / "ADIR");
    run = run_zqtmeta({"ADIR"});
    EXPECT_EQ(run.console, "\r\nOpen Failed For Input File : ADIR" + kEnd);
}

TEST(Zqtmeta, InputEndingInsideTheHeaderIsEmpty) {
    for (size_t size : {0, 1, 51}) {
        ScratchDir dir;
        // Filling with 5 makes the count byte nonzero, so it is the size and not a count of zero
        // that makes the input empty.
        dir.write("MASTER", std::string(size, '\x05'));
        ConsoleRun run = run_zqtmeta({});
        EXPECT_EQ(run.console, kProcessing + "MASTER" + "\r\nInput File Empty : MASTER" + kEnd) << size;
        EXPECT_FALSE(dir.exists("BASENAME")) << size;
    }
    // 52 bytes reach the end of the part of the header that must be there.
    ScratchDir dir;
    // One byte short of the full 53, with a count of 5 and no entries behind it: the conversion
    // goes ahead and writes an empty list.
    dir.write("MASTER", std::string(52, '\x05'));
    ConsoleRun run = run_zqtmeta({});
    EXPECT_EQ(run.console, kProcessing + "MASTER" + kConverting + "BASENAME" + kEnd);
    EXPECT_EQ(dir.read("BASENAME"), "");
}

TEST(Zqtmeta, OutputThatCannotBeCreated) {
    ScratchDir dir;
    dir.write("MASTER", master_bytes(1, {{1, 7, "ONE             ", "ONE"}}));
    ConsoleRun run = run_zqtmeta({"MASTER", "NODIR\\LIST"});
    // The failure message takes the place of the converting line, and the closing line still
    // follows.
    EXPECT_EQ(run.console, kProcessing + "MASTER" + "\r\nOpen Failed For Output File : NODIR\\LIST" + kEnd);
    fs::create_directory(dir / "LISTDIR");
    run = run_zqtmeta({"MASTER", "LISTDIR"});
    EXPECT_EQ(run.console, kProcessing + "MASTER" + "\r\nOpen Failed For Output File : LISTDIR" + kEnd);
}

TEST(Zqtmeta, ShortFileGivesLinesForEntriesReadUpToTheirSymbol) {
    const std::vector<Entry> entries = {{1, 7, "FIRST           ", "AAA"},
                                        {2, 7, "SECOND          ", "BBB"},
                                        {3, 5, "THIRD           ", "CCCCCCC"}};
    // The header promises five entries but three exist, so even the uncut file ends before the
    // count is reached.
    const std::string full = master_bytes(5, entries);
    struct Case {
        size_t cut;
        int lines;
    } cases[] = {{full.size(), 3}, {53 * 3 + 43, 3}, {53 * 3 + 42, 2}, {53 + 43, 1}, {53 + 10, 0}};
    for (const auto& c : cases) {
        MasterConversion conv = convert_master(std::string_view(full).substr(0, c.cut));
        EXPECT_FALSE(conv.empty_input);
        std::string expected;
        for (int i = 0; i < c.lines; ++i) expected += list_line(entries[i]);
        EXPECT_EQ(conv.stock_list, expected) << c.cut;
    }
}

TEST(Zqtmeta, NameAndSymbolBytesAreCopiedUnchanged) {
    // The length is given because the name holds zero bytes, at which a plain literal would end.
    std::string name("AB\0\0\0\0\0\0\0\0\0\0\0\0\0\x01", 16);
    std::string bytes = master_bytes(1, {{9, 7, name, "X"}});
    // Changes the fourth and seventh symbol bytes of the first entry, past the 53 bytes of header,
    // to a zero and a byte above 127.
    bytes[53 + 36 + 3] = '\0';
    bytes[53 + 36 + 6] = '\xe9';
    MasterConversion conv = convert_master(bytes);
    const std::string expected =
        name + " " + std::string("X  \0  \xe9", 7) + std::string(8, ' ') + "7   9\n";
    EXPECT_EQ(conv.stock_list, expected);
}

TEST(Zqtmeta, GarbageNeverCrashes) {
    test::ByteSequence random(1);
    for (int round = 0; round < 200; ++round) {
        // Sizes run 0, 71, 142 and so on up to 13987, then wrap to 58 and 129. Only the first
        // round is below the 52 bytes that count as input.
        const std::string bytes = random.take(size_t(round * 71 % 14000));
        MasterConversion conv = convert_master(bytes);
        EXPECT_EQ(conv.empty_input, bytes.size() < 52);
        // Every line is 32 bytes of text, a field count and a four-wide number.
        EXPECT_EQ(conv.stock_list.empty() || conv.stock_list.back() == '\n', true);
    }
}

TEST(Zqtmeta, FixtureWithLowerCaseMasterFile) {
    ScratchDir dir;
    // The file is stored in lower case while the program looks for MASTER, so this passes only if
    // the lookup ignores case.
    fs::copy_file(fixture("vendor5/master"), dir / "master");
    ConsoleRun run = run_zqtmeta({});
    EXPECT_EQ(run.console, kProcessing + "MASTER" + kConverting + "BASENAME" + kEnd);
    const std::string list = dir.read("BASENAME");
    size_t lines = 0;
    for (char c : list) lines += (c == '\n');
    EXPECT_EQ(lines, 128u);
    EXPECT_EQ(list.substr(0, 38), "2-Year Note C 19 TU2__19        7   1\n");
}

TEST(Zqtmeta, FixtureDirectoriesFromArchives) {
    struct Case {
        const char* archive;
        size_t lines;
        const char* first_line;
        const char* left_out;  // console lines after the converting line
    } cases[] = {
        {"vendor2", 2, "1/100 Dow Jones  .DJX           7   1\n", ""},
        {"vendor1", 255, "1/100 Dow Jones  .DJX           7   1\n", ""},
        {"vendor3", 0, "",
         "\r\nIntraday Data Left Out For Symbol : 2HR.DE"},  // its one security is intraday
        {"vendor4", 40, "A2A              AEMI           7  20\n", ""},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string cmd =
            "tar -xJf '" + fixture(std::string(c.archive) + ".tar.xz") + "' 2>/dev/null";
        // The archive unpacks into the scratch directory, which is the current one. Any tar
        // failure skips the rest of the test, including the archives still to come.
        if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "tar with xz is not available";
        const fs::path master = dir / c.archive / "MASTER";
        ASSERT_TRUE(fs::exists(master)) << c.archive;
        const std::string input = std::string(c.archive) + "\\master";  // found whatever its case
        ConsoleRun run = run_zqtmeta({input, "LIST"});
        EXPECT_EQ(run.console, kProcessing + input + kConverting + "LIST" + c.left_out + kEnd);
        const std::string list = dir.read("LIST");
        size_t lines = 0;
        for (char ch : list) lines += (ch == '\n');
        EXPECT_EQ(lines, c.lines) << c.archive;
        // For vendor3 the list is empty, and substr at position 0 of an empty string gives an
        // empty string rather than throwing.
        EXPECT_EQ(list.substr(0, 38), c.first_line) << c.archive;
        // Every line reaches column 37, the file number right aligned.
        EXPECT_EQ(list.size(), 38 * c.lines) << c.archive;
    }
}

TEST(Zqtmeta, IntradayEntriesAreLeftOutAndNamed) {
    ScratchDir dir;
    const std::vector<Entry> entries = {
        {1, 7, "DAILY ONE       ", "AAA"},
        {2, 7, "INTRADAY ONE    ", "BBB", 'I'},
        {3, 5, "DAILY TWO       ", "CCC"},
        {4, 7, "INTRADAY TWO    ", "DDDDDDD", 'I'},
    };
    dir.write("MASTER", master_bytes(4, entries));
    ConsoleRun run = run_zqtmeta({});
    // Left-out symbols are named in file order after the converting line, and their entries leave
    // no gap in the list.
    EXPECT_EQ(run.console, kProcessing + "MASTER" + kConverting + "BASENAME" +
                               "\r\nIntraday Data Left Out For Symbol : BBB"
                               "\r\nIntraday Data Left Out For Symbol : DDDDDDD" +
                               kEnd);
    EXPECT_EQ(dir.read("BASENAME"), list_line(entries[0]) + list_line(entries[2]));
}

TEST(Zqtmeta, MainCanBeCalledInProcess) {
    ScratchDir dir;
    dir.write("M", master_bytes(1, {{4, 7, "IN PROCESS      ", "INP"}}));
    // Writable arrays, because argv takes char pointers that are not const. The null at the end is
    // not part of the count of 3.
    char prog[] = "ZQTMETA", in[] = "M", out[] = "L";
    char* argv[] = {prog, in, out, nullptr};
    EXPECT_EQ(zqtmeta_main(3, argv), 0);
    EXPECT_EQ(dir.read("L"), "IN PROCESS       INP            7   4\n");
}

}  // namespace
}  // namespace zqt
