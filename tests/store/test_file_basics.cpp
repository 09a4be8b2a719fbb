// Path mapping, the atomic writer and the common line reader.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/test_support.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "store/line_reader.h"

namespace zqt {
namespace {

using test::ScratchDir;

// Root and C: paths are expected below the scratch directory, with the drive letter in either
// case, D: below the directory named in the environment variable, and names without a leading
// backslash below the current directory.
TEST(DosPath, MapsRootsDrivesAndRelativeNames) {
    ScratchDir dir;
    setenv("ZQT_DRIVE_D", "/mnt/dee", 1);
    struct Case {
        const char* dos;
        std::filesystem::path host;
    } cases[] = {
        {"\\ZQT2O\\DATA\\IBM.DAT", dir.path() / "ZQT2O/DATA/IBM.DAT"},
        {"C:\\ZQT2O", dir.path() / "ZQT2O"},
        {"c:\\ZQT2O\\PARMS.ZQT", dir.path() / "ZQT2O/PARMS.ZQT"},
        {"D:\\X\\Y.ZQT", "/mnt/dee/X/Y.ZQT"},
        {"LOG.ZQT", std::filesystem::current_path() / "LOG.ZQT"},
        {"SUB\\A.ZQT", std::filesystem::current_path() / "SUB/A.ZQT"},
    };
    for (const auto& c : cases) EXPECT_EQ(dos_to_host(c.dos), c.host) << c.dos;
}

// The file exists only under a lower-case path, so the upper-case request must match without
// regard to case. MSFT has no match in any case and must fail.
TEST(DosPath, ReadingFallsBackToCaseInsensitiveMatch) {
    ScratchDir dir;
    dir.write("zqt2o/data/ibm.dat", "x");
    std::string bytes;
    ASSERT_TRUE(read_file("\\ZQT2O\\DATA\\IBM.DAT", bytes));
    EXPECT_EQ(bytes, "x");
    EXPECT_FALSE(read_file("\\ZQT2O\\DATA\\MSFT.DAT", bytes));
}

TEST(DosPath, NamesFromDataStayInTheirDirectory) {
    // Separators, a drive colon and a double dot at either end are refused, while the single dot
    // in BRK.A is allowed.
    for (const char* bad : {"", ".", "..", "A\\B", "A/B", "C:X", "..X", "X.."})
        EXPECT_FALSE(is_plain_file_name(bad)) << bad;
    for (const char* good : {"IBM", "BRK.A", "F12"}) EXPECT_TRUE(is_plain_file_name(good)) << good;
}

TEST(FileIo, AtomicWriteReplacesWholeAndKeepsOldFileOnFailure) {
    ScratchDir dir;
    dir.write("ZQT2O/T.ZQT", "old");
    ASSERT_TRUE(write_file_atomic("\\ZQT2O\\T.ZQT", "new contents"));
    EXPECT_EQ(dir.read("ZQT2O/T.ZQT"), "new contents");
    // A directory that does not exist: nothing written, nothing left behind.
    EXPECT_FALSE(write_file_atomic("\\NOPE\\T.ZQT", "x"));
    // Writing through another case replaces the existing file, not a twin.
    ASSERT_TRUE(write_file_atomic("\\zqt2o\\t.zqt", "lower"));
    EXPECT_EQ(dir.read("ZQT2O/T.ZQT"), "lower");
    // Counting the entries catches both a second file under the lower-case name and a temporary
    // file left by the writer.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "ZQT2O")) (void)e, ++files;
    EXPECT_EQ(files, 1);
}

// The second create_file must discard the earlier contents, so neither "\na" nor "\nb" remains.
TEST(FileIo, AppendAndCreate) {
    ScratchDir dir;
    ASSERT_TRUE(create_file("LOG.ZQT", "\na"));
    ASSERT_TRUE(append_file("LOG.ZQT", "\nb"));
    ASSERT_TRUE(create_file("LOG.ZQT", "\nc"));
    EXPECT_EQ(dir.read("LOG.ZQT"), "\nc");
}

TEST(LineReader, EndsLinesAtNulLfCrAndDropsCutLine) {
    // The explicit length 15 is needed because the data holds a NUL, at which a plain C string
    // would stop.
    std::string data("ab\ncd\re\0f\n\nlast", 15);
    LineReader r(data);
    Line line;
    std::vector<std::string> got;
    while (r.next(line)) got.emplace_back(line.text, line.length);
    // The empty entry comes from the two adjacent line feeds. "last" has no terminator and is
    // dropped.
    EXPECT_EQ(got, (std::vector<std::string>{"ab", "cd", "e", "f", ""}));
}

TEST(LineReader, LongLineSplitsAt400AndBuffersAreFilled) {
    std::string data(1000, 'x');
    data += '\n';
    LineReader r(data);
    Line line;
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line.length, 400);
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line.length, 400);
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(line.length, 200);
    // Past the 200 characters of the last piece the buffer holds a blank, not an x left over from
    // the previous piece, and value() gives 0 there.
    EXPECT_EQ(line.text[200], ' ');
    EXPECT_EQ(line.value(1), 'x' - 32);
    EXPECT_EQ(line.value(201), 0);
    EXPECT_FALSE(r.next(line));
}

}  // namespace
}  // namespace zqt
