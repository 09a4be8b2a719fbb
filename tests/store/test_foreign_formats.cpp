// The read-only foreign stock data files: number and date decoding, the three
// layouts, the volume rule, failures, and the real MetaStock data sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/float_decode.h"
#include "store/log_file.h"
#include "store/stock_cache.h"
#include "store/stock_files.h"
#include "store/store_services.h"
#include "store/stock_file_builders.h"

namespace zqt {
namespace {

using test::append_ieee;
using test::append_mbf;
using test::append_metastock_entry;
using test::append_u16;
using test::mbf_of;
using test::prepare_store;
using test::ScratchDir;

// Encodes v and decodes it again, so cases can be written as plain floats. The bytes live in the
// local b, which outlasts the call.
Hundredths mbf(float v) {
    auto b = mbf_of(v);
    return mbf_hundredths(b.data());
}

// Counterpart of mbf() for IEEE singles, with the same signature so that expect_singles can take
// either reader.
Hundredths ieee(float v) {
    std::string s;
    append_ieee(s, v);
    return ieee_hundredths(reinterpret_cast<const uint8_t*>(s.data()));
}

// The neighbouring single one step nearer zero, for probing both sides of a limit.
float just_below(float v) { return std::nextafter(v, 0.0f); }

// One input with its expected result. Where kind is not kValue, hundredths is 0, since the value
// is compared in that case too.
struct SingleCase {
    float value;
    Hundredths::Kind kind;
    int32_t hundredths;
};

// Each single read through the given reader of its four bytes.
void expect_singles(Hundredths (*read)(float), std::initializer_list<SingleCase> cases) {
    for (const SingleCase& c : cases) {
        const Hundredths h = read(c.value);
        EXPECT_EQ(h.kind, c.kind) << c.value;
        EXPECT_EQ(h.value, c.hundredths) << c.value;
    }
}

// A single stands for the shortest decimal that reads back as it; that
// decimal is truncated to hundredths.
TEST(ForeignNumbers, SinglesReadAsTheirShortestDecimalTruncatedToHundredths) {
    // 12.345 is 1234.5 hundredths and gives 1234, without rounding up. Truncating the exact binary
    // value would turn 79.70, stored slightly low, into 7969, which is why the shortest decimal is
    // taken first. The accepted range starts at 0.25 and ends just below 2097152, which is 2^21.
    expect_singles(mbf, {
                            {12.345f, Hundredths::kValue, 1234},
                            {just_below(12.345f), Hundredths::kValue, 1234},
                            {79.70f, Hundredths::kValue, 7970},  // the single lies just below 79.70
                            {79.07f, Hundredths::kValue, 7907},  // likewise
                            {0.29f, Hundredths::kValue, 29},
                            {1234.5678f, Hundredths::kValue, 123456},
                            {1.0f, Hundredths::kValue, 100},
                            {-3.5f, Hundredths::kValue, 350},  // the sign is not used
                            {0.25f, Hundredths::kValue, 25},
                            {just_below(0.25f), Hundredths::kTooSmall, 0},
                            {0.0f, Hundredths::kTooSmall, 0},
                            {just_below(2097152.0f), Hundredths::kValue,
                             209715190},  // 2097151.875 reads 2097151.9
                            {2097152.0f, Hundredths::kTooLarge, 0},
                            {1e30f, Hundredths::kTooLarge, 0},
                        });
    // The lower limit here is 0.125, not the 0.25 of the other reader: 0.125 is 12.5 hundredths
    // and gives 12. Infinity counts as too large and NaN as too small, so neither yields a price.
    expect_singles(ieee, {
                             {12.345f, Hundredths::kValue, 1234},
                             {79.70f, Hundredths::kValue, 7970},
                             {0.125f, Hundredths::kValue, 12},
                             {just_below(0.125f), Hundredths::kTooSmall, 0},
                             {1e-40f, Hundredths::kTooSmall, 0},  // subnormal
                             {-42.5f, Hundredths::kValue, 4250},
                             {2097152.0f, Hundredths::kTooLarge, 0},
                             {INFINITY, Hundredths::kTooLarge, 0},
                             {NAN, Hundredths::kTooSmall, 0},
                         });
    // The known bytes of a real MetaStock close, 79.70.
    const uint8_t close[4] = {0x66, 0x66, 0x1f, 0x87};
    // These bytes go to the decoder without passing through mbf_of, so a mistake shared by encoder
    // and decoder would still show.
    EXPECT_EQ(mbf_hundredths(close).value, 7970);
}

TEST(ForeignNumbers, MbfDatesAreTheWholeValueAsYymmdd) {
    const uint8_t known[4] = {0xb0, 0x0a, 0x6d, 0x94};  // 1997-09-23
    ForeignDate d = mbf_date(known);
    EXPECT_EQ(d.year, 97);
    EXPECT_EQ(d.month, 9);
    EXPECT_EQ(d.day, 23);
    // The year keeps its last two digits: 1111227 divided by 10000 is 111, and 11 is expected. The
    // values are below 2^24, so the conversion to float is exact and no day is lost to rounding.
    for (auto [value, year, month, day] : {std::tuple{1111227, 11, 12, 27}, std::tuple{1000101, 0, 1, 1},
                                           std::tuple{530102, 53, 1, 2}, std::tuple{0, 0, 0, 0}}) {
        auto b = mbf_of(float(value));
        d = mbf_date(b.data());
        EXPECT_EQ(d.year, year) << value;
        EXPECT_EQ(d.month, month) << value;
        EXPECT_EQ(d.day, day) << value;
    }
    // A value too large for a date must come back with month 0, which names no month.
    const uint8_t huge[4] = {0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(mbf_date(huge).month, 0);
}

// Accepted numbers run from 2557, 1 January 1990, to 6939, 31 December 2001, and the neighbour
// outside each end must be refused. Years come back as two digits, so 2001 is 1.
TEST(ForeignNumbers, PDayNumbers) {
    struct Case {
        unsigned n;
        bool placed;
        int year, month, day;
    } cases[] = {
        {2556, false, 0, 0, 0},      {2557, true, 90, 1, 1},  {2557 + 58, true, 90, 2, 28},
        {2557 + 59, true, 90, 3, 1}, {2922, true, 91, 1, 1},  // day 366 of the group passes the 365 test: as 2923
        {2923, true, 91, 1, 1},      {3347, true, 92, 2, 29}, {3348, true, 92, 3, 1},
        {4513, true, 95, 5, 10},     {6939, true, 1, 12, 31}, {6940, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ForeignDate d{};
        EXPECT_EQ(p_day_date(c.n, d), c.placed) << c.n;
        // The date is compared only when p_day_date reports success, so the fields of a refused
        // number are left open.
        if (!c.placed) continue;
        EXPECT_EQ(d.year, c.year) << c.n;
        EXPECT_EQ(d.month, c.month) << c.n;
        EXPECT_EQ(d.day, c.day) << c.n;
    }
}

// A store in format `format` with one stock whose record is prepared as the
// stock list reader prepares it, ready for load_foreign_bytes.
void prepare_one_stock(Store& store, int16_t format, int16_t fields = 7) {
    // The list text depends on the format. For MetaStock the line also carries the field count and
    // the file number, so the record has to be prepared from it before any entries are loaded.
    prepare_store(store, format, 5);
    std::string list = format == kMetaStock
                           ? test::metastock_list_line("NAME", "SYM", fields, 1)
                           : (format == kTc2000 ? "TITLE\nSYM\n" : "SYM  PRO  1  1-01-95\n");
    read_stock_list_bytes(store, list, 1);
    if (format == kMetaStock) cache_fetch(store, 1);
    else cache_init_slot(store, 1);
}

// Slot of a 1995 date with the calendar of prepare_store: trading day 0 is
// Monday 2 January, the newest slot 100 lies in the lower half.
int slot_1995(int month, int day) {
    // The extra 0 in front lets the month serve directly as index. The table has no leap day,
    // which suits 1995.
    static constexpr int kDaysBefore[] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Counts days from Monday 2 January, then five slots a week: 10 May gives 120 + 10 - 2 = 128,
    // which is 18 weeks and 2 days, so slot 92. Pass weekdays only, because a Saturday would get
    // the slot of the following Monday.
    const int d = kDaysBefore[month] + day - 2;
    return 5 * (d / 7) + d % 7;
}

// The choice is made for the stock as a whole, not entry by entry. With 15.1 and 41.5 two of three
// volumes have a fraction, so the hundredths stay undivided and even 23.0 becomes 2300. When most
// volumes are whole numbers, 15.0 stays 15.
TEST(ForeignFormats, MetaStockVolumesInHundredsAreDividedByTheMajorityRule) {
    struct Case {
        float volumes[3];
        int32_t expected[3];
    } cases[] = {
        {{15.0f, 23.0f, 41.0f}, {15, 23, 41}},
        {{15.1f, 23.0f, 41.5f}, {1510, 2300, 4150}},
        {{1500.0f, 2300.0f, 4100.0f}, {1500, 2300, 4100}},
        {{3e6f, 1.0f, 2.0f}, {9999999, 1, 2}},  // 2^21 or more: bounded, not dropped
    };
    for (const auto& c : cases) {
        Store store;
        prepare_one_stock(store, kMetaStock, 5);
        std::string f;
        // With five fields an entry is the date and four values, the third being the close and the
        // fourth the volume.
        append_metastock_entry(f, 950103, {10.5f, 9.5f, 10.25f, c.volumes[0]});
        append_metastock_entry(f, 950104, {10.5f, 9.5f, 11.0f, c.volumes[1]});
        append_metastock_entry(f, 950105, {10.5f, 9.5f, 12.75f, c.volumes[2]});
        load_foreign_bytes(store, 1, f);
        const StockRecord& r = store.cache.slot_record(0);
        const int s = slot_1995(1, 3);
        EXPECT_EQ(r.close_cents(s), 1025);
        EXPECT_EQ(r.close_cents(s + 2), 1275);
        // The entries fall on Tuesday to Thursday, so their slots are consecutive.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(r.volume(s + i), c.expected[i]) << c.volumes[0] << " " << i;
        EXPECT_EQ(r.info[0], 1);  // the stock list's file number stays
        EXPECT_EQ(std::string(r.name, 4), "NAME");
    }
}

TEST(ForeignFormats, EntriesOutsideTheRingOrNamingNoDayAreSkipped) {
    Store store;
    prepare_one_stock(store, kMetaStock, 7);
    std::string f;
    append_metastock_entry(f, 0, {0, 0, 0, 0, 0, 0});                  // a header record
    append_metastock_entry(f, 951301, {1, 1, 1, 7, 100, 0});           // month 13
    append_metastock_entry(f, 950132, {1, 1, 1, 7, 100, 0});           // day 32
    append_metastock_entry(f, 951229, {1, 1, 1, 7, 100, 0});           // after current_day
    append_metastock_entry(f, 910105, {1, 1, 1, 7, 100, 0});           // before the ring
    append_metastock_entry(f, 950106, {1, 1, 1, 3e6f, 100, 0});        // close of 2^21 or more
    append_metastock_entry(f, 950109, {1, 2, 0.5f, 8.125f, 1234, 0});  // the fourth value closes
    f += std::string("\x01\x02\x03", 3);                               // a cut entry
    load_foreign_bytes(store, 1, f);
    const StockRecord& r = store.cache.slot_record(0);
    // Scanning the whole ring, not just the expected slot, also catches a bad entry that was
    // stored under some other day.
    int priced = 0;
    for (int s = 0; s < 520; ++s) priced += r.close_cents(s) > 0;
    EXPECT_EQ(priced, 1);
    // 8.125 is 812.5 hundredths and is truncated to 812.
    EXPECT_EQ(r.close_cents(slot_1995(1, 9)), 812);
    EXPECT_EQ(r.volume(slot_1995(1, 9)), 1234);
}

TEST(ForeignFormats, PFormatUsesDayNumbersAndIeeeSingles) {
    Store store;
    prepare_one_stock(store, kFormatP);
    std::string f;
    // An entry is a two-byte day number and six four-byte singles, 26 bytes in all. The fourth
    // single is the close and the fifth the volume.
    auto entry = [&](unsigned day, float close, float volume) {
        append_u16(f, day);
        for (float v : {1.0f, 2.0f, 3.0f, close, volume, 9.0f}) append_ieee(f, v);
    };
    entry(4513, 45.5f, 123400.0f);  // 10 May 1995
    entry(4514, 46.25f, 98700.0f);
    entry(2000, 47.0f, 1.0f);                                 // outside the ring
    // Dropping one byte makes the third entry incomplete. The two whole entries before it must
    // still be loaded.
    load_foreign_bytes(store, 1, f.substr(0, f.size() - 1));  // the last entry is cut
    const StockRecord& r = store.cache.slot_record(0);
    EXPECT_EQ(r.close_cents(slot_1995(5, 10)), 4550);
    EXPECT_EQ(r.volume(slot_1995(5, 10)), 123400);
    EXPECT_EQ(r.close_cents(slot_1995(5, 11)), 4625);
}

TEST(ForeignFormats, Tc2000HeaderNamesTheCompany) {
    Store store;
    prepare_one_stock(store, kTc2000);
    std::string f = "INTERNATIONAL BUSINESS MACHINES";
    // The header is 24 bytes, as long as one entry with its date and five values. Resizing cuts
    // the longer name here and would pad a shorter one with NULs.
    f.resize(24, '\0');
    append_mbf(f, 950110.0f);
    for (float v : {10.0f, 9.0f, 9.75f, 5000.0f, 0.0f}) append_mbf(f, v);
    load_foreign_bytes(store, 1, f);
    const StockRecord& r = store.cache.slot_record(0);
    // The name keeps 19 characters and a closing NUL, although the header holds 24.
    EXPECT_EQ(std::string(r.name, 20), std::string("INTERNATIONAL BUSIN") + '\0');
    EXPECT_EQ(r.close_cents(slot_1995(1, 10)), 975);
    EXPECT_EQ(r.volume(slot_1995(1, 10)), 5000);

    Store short_file;
    prepare_one_stock(short_file, kTc2000);
    // Five bytes are less than a header, so no name may be taken from them and the field stays
    // blank.
    load_foreign_bytes(short_file, 1, "SHORT");
    EXPECT_EQ(short_file.cache.slot_record(0).name[0], ' ');
}

// A scratch directory with a log, a stock list and a data directory.
struct ForeignRun {
    // Declared before the store, so the directory is created first and removed last.
    ScratchDir dir;
    Store store;
    ForeignRun(int16_t format, const std::string& list, const test::CalendarSetting& cal = test::k1995,
               int16_t cache_size = 52) {
        prepare_store(store, format, cache_size, cal);
        dir.write("BASENAME", list);
        // Writing a placeholder creates the data directory even for runs that put no data file in
        // it.
        dir.write("ZQT2O/DATA/.keep", "");
        log_start(store);
    }
    // Reads the file anew at each call, so call it after the load whose messages are wanted.
    std::string log() const { return dir.read("LOG.ZQT"); }
};

TEST(ForeignFormats, WindowLoadFindsFilesByFormatAndLogsTheMissingAndRefused) {
    // The last two symbols would lead out of their directory if used as file names. They are
    // refused but still count as stocks, hence the count of 4 below.
    ForeignRun run(kTc2000, "TITLE\nIBM\nMISSING\nA\\B\n..\n");
    std::string ibm(24, '\0');
    append_mbf(ibm, 950110.0f);
    for (float v : {10.0f, 9.0f, 9.75f, 5000.0f, 0.0f}) append_mbf(ibm, v);
    // In this format the file lies in a subdirectory named after the first letter of the symbol.
    run.dir.write("ZQT2O/DATA/I/IBM.NDX", ibm);
    // A decoy at the place the symbol A\B would reach if its backslash were taken as a separator.
    // Slot 2 must therefore show no close, although a readable file is there.
    run.dir.write("ZQT2O/DATA/A/A/B.NDX", ibm);
    file_service(run.store, FileService::kLoadWindow);
    ASSERT_EQ(run.store.file_status, kFileOk);
    EXPECT_EQ(run.store.cache.stock_count, 4);
    EXPECT_EQ(run.store.cache.slot_record(0).close_cents(slot_1995(1, 10)), 975);
    EXPECT_EQ(run.store.cache.slot_record(2).close_cents(slot_1995(1, 10)), 0);
    const std::string log = run.log();
    EXPECT_NE(log.find("\nOpen failed for file \\ZQT2O\\DATA\\M\\MISSING.NDX"), std::string::npos) << log;
    EXPECT_NE(log.find("\nStock File Name Refused For Symbol : A\\B"), std::string::npos) << log;
    EXPECT_NE(log.find("\nStock File Name Refused For Symbol : .."), std::string::npos) << log;
}

TEST(ForeignFormats, MetaStockOddFieldCountsAndBadFileNumbersAreLogged) {
    std::string list = test::metastock_list_line("SIX FIELDS", "SIX", 6, 1) +
                       test::metastock_list_line("BAD NUMBER", "BAD", 7, 2);
    // Overwrites the four characters before the line end, where the file number stands, with text
    // that is not a number.
    list.replace(list.size() - 5, 4, " ../");
    ForeignRun run(kMetaStock, list);
    // The file has to exist, so that the first stock is turned down for its field count and not
    // for a failed open. Its name and file number from the list must survive.
    run.dir.write("ZQT2O/DATA/F1.DAT", std::string(100, '\x11'));
    file_service(run.store, FileService::kLoadWindow);
    EXPECT_EQ(run.store.cache.slot_record(0).info[0], 1);
    EXPECT_EQ(std::string(run.store.cache.slot_record(0).name, 10), "SIX FIELDS");
    const std::string log = run.log();
    EXPECT_NE(log.find("\nField Count 6 Not Supported For File \\ZQT2O\\DATA\\F1.DAT"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\nStock File Name Refused For Symbol : BAD"), std::string::npos) << log;
}

// ---- the real MetaStock data sets --------------------------------------------

std::filesystem::path fixtures() { return std::filesystem::path(ZQT_TEST_DATA) / "metastock"; }

// Returns void because ASSERT_EQ requires it. A failed assertion leaves only this function, and
// the calling test goes on.
void extract(const ScratchDir& dir, const std::string& archive) {
    const std::string cmd =
        "tar -xJf '" + (fixtures() / archive).string() + "' -C '" + dir.path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST(MetaStockData, TwoYearNoteFutureGivesItsKnownCloses) {
    ForeignRun run(kMetaStock, test::metastock_list_line("2-Year Note C 19", "TU2__19", 7, 1), test::k1990);
    // The directory name ends in a backslash because the file name is appended directly to it.
    run.store.names.set(kDataDir, "\\PD\\");
    std::filesystem::create_directories(run.dir.path() / "PD");
    // The copy keeps its lower-case extension while the program asks for F1.DAT, so this load also
    // relies on the case-insensitive lookup.
    std::filesystem::copy_file(fixtures() / "vendor5" / "F1.dat", run.dir.path() / "PD" / "F1.dat");
    file_service(run.store, FileService::kLoadWindow);
    ASSERT_EQ(run.store.file_status, kFileOk);
    const StockRecord& r = run.store.cache.slot_record(0);
    // 1990 starts on Monday 1 January: 22 June is trading day 124, 25 June 125,
    // 19 September 187.
    EXPECT_EQ(r.close_cents(124), 9585);
    EXPECT_EQ(r.volume(124), 3367);
    EXPECT_EQ(r.close_cents(125), 9577);
    EXPECT_EQ(r.volume(125), 720);
    EXPECT_EQ(r.close_cents(187), 9643);
    EXPECT_EQ(r.volume(187), 663);
    // The count over the whole ring shows entries lost or stored twice under different days, which
    // the three sampled days could miss.
    int priced = 0;
    for (int s = 0; s < 520; ++s) priced += r.close_cents(s) > 0;
    EXPECT_EQ(priced, 62);
    EXPECT_EQ(run.log().find("Open failed"), std::string::npos);
}

TEST(MetaStockData, VendorDirectoryReadsEveryDataFileOfItsMaster) {
    // The list starts empty because it can only be built from MASTER after unpacking. A cache size
    // of 260 exceeds the 255 stocks expected.
    ForeignRun run(kMetaStock, "", test::k1997, 260);
    run.store.names.set(kDataDir, "\\vendor1\\");
    extract(run.dir, "vendor1.tar.xz");
    // The stock list as the converter writes it from MASTER.
    std::string master = run.dir.read("vendor1/MASTER");
    std::string list;
    // Records are 53 bytes long. The first is a header and is skipped, and the condition leaves
    // out an incomplete record at the end. In each record byte 0 is the file number, byte 4 the
    // field count, and the name and symbol start at 7 and 36. The casts to uint8_t keep numbers
    // above 127 from turning negative where char is signed.
    for (size_t at = 53; at + 53 <= master.size(); at += 53)
        list += test::metastock_list_line(master.substr(at + 7, 16), master.substr(at + 36, 7),
                                          uint8_t(master[at + 4]), uint8_t(master[at]));
    run.dir.write("BASENAME", list);
    file_service(run.store, FileService::kLoadWindow);
    ASSERT_EQ(run.store.file_status, kFileOk);
    EXPECT_EQ(run.store.cache.stock_count, 255);
    const StockRecord& djx = run.store.cache.slot_record(0);
    EXPECT_EQ(std::string(djx.symbol, 4), ".DJX");
    // Its four entries, 23 to 26 September 1997, close as the vendor wrote them.
    const int32_t closes[] = {7970, 7907, 7848, 7922};
    // Slot 186 is 37 weeks and one day, which puts trading day 0 on Monday 6 January 1997 and 23
    // September on a Tuesday. The four days are therefore consecutive slots.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(djx.close_cents(186 + d), closes[d]) << d;
    EXPECT_EQ(run.log().find("Open failed"), std::string::npos) << run.log();
}

TEST(MetaStockData, InconsistentDirectoriesAndIntradayRecordsAreSurvived) {
    for (const char* set : {"vendor4", "vendor3", "vendor2"}) {
        // A new run for each set gives it its own log; otherwise a failed open from an earlier set
        // would satisfy the check below.
        ForeignRun run(kMetaStock, "", {13, 259, 259, {7, 2, 1, 6}}, 52);
        run.store.names.set(kDataDir, std::string("\\") + set + "\\");
        extract(run.dir, std::string(set) + ".tar.xz");
        std::string list;
        // Asks for files 1 to 60 whatever the archive contains, and claims seven fields for each.
        // Files that cannot be opened must be logged without making the load as a whole fail.
        for (int n = 1; n <= 60; ++n) list += test::metastock_list_line("N", "S" + std::to_string(n), 7, n);
        run.dir.write("BASENAME", list);
        file_service(run.store, FileService::kLoadWindow);
        // EXPECT instead of ASSERT, so a failure in one set does not keep the remaining sets from
        // running.
        EXPECT_EQ(run.store.file_status, kFileOk) << set;
        EXPECT_NE(run.log().find("\nOpen failed for file"), std::string::npos) << set;
    }
}

}  // namespace
}  // namespace zqt
