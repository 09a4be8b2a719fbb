// The parameter file: its two lines byte for byte, the configuration echo and
// the round trip.
#include <gtest/gtest.h>

#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/store.h"

namespace zqt {
namespace {

using test::ScratchDir;

// A one-character field: the value plus 32, so that 0 is a blank. The cast keeps only the low 8
// bits.
char ch(int v) { return static_cast<char>(v + 32); }
// A two-character field of base-100 digits, for values up to 9999: 1024 becomes 10 and 24, the
// characters "*" and "8".
std::string pair(int v) { return {ch(v / 100), ch(v % 100)}; }

// A store that names its files in the current directory.
Store local_store() {
    Store store;
    store.names.set(kParmFile, "PARMS.ZQT");
    store.names.set(kLogFile, "LOG.ZQT");
    return store;
}

Store read_parms(const ScratchDir& dir, const std::string& bytes) {
    dir.write("PARMS.ZQT", bytes);
    Store store = local_store();
    // Logging is off so that reading a "y" line does not echo the configuration into a log file in
    // the scratch directory.
    store.log_enabled = 0;
    file_service(store, FileService::kParameterFile);
    EXPECT_EQ(store.file_status, kFileOk);
    return store;
}

TEST(ParameterFile, ReadsEveryFieldOfBothLines) {
    ScratchDir dir;
    // The start days of the three earlier years follow the year, while the current year's start
    // day, 6, is the last character of the line. The 5 packs the three reserved bits, lowest
    // first: binary 101 sets bits 0 and 2.
    std::string x = std::string("x") + ch(96) + ch(3) + ch(2) + ch(0) + ch(5) + ch(17) + pair(1024) + ch(6);
    // The last pair is the latest slot plus one, so 434 gives slot 433. The height 700 serves for
    // both the frame and the client area.
    std::string y = std::string("y") + pair(173) + ch(4) + ch(30) + ch(2) + ch(7) + pair(700) + pair(434);
    Store store = read_parms(dir, x + "\n" + y + "\n");
    const Calendar& cal = store.calendar;
    EXPECT_EQ(cal.current_year, 96);
    EXPECT_EQ(cal.year_start_day[0], 6);
    EXPECT_EQ(cal.year_start_day[1], 3);
    EXPECT_EQ(cal.year_start_day[2], 2);
    EXPECT_EQ(cal.year_start_day[3], 0);
    EXPECT_EQ(store.saved.reserved_bits[0], 1);
    EXPECT_EQ(store.saved.reserved_bits[1], 0);
    EXPECT_EQ(store.saved.reserved_bits[2], 1);
    EXPECT_EQ(store.saved.reserved_counter, 17);
    EXPECT_EQ(store.saved.client_width, 1024);
    EXPECT_EQ(cal.current_day, 173);
    EXPECT_EQ(store.saved.reserved_value, 4);
    EXPECT_EQ(store.saved.timer_interval, 30);
    EXPECT_EQ(store.saved.update_choice, 2);
    EXPECT_EQ(store.saved.chart_range, 7);
    EXPECT_EQ(store.saved.frame_height, 700);
    EXPECT_EQ(store.saved.client_height, 700);
    EXPECT_EQ(cal.latest_slot, 433);
}

// The width is at least 520, the height at least 260, and the chart range is held between 0 and
// 15. The slot field holds slot + 1, so 1 means slot 0, and 0 means no slot was stored: the
// current day is used instead, 10 in the first case and 44 in the last.
TEST(ParameterFile, ClampsAndDefaults) {
    struct Case {
        const char* what;
        std::string x, y;
        int client_width, frame_height, chart_range, latest_slot;
    } cases[] = {
        {"narrow window", std::string("x") + ch(92) + "    " + ch(0) + pair(300) + " ",
         std::string("y") + pair(10) + ch(0) + ch(1) + ch(1) + ch(20) + pair(100) + pair(0), 520, 260, 15,
         10},
        {"negative range", std::string("x") + ch(92) + "     " + pair(800) + " ",
         std::string("y") + pair(10) + ch(0) + ch(1) + ch(1) + ch(-3) + pair(600) + pair(1), 800, 600, 0,
         0},
        // Characters beyond the end of the line read as 0.
        {"short y line", std::string("x") + ch(92), std::string("y") + pair(44), 520, 260, 0, 44},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Store store = read_parms(dir, c.x + "\n" + c.y + "\n");
        EXPECT_EQ(store.saved.client_width, c.client_width) << c.what;
        EXPECT_EQ(store.saved.frame_height, c.frame_height) << c.what;
        EXPECT_EQ(store.saved.chart_range, c.chart_range) << c.what;
        EXPECT_EQ(store.calendar.latest_slot, c.latest_slot) << c.what;
    }
}

TEST(ParameterFile, CodesAreSigned8BitValues) {
    ScratchDir dir;
    // Code 0xFF - 32 = 223, as a signed 8-bit value -33; code 0x10 gives -16.
    std::string x = std::string("x") + '\xff' + '\x10' + '\xa0' + ch(127);
    // 0xA0 is 160, and 160 - 32 = 128 wraps to -128, while ch(127) is 159 and gives the highest
    // value, 127. The native stock file differs: there 0xFF counts as 223.
    Store store = read_parms(dir, x + "\ny\n");
    EXPECT_EQ(store.calendar.current_year, -33);
    EXPECT_EQ(store.calendar.year_start_day[1], -16);
    EXPECT_EQ(store.calendar.year_start_day[2], -128);
    EXPECT_EQ(store.calendar.year_start_day[3], 127);
}

TEST(ParameterFile, LineNotStartingWithYStillGivesHeightAndSlot) {
    ScratchDir dir;
    Store before = local_store();
    // The fields stand where a "y" line has them, but only the height and the slot are taken. The
    // day 200 and the four nines are dropped, and the slot field 31 gives slot 30.
    std::string z = std::string("z") + pair(200) + ch(9) + ch(9) + ch(9) + ch(9) + pair(480) + pair(31);
    Store store = read_parms(dir, "x" + std::string(1, ch(95)) + "\n" + z + "\nignored\n");
    EXPECT_EQ(store.calendar.current_year, 95);
    EXPECT_EQ(store.calendar.current_day, before.calendar.current_day);
    EXPECT_EQ(store.saved.timer_interval, before.saved.timer_interval);
    EXPECT_EQ(store.saved.chart_range, before.saved.chart_range);
    EXPECT_EQ(store.saved.frame_height, 480);
    EXPECT_EQ(store.calendar.latest_slot, 30);
}

TEST(ParameterFile, SeveralXLinesAndNoYLine) {
    ScratchDir dir;
    // The second line has no line feed, so it does not count and year 91 is never stored. Without
    // a line after the "x" lines the height also keeps its initial value.
    Store store = read_parms(dir, "x" + std::string(1, ch(90)) + "\nx" + std::string(1, ch(91)));
    // The second x line is cut by the end of the file: discarded.
    EXPECT_EQ(store.calendar.current_year, 90);
    EXPECT_EQ(store.saved.frame_height, Store().saved.frame_height);
}

TEST(ParameterFile, SlotOutsideTheRingIsBroughtBackIntoIt) {
    ScratchDir dir;
    Store store = read_parms(dir, "x\ny" + pair(5) + "    " + pair(300) + pair(9999) + "\n");
    // 9999 less one is 9998, and 9998 % 520 is 118. A plain limit to 519 would give another slot.
    EXPECT_EQ(store.calendar.latest_slot, 9998 % 520);
    store = read_parms(dir, "x\ny" + pair(5) + "    " + pair(300) + std::string(1, ch(0)) +
                                std::string(1, ch(-10)) + "\n");
    // The field reads as 0 * 100 - 10 = -10, so the slot is -11. Below zero it counts back from
    // the end of the ring, to 509, where a bare C++ remainder would stay negative.
    EXPECT_EQ(store.calendar.latest_slot, 520 - 11);
}

TEST(ParameterFile, MissingFileReportsStatus4AndKeepsValues) {
    ScratchDir dir;
    Store store = local_store();
    file_service(store, FileService::kParameterFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    // 92 and 3000 are the values a new Store starts with; a failed open leaves them alone.
    EXPECT_EQ(store.calendar.current_year, 92);
    EXPECT_EQ(store.saved.timer_interval, 3000);
}

TEST(ParameterFile, WritesBothLinesByteForByte) {
    ScratchDir dir;
    Store store = local_store();
    store.calendar.current_year = 97;
    store.calendar.year_start_day[0] = 6;
    store.calendar.year_start_day[1] = 1;
    store.calendar.year_start_day[2] = 2;
    store.calendar.year_start_day[3] = 3;
    store.calendar.current_day = 259;
    // The last slot of the ring is written as 520, the digits 5 and 20 at the end of the "y" line.
    store.calendar.latest_slot = 519;
    store.saved.reserved_bits[0] = 0;
    store.saved.reserved_bits[1] = 1;
    store.saved.reserved_bits[2] = 1;
    store.saved.reserved_counter = 8;
    store.saved.client_width = 1234;
    store.saved.frame_height = 567;
    store.saved.reserved_value = 0;
    store.saved.timer_interval = 50;
    store.saved.update_choice = 3;
    store.saved.chart_range = 15;
    store.saved.parameters_changed = 1;
    file_service(store, FileService::kWriteParameterFile);
    EXPECT_EQ(store.file_status, kFileOk);
    // A successful write clears the flag; a failed one has to leave it set.
    EXPECT_EQ(store.saved.parameters_changed, 0);
    // The bits 0, 1, 1 pack to 0 + 2 + 4 = 6, between the start days and the counter. The other 6,
    // at the end of the line, is the start day of the current year.
    const std::string expected = std::string("x") + ch(97) + ch(1) + ch(2) + ch(3) + ch(6) + ch(8) +
                                 ch(12) + ch(34) + ch(6) + "\ny" + ch(2) + ch(59) + ch(0) + ch(50) + ch(3) +
                                 ch(15) + ch(5) + ch(67) + ch(5) + ch(20) + "\n";
    EXPECT_EQ(dir.read("PARMS.ZQT"), expected);
}

TEST(ParameterFile, OneCharacterFieldsWrapModulo256) {
    ScratchDir dir;
    Store store = local_store();
    store.saved.timer_interval = 3000;  // the initial value, far beyond one character
    store.calendar.current_year = -5;
    file_service(store, FileService::kWriteParameterFile);
    const std::string bytes = dir.read("PARMS.ZQT");
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 27);
    // The "x" line takes bytes 0 to 9 and its line feed byte 10. After "y", two characters of day
    // and one reserved character, the timer interval is byte 15. 3032 % 256 leaves 216, so the
    // interval itself is lost.
    EXPECT_EQ(static_cast<unsigned char>(bytes[15]), (3000 + 32) % 256);
}

TEST(ParameterFile, RoundTrip) {
    ScratchDir dir;
    Store store = local_store();
    store.calendar = Calendar{};
    store.calendar.current_year = 99;
    store.calendar.current_day = 12;
    store.calendar.latest_slot = 272;
    for (int i = 0; i < 4; ++i) store.calendar.year_start_day[i] = static_cast<int16_t>(i + 1);
    // 9999 is the largest width a pair can carry, and 260 below is the smallest height that a read
    // leaves unchanged.
    store.saved.client_width = 9999;
    store.saved.frame_height = 260;
    store.saved.timer_interval = 0;
    store.saved.chart_range = 9;
    store.saved.update_choice = 0;
    store.saved.reserved_bits[2] = 1;
    store.saved.reserved_counter = 99;
    store.saved.reserved_value = 42;
    file_service(store, FileService::kWriteParameterFile);
    Store back = local_store();
    back.log_enabled = 0;
    file_service(back, FileService::kParameterFile);
    EXPECT_EQ(back.file_status, kFileOk);
    EXPECT_EQ(back.calendar.current_year, 99);
    EXPECT_EQ(back.calendar.current_day, 12);
    EXPECT_EQ(back.calendar.latest_slot, 272);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.calendar.year_start_day[i], i + 1);
    EXPECT_EQ(back.saved.client_width, 9999);
    EXPECT_EQ(back.saved.frame_height, 260);
    EXPECT_EQ(back.saved.client_height, 260);
    EXPECT_EQ(back.saved.timer_interval, 0);
    EXPECT_EQ(back.saved.chart_range, 9);
    EXPECT_EQ(back.saved.update_choice, 0);
    EXPECT_EQ(back.saved.reserved_bits[0], 0);
    EXPECT_EQ(back.saved.reserved_bits[2], 1);
    EXPECT_EQ(back.saved.reserved_counter, 99);
    EXPECT_EQ(back.saved.reserved_value, 42);
    // And the file written again is the same file.
    const std::string first = dir.read("PARMS.ZQT");
    // Writing what was read has to give the same bytes, so neither the limits nor the slot + 1
    // step may drift from one run to the next.
    file_service(back, FileService::kWriteParameterFile);
    EXPECT_EQ(dir.read("PARMS.ZQT"), first);
}

TEST(ParameterFile, WriteFailureKeepsChangedFlag) {
    ScratchDir dir;
    Store store;
    store.names.set(kParmFile, "\\NODIR\\PARMS.ZQT");
    store.saved.parameters_changed = 1;
    file_service(store, FileService::kWriteParameterFile);
    EXPECT_EQ(store.file_status, kFileOpenFailed);
    // The flag stays set because the changed values are still not in any file.
    EXPECT_EQ(store.saved.parameters_changed, 1);
}

TEST(ParameterFile, EchoGoesToTheLogExactly) {
    ScratchDir dir;
    Store store = local_store();
    store.names.set(kTableFile, "T.ZQT");
    store.settings.max_colours = 16;
    store.settings.table_count = 45;
    store.settings.columns_per_table = 12;
    store.cache.cache_size = 130;
    log_start(store);
    dir.write("PARMS.ZQT",
              std::string("x") + ch(96) + ch(2) + ch(1) + ch(0) + "    " + ch(6) + "\ny" + pair(4) + "\n");
    file_service(store, FileService::kParameterFile);
    // Names are blank-filled to 30 characters, as in the start lines. The name must not be longer
    // than that, since the unsigned subtraction would wrap.
    auto field = [](const std::string& name) { return name + std::string(30 - name.size(), ' '); };
    const std::string expected =
        "\nStart ZQT/2 V2.1B for OS/2\nStart List     = " + field("START.ZQT") +
        "\nParms File     = " + field("PARMS.ZQT") + "\nTable File     = " + field("T.ZQT") +
        "\nStock List     = " + field("BASENAME") + "\nData Directory = " + field("\\ZQT2O\\DATA\\") +
        "\nNote Directory = " + field("\\ZQT2O\\NOTES\\") +
        "\nEarnings File  = " + field("\\ZQT2O\\EPS.ZQT") +
        "\nYear/Day       = 96/005 (6,2,1,0)"
        "\nMaximum Colors = 16"
        "\nColor File     = " +
        field("\\ZQT2O\\C01.ZQT") +
        "\nMaximum Tables = 45"
        "\nMaximum Columns= 12"
        "\nStock Cache    = 130";
    EXPECT_EQ(dir.read("LOG.ZQT"), expected);
}

TEST(ParameterFile, EchoNamesTheColourFileFor256AndFormatsDay) {
    ScratchDir dir;
    Store store = local_store();
    store.settings.max_colours = 256;
    log_start(store);
    // An "x" line with nothing after it reads as all zeros, hence year 0, printed without padding,
    // and four start days of 0. Day 259 is printed as 260.
    dir.write("PARMS.ZQT", "x\ny" + pair(259) + "\n");
    file_service(store, FileService::kParameterFile);
    const std::string log = dir.read("LOG.ZQT");
    EXPECT_NE(log.find("\nYear/Day       = 0/260 (0,0,0,0)"), std::string::npos) << log;
    EXPECT_NE(log.find("\nMaximum Colors = 256\nColor File     = \\ZQT2O\\C02.ZQT      "),
              std::string::npos);
}

TEST(ParameterFile, NoEchoWithoutYLineOrWithLoggingOff) {
    ScratchDir dir;
    Store store = local_store();
    log_start(store);
    const std::string start = dir.read("LOG.ZQT");
    // The log is on here, but only a "y" line brings the echo. The second half turns this round:
    // the "y" line is there and the log is off.
    dir.write("PARMS.ZQT", "x\n");
    file_service(store, FileService::kParameterFile);
    EXPECT_EQ(dir.read("LOG.ZQT"), start);
    dir.write("PARMS.ZQT", "x\ny\n");
    store.log_enabled = 0;
    file_service(store, FileService::kParameterFile);
    EXPECT_EQ(dir.read("LOG.ZQT"), start);
}

TEST(ParameterFile, BadInputNeverCrashes) {
    ScratchDir dir;
    const std::string garbage = test::ByteSequence(99).take(5000);
    // An empty file, mixed bytes, overlong lines of each kind and zero bytes. In the "y" line each
    // code is -33, so the slot field is -3333 and still has to land inside the ring.
    for (const std::string& bytes : {std::string(), garbage, std::string(100000, 'x') + "\n",
                                     "y" + std::string(100000, '\xff') + "\n", std::string(50, '\0')}) {
        Store store = read_parms(dir, bytes);
        EXPECT_GE(store.calendar.latest_slot, 0);
        EXPECT_LT(store.calendar.latest_slot, 520);
        EXPECT_GE(store.saved.chart_range, 0);
        EXPECT_LE(store.saved.chart_range, 15);
        EXPECT_GE(store.saved.client_width, 520);
    }
}

}  // namespace
}  // namespace zqt

namespace zqt {
namespace {

TEST(ParameterFile, DistributionFileSurvivesReadAndWrite) {
    ScratchDir dir;
    const std::string original = test::read_file(std::string(ZQT_SOURCE_DIR) + "/dist/PARMS.ZQT");
    Store store = read_parms(dir, original);
    EXPECT_EQ(store.calendar.current_year, 26);
    EXPECT_EQ(store.calendar.current_day, 249);
    EXPECT_EQ(store.calendar.latest_slot, 249);
    EXPECT_EQ(store.saved.client_width, 800);
    EXPECT_EQ(store.saved.frame_height, 600);
    EXPECT_EQ(store.saved.timer_interval, 30);
    file_service(store, FileService::kWriteParameterFile);
    // Equal bytes mean that each stored value already lies within the limits and that the latest
    // slot, 249, stands in the file as 250.
    EXPECT_EQ(dir.read("PARMS.ZQT"), original);
}

}  // namespace
}  // namespace zqt
