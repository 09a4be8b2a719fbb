// The earnings file (file service 14), trailing earnings for a day, and the
// notes file name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "store/earnings.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

using test::ScratchDir;

const char* const kSymbols[] = {"IBM", "GE", "INTC", "WEN", "HWP"};

// A window of five stocks, stock 2 selected, an earnings file name set.
void set_up(Store& store) {
    StockCache& c = store.cache;
    c.cache_size = 13;
    c.stock_count = 5;
    c.symtab_size = 520;
    store.calendar.current_year = 95;
    ASSERT_EQ(allocate_cache(store), CacheAllocation::kFull);
    allocate_symbol_table(store);
    for (int s = 1; s <= 5; ++s) {
        c.symbol_table[s - 1].fill(' ');
        std::memcpy(c.symbol_table[s - 1].data(), kSymbols[s - 1], std::strlen(kSymbols[s - 1]));
        cache_init_slot(store, int16_t(s));
    }
    store.names.set(kEpsFile, "EPS.ZQT");
    store.names.set(kLogFile, "LOG.ZQT");
    store.names.set(kStartList, "START.ZQT");
    ASSERT_EQ(select_stock(store, 2), 2);
}

std::string sep() { return std::string(60, '-') + "\n"; }

std::string symbol_line(const std::string& symbol, const std::string& name) {
    std::string line = symbol;
    line.resize(42, ' ');
    return line + name + "\n";
}

// Columns 1-5 the fiscal date, then the four quarter fields at 8, 15, 22, 29
// and whatever follows from column 34.
std::string year_line(const std::string& date, std::array<const char*, 4> q, const std::string& tail = "") {
    std::string line = date;
    line.resize(7, ' ');
    for (int i = 0; i < 4; ++i) line += std::string(q[i]) + (i < 3 ? "  " : "");
    return line + tail + "\n";
}

std::string zero_line(const std::string& tail) {
    return year_line("", {" 0.00", " 0.00", " 0.00", " 0.00"}, tail);
}

std::string block(const std::string& symbol, const std::string& name, const std::string& years) {
    return sep() + symbol_line(symbol, name) + sep() + years;
}

std::string four_years() {
    return year_line("12/95", {" 0.25", "-0.10", " 1.05", " 9.99"}, "    11.19") +
           year_line("12/94", {" 0.20", " 0.21", " 0.22", " 0.23"}) +
           year_line("12/93", {" 0.10", " 0.11", " 0.12", " 0.13"}) +
           year_line("12/92", {" 0.01", " 0.02", " 0.03", " 0.04"});
}

const std::vector<int16_t> kFourYearWords = {25, -10, 105, 999, 20, 21, 22, 23, 10, 11, 12, 13, 1, 2, 3, 4};

std::vector<int16_t> eps_words(const StockRecord& r) { return std::vector<int16_t>(r.info, r.info + 16); }
const StockRecord& slot_of_stock(Store& store, int s) { return store.cache.slot_record(s - 1); }

TEST(EarningsFile, AppliesABlockToItsStockAndReselectsTheCurrentStock) {
    ScratchDir dir;
    Store store;
    set_up(store);
    dir.write("EPS.ZQT", "REPORT HEADER\n" + block("INTC", "INTEL CORP         XX", four_years()));
    file_service(store, FileService::kEarningsFile);

    const StockRecord& intc = slot_of_stock(store, 3);
    EXPECT_EQ(eps_words(intc), kFourYearWords);
    EXPECT_EQ(intc.info[kFiscalDate], 1295);
    EXPECT_EQ(std::string(intc.name, 20), std::string("INTEL CORP         ") + '\0');
    EXPECT_EQ(store.earnings_window_stamp, 1);
    // The stock current before is current again.
    EXPECT_EQ(store.cache.current_stock, 2);
    EXPECT_EQ(store.cache.loaded_stock, 2);
    EXPECT_EQ(std::string(store.cache.working_record.symbol, 7), "GE     ");
    EXPECT_EQ(eps_words(slot_of_stock(store, 2)), std::vector<int16_t>(16, 0));
}

TEST(EarningsFile, AZeroYearTakesItsTotalSpreadOverTheQuarters) {
    struct Case {
        std::string tail;  // from column 34
        std::array<int16_t, 4> words;
    } cases[] = {
        {"   4.00", {92, 100, 100, 108}},       // point in column 38
        {"  4.00", {92, 100, 100, 108}},        // point in column 37
        {"    12.50", {287, 312, 312, 337}},    // point in column 40
        {"  99.99", {2300, 2499, 2499, 2698}},  // tens and units
        {"    .40", {10, 10, 10, 10}},          // blank tens and units count 0
        {"  -4.00", {0, 0, 0, 0}},              // "-" in the tens column
        {" - 4.00", {0, 0, 0, 0}},              // "-" in the sign column
        {"       4.00", {0, 0, 0, 0}},          // point beyond column 40
        {"", {0, 0, 0, 0}},                     // no total at all
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Store store;
        set_up(store);
        dir.write("EPS.ZQT", block("IBM", "",
                                   year_line("12/95", {" 0.00", "-0.00", " 0.00", " 0.00"}, c.tail) +
                                       zero_line(c.tail) + zero_line("") + zero_line("   8.00")));
        file_service(store, FileService::kEarningsFile);
        const StockRecord& ibm = slot_of_stock(store, 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ibm.info[i], c.words[i]) << "'" << c.tail << "' word " << i;
            EXPECT_EQ(ibm.info[4 + i], c.words[i]) << "'" << c.tail << "' word " << 4 + i;
            EXPECT_EQ(ibm.info[8 + i], 0);
        }
        EXPECT_EQ(ibm.info[12], 184);
    }
}

TEST(EarningsFile, QuarterFieldsWinOverTheTotal) {
    ScratchDir dir;
    Store store;
    set_up(store);
    dir.write("EPS.ZQT", block("IBM", "",
                               year_line("06/95", {" 0.00", " 0.00", " 0.01", " 0.00"}, "   4.00") +
                                   zero_line("") + zero_line("") + zero_line("")));
    file_service(store, FileService::kEarningsFile);
    EXPECT_EQ(slot_of_stock(store, 1).info[kFiscalDate], 695);
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)),
              std::vector<int16_t>({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Each block is read through the separators' state machine, stray separators
// and all: an unknown symbol skips its block, a separator inside a block
// drops what the block changed, and a block that starts without a symbol
// line applies to the stock that is current.
TEST(EarningsFile, BlocksFollowTheSeparators) {
    ScratchDir dir;
    Store store;
    set_up(store);
    const std::string two_years = year_line("12/95", {" 0.25", "-0.10", " 1.05", " 9.99"}) +
                                  year_line("12/94", {" 0.20", " 0.21", " 0.22", " 0.23"});
    const std::string text = sep() + sep() + four_years() +              // no symbol line
                             block("MSFT", "MICROSOFT", four_years()) +  // not in the window
                             block("WEN", "", two_years) +               // cut by the next separator
                             block("HWP", "HEWLETT", four_years());
    dir.write("EPS.ZQT", text);
    file_service(store, FileService::kEarningsFile);

    EXPECT_EQ(eps_words(slot_of_stock(store, 4)), std::vector<int16_t>(16, 0));
    EXPECT_EQ(std::string(slot_of_stock(store, 4).name, 19), std::string(19, ' '));
    EXPECT_EQ(eps_words(slot_of_stock(store, 5)), kFourYearWords);
    EXPECT_EQ(eps_words(slot_of_stock(store, 2)), kFourYearWords);  // GE, current when the file was read
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)), std::vector<int16_t>(16, 0));
    EXPECT_EQ(eps_words(slot_of_stock(store, 3)), std::vector<int16_t>(16, 0));
}

TEST(EarningsFile, NamesAndKeys) {
    ScratchDir dir;
    Store store;
    set_up(store);
    std::memcpy(store.cache.slot_record(0).name, "KEPT NAME          ", 19);
    std::string long_name_line = symbol_line("INTC", "INTEL");
    long_name_line.pop_back();
    long_name_line.resize(319, 'x');
    long_name_line += "---------\n";  // past column 320: cut off, not a separator
    dir.write("EPS.ZQT", block("IBM", "INTL BUSINESS MACH", four_years()) + sep() + long_name_line + sep() +
                             four_years() + sep() + "GE\n" + sep() + four_years() +  // key "GE" + blanks
                             block("WE", "WENDYS", four_years()) +  // "WE" does not match "WEN"
                             block("HWP", "HEWL", four_years().substr(0, four_years().size() - 1)));
    file_service(store, FileService::kEarningsFile);

    EXPECT_EQ(std::string(slot_of_stock(store, 1).name, 19), "KEPT NAME          ");  // a name is kept
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)), kFourYearWords);
    EXPECT_EQ(std::string(slot_of_stock(store, 3).name, 20), std::string("INTELxxxxxxxxxxxxxx") + '\0');
    EXPECT_EQ(eps_words(slot_of_stock(store, 3)), kFourYearWords);
    EXPECT_EQ(eps_words(slot_of_stock(store, 2)), kFourYearWords);
    EXPECT_EQ(std::string(slot_of_stock(store, 2).name, 19),
              std::string(19, ' '));  // the line ends before column 43
    EXPECT_EQ(eps_words(slot_of_stock(store, 4)), std::vector<int16_t>(16, 0));
    // The last year line lacks its line feed: the block is never stored, not
    // even its name.
    EXPECT_EQ(eps_words(slot_of_stock(store, 5)), std::vector<int16_t>(16, 0));
    EXPECT_EQ(std::string(slot_of_stock(store, 5).name, 4), "    ");
}

TEST(EarningsFile, ShortNameLineAndUncheckedDigits) {
    ScratchDir dir;
    Store store;
    set_up(store);
    dir.write("EPS.ZQT", sep() + symbol_line("IBM", "AB") + sep() +
                             year_line("1a/9", {" 1 05", " x.00", "", ""}) + zero_line("") + zero_line("") +
                             zero_line(""));
    file_service(store, FileService::kEarningsFile);
    const StockRecord& ibm = slot_of_stock(store, 1);
    EXPECT_EQ(std::string(ibm.name, 20), std::string("AB") + std::string(17, ' ') + '\0');
    // Every digit is its character minus "0"; columns past the end read blank.
    EXPECT_EQ(ibm.info[kFiscalDate], 1000 + 100 * ('a' - '0') + 10 * 9 + (' ' - '0'));
    EXPECT_EQ(ibm.info[0], 100 * 1 + 10 * 0 + 5);
    EXPECT_EQ(ibm.info[1], 100 * ('x' - '0'));
    EXPECT_EQ(ibm.info[2], 111 * (' ' - '0'));
}

TEST(EarningsFile, ReadOncePerWindowAndAgainAfterTheWindowLoads) {
    ScratchDir dir;
    Store store;
    set_up(store);
    dir.write("EPS.ZQT", block("IBM", "", four_years()));
    file_service(store, FileService::kEarningsFile);
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)), kFourYearWords);

    std::memset(store.cache.slot_record(0).info, 0, 32);
    file_service(store, FileService::kEarningsFile);  // the same window: not read again
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)), std::vector<int16_t>(16, 0));

    clear_earnings_stamp(store);  // what a window load does
    file_service(store, FileService::kEarningsFile);
    EXPECT_EQ(eps_words(slot_of_stock(store, 1)), kFourYearWords);
}

TEST(EarningsFile, AMissingFileIsLoggedOncePerWindow) {
    ScratchDir dir;
    Store store;
    set_up(store);
    log_start(store);
    store.cache.slot_record(0).info[3] = 77;
    file_service(store, FileService::kEarningsFile);
    file_service(store, FileService::kEarningsFile);
    const std::string expected = "\nOpen Failed For EPS File : " + store.names.field(kEpsFile);
    const std::string log = dir.read("LOG.ZQT");
    ASSERT_NE(log.find(expected), std::string::npos) << log;
    EXPECT_EQ(log.find(expected), log.rfind(expected));
    EXPECT_EQ(store.earnings_window_stamp, 1);
    EXPECT_EQ(slot_of_stock(store, 1).info[3], 77);
    EXPECT_EQ(store.cache.current_stock, 2);
}

// Twelve quarters ascending from 10 to 160 cents: word q is 10 (q + 1).
StockRecord ladder_record(int16_t fiscal_date) {
    StockRecord r{};
    for (int q = 0; q < 16; ++q) r.info[q] = int16_t(10 * (q + 1));
    r.info[kFiscalDate] = fiscal_date;
    return r;
}

TEST(EarningsForDay, TrailingFourQuartersBetweenTheQuarterEnds) {
    struct Case {
        int16_t fiscal_date;
        int year, day;
        int16_t eps;
    } cases[] = {
        {1294, 94, 65, 40},   // the base: trading day 65 of 1994, four times word 0
        {1294, 94, 0, 40},    // before the base: the value at the base
        {1294, 93, 200, 40},  // a year before the base year
        {1294, 94, 130, 50},  // on a quarter boundary: the plain trailing sum
        {1294, 94, 100, 61},  // 40 + 35 x (80 - 40) / 65
        {1294, 95, 0, 100},   // 260 - 65: quarter 3, words 3 + 2 + 1 + 0
        {1294, 99, 0, 609},   // bounded to h = 1039: 580 + 64 x 30 / 65
        {1200, 1, 0, 100},    // the year 2001 is 2001, not 1901
        {900, 0, 0, 40},      // September: the base is trading day 0 of the year
        {395, 94, 195, 50},   // March: the base is day 130 of the year before
    };
    for (const auto& c : cases) {
        Store store;
        store.cache.working_record = ladder_record(c.fiscal_date);
        store.cache.current_record = &store.cache.working_record;
        EXPECT_EQ(eps_for_day(store, c.year, c.day), c.eps)
            << c.fiscal_date << " " << c.year << "/" << c.day;
    }
}

TEST(EarningsForDay, InterpolationTruncatesTowardsZeroAndAZeroNextSumIsPlain) {
    Store store;
    StockRecord& r = store.cache.index_record;
    r.info[kFiscalDate] = 1294;
    r.info[0] = 100;
    r.info[1] = 50;
    store.cache.current_record = &r;
    EXPECT_EQ(eps_for_day(store, 94, 66), 397);  // 400 + 1 x (-200) / 65
    r.info[1] = 0;
    EXPECT_EQ(eps_for_day(store, 94, 100), 400);  // B = 0
}

// The lookup step by step as the rules state it.
int16_t literal_eps(const StockRecord& r, int y, int t) {
    const int fiscal = r.info[kFiscalDate];
    int m = fiscal / 100 - 9, y0 = fiscal % 100;
    if (m < 0) m += 12, y0 -= 1;
    const int base_year = y0 < 50 ? 2000 + y0 : 1900 + y0;
    const int s = m * 260 / 12;
    int year = y < 50 ? 2000 + y : 1900 + y;
    if (base_year > year) year = base_year, t = s;
    const int64_t h = std::clamp<int64_t>(int64_t(260) * (year - base_year) - s + t, 0, 1039);
    const int q = int(h / 65), rest = int(h % 65);
    int a = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        const int word = std::clamp(q - i, 0, 15);
        a += r.info[word];
        b += r.info[std::min(word + 1, 15)];
    }
    return b == 0 ? int16_t(a) : int16_t(a + rest * (b - a) / 65);
}

TEST(EarningsForDay, RunsOfDaysMatchTheDayByDayLookupOnRandomRecords) {
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> word(-32768, 32767), small_word(-500, 2000), chance(0, 9);
    const int16_t fiscal_dates[] = {0, 100, 395, 900, 1200, 1294, 1299, 1350, 1249, 912, 9999, -1, -1294};
    Store store;
    StockRecord& r = store.cache.working_record;
    store.cache.current_record = &r;
    std::vector<int16_t> run;
    for (int trial = 0; trial < 400; ++trial) {
        for (int q = 0; q < 16; ++q) {
            const int c = chance(rng);
            r.info[q] = int16_t(c < 2 ? 0 : c < 4 ? word(rng) : small_word(rng));
        }
        r.info[kFiscalDate] = trial % 3 == 0 ? int16_t(word(rng))
                                             : fiscal_dates[std::size_t(trial) % std::size(fiscal_dates)];
        const int y = trial % 5 == 0 ? trial % 100 : 90 + trial % 15 % 100;
        const int first = int(rng() % 900) - 300;
        const int count = 1 + int(rng() % 1200);
        run.assign(std::size_t(count), 0);
        eps_for_days(store, y % 100, first, count, run.data());
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(eps_for_day(store, y % 100, first + k), literal_eps(r, y % 100, first + k))
                << "trial " << trial << " day " << first + k;
            ASSERT_EQ(run[std::size_t(k)], literal_eps(r, y % 100, first + k))
                << "trial " << trial << " k " << k;
        }
    }
}

TEST(NotesFile, NameFromTheSymbol) {
    struct Case {
        const char* dir;
        const char* symbol;  // 7 characters
        const char* name;
    } cases[] = {
        {"\\ZQT2O\\NOTES", "IBM    ", "\\ZQT2O\\NOTES\\IBM.NOT"},
        {"\\ZQT2O\\NOTES\\", "IBM    ", "\\ZQT2O\\NOTES\\IBM.NOT"},
        {"NOTES", "ABCDEFG", "NOTES\\ABCDEF.NOT"},  // a seventh character is lost
        {"NOTES", "BRK A  ", "NOTES\\BRK.NOT"},     // up to the first blank
        {"NOTES", "..     ", ""},                   // not a plain file name: nothing to open
        {"NOTES", "..\\X   ", ""},
        {"NOTES", "A/B    ", ""},
        {"NOTES", "C:X    ", ""},
        {"NOTES", "       ", ""},
    };
    for (const auto& c : cases) {
        Store store;
        store.names.set(kNotesDir, c.dir);
        StockRecord r{};
        std::memcpy(r.symbol, c.symbol, 7);
        EXPECT_EQ(notes_file_name(store, r), c.name) << c.symbol;
    }
}

}  // namespace
}  // namespace zqt
