// Reading capture logs of the information services: the lines that carry
// quotes, the columns of their fields and what is collected into the update
// table. Calendar of every test: current year 95, latest day 249 (Friday
// 15 December 1995), trading years 93..96 starting on January 4, 3, 2 and 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "maintenance/update/capture_log.h"
#include "store/file_service.h"
#include "store/stock_cache.h"

namespace zqt {
namespace {

// A capture line built by placing texts at their columns.
struct L {
    std::string s;
    // Places text at a column and returns the builder, so calls chain. A short line is padded with
    // blanks: at(48, "10") on an empty line gives 50 characters, 48 of them blank. Text already
    // there is overwritten, not shifted, so the calls may come in any column order.
    L& at(size_t column, const std::string& text) {
        if (s.size() < column + text.size()) s.resize(column + text.size(), ' ');
        s.replace(column, text.size(), text);
        return *this;
    }
};

std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

// The start days belong to 93, 94, 95 and 96 in that order. A slot is whole weeks times 5 plus the
// weekday offset: 15 December 1995 is day 349, 349 - 2 = 347, which is 49 weeks and 4 days, so 49
// * 5 + 4 = 249. In the other half of the ring the same date is 249 + 260 = 509, which is why
// latest_slot is a parameter while current_day stays 249.
void set_calendar(Store& store, int16_t latest_slot) {
    Calendar& cal = store.calendar;
    cal.current_year = 95;
    cal.current_day = 249;
    cal.latest_slot = latest_slot;
    const int16_t starts[4] = {4, 3, 2, 1};
    std::memcpy(cal.year_start_day, starts, sizeof starts);
}

// The automated update screen as the parser sees it: it records what is shown
// and does the table's part of the end-of-stock step.
struct Screen : CaptureEvents {
    UpdateTable* table = nullptr;
    UpdateCounters* counters = nullptr;
    std::vector<std::string> messages;
    std::vector<std::string> counter_texts;
    // This and the three lists below grow together: the same index in all four describes one
    // finished stock.
    std::vector<int16_t> ended;
    std::vector<std::map<int, UpdateEntry>> ended_days;
    std::vector<int16_t> ended_day_counts;
    std::vector<int16_t> ended_error_counts;

    void show_message(std::string_view text) override { messages.emplace_back(text); }
    void draw_counter(CounterField, std::string_view text) override { counter_texts.emplace_back(text); }
    // In the historical layouts the stocks take turns in one table, so the days must be copied
    // before it is cleared. Without the clearing and the zeroed counters the next stock would
    // inherit this one's days and errors. A price of -1 marks an entry without a quote.
    void end_of_stock(int16_t stock) override {
        ended.push_back(stock);
        std::map<int, UpdateEntry> days;
        for (int s = 0; s < kRingDays; ++s)
            if (table->entry[size_t(s)].price != -1) days[s] = table->entry[size_t(s)];
        ended_days.push_back(days);
        ended_day_counts.push_back(counters->stock_days);
        ended_error_counts.push_back(counters->stock_errors);
        table->clear();
        counters->stock_days = 0;
        counters->stock_errors = 0;
    }
    // The messages of the parser itself, without the echoed capture lines.
    std::vector<std::string> reports() const {
        std::vector<std::string> out;
        for (const std::string& m : messages)
            if (m.rfind(">>> ", 0) == 0 || m.rfind("*** ", 0) == 0) out.push_back(m);
        return out;
    }
};

struct LoadedList {};

class CaptureRun {
public:
    // Builds a stock list in memory, without files. Size and count are set before the allocations,
    // and the symbols are in the table before the slots are initialised. Stock numbers start at 1
    // while the symbol table starts at 0, so the first symbol given is stock 1.
    CaptureRun(int16_t layout, const std::vector<std::string>& symbols) {
        StockCache& c = store.cache;
        c.cache_size = 52;
        c.stock_count = int16_t(symbols.size());
        EXPECT_EQ(allocate_cache(store), CacheAllocation::kFull);
        allocate_symbol_table(store);
        for (size_t s = 0; s < symbols.size(); ++s) {
            c.symbol_table[s].fill(' ');
            std::memcpy(c.symbol_table[s].data(), symbols[s].data(), symbols[s].size());
        }
        c.cache_first_stock = 1;
        for (size_t s = 1; s <= symbols.size(); ++s) cache_init_slot(store, int16_t(s));
        prepare(layout);
    }
    // A run over the stock list already loaded into the store.
    CaptureRun(int16_t layout, LoadedList) { prepare(layout); }

    // Handles the whole log in one call because prepare() switches timed updates off. With them
    // on, this would return after one line, so the test of timed updates makes the calls itself.
    CaptureStatus run(const std::string& capture_log) {
        capture_begin_run(state);
        table.clear();
        capture_begin_pass(state, counters, capture_log);
        return capture_process(store, state, table, counters, screen);
    }
    // Needs quote_format to be set already. A historical update covers the whole ring, starting on
    // the slot just after the latest one: 249 gives 250 round to 249, and the last slot of the
    // ring wraps to 0. A daily update starts and ends on the same slot.
    void set_latest_slot(int16_t slot) {
        set_calendar(store, slot);
        store.update.update_start_slot =
            is_historical_layout(store.update.quote_format) ? int16_t((slot + 1) % kRingDays) : slot;
        store.update.update_end_slot = slot;
    }
    // The daily entry of the stock with this slot number.
    UpdateEntry daily(int slot) const { return table.entry[size_t(slot)]; }
    // Takes a stock number from 1, while the cache slots count from 0. All 20 bytes are returned,
    // the closing zero included, so the result compares with blank_name().
    std::string name_of(int slot) { return std::string(store.cache.slot_record(slot - 1).name, 20); }
    // In historical layouts the table is indexed by day slot, not by stock number as daily() reads
    // it. The result holds the days of the stock still being collected; finished stocks are in
    // screen.ended_days.
    std::map<int, UpdateEntry> days() const {
        std::map<int, UpdateEntry> out;
        for (int s = 0; s < kRingDays; ++s)
            if (table.entry[size_t(s)].price != -1) out[s] = table.entry[size_t(s)];
        return out;
    }

    Store store;
    UpdateTable table;
    UpdateCounters counters;
    CaptureState state;
    Screen screen;

private:
    // The layout goes in before set_latest_slot(), which reads it. The screen gets pointers to
    // this object's own table and counters, so a copied CaptureRun would still write to the
    // original.
    void prepare(int16_t layout) {
        store.log_enabled = 0;
        store.settings.timed_update = 0;
        store.update.quote_format = layout;
        set_latest_slot(249);
        screen.table = &table;
        screen.counters = &counters;
    }
};

bool same(const UpdateEntry& e, int32_t volume, int32_t price) {
    return e.volume == volume && e.price == price;
}
// A macro, so that a failure is reported at the line of the test with both values. It evaluates e
// three times, so e should have no side effects. Volume comes first, then the price in cents.
#define EXPECT_ENTRY(e, v, p) \
    EXPECT_TRUE(same((e), (v), (p))) << "volume " << (e).volume << " price " << (e).price

std::string blank_name(const std::string& text) {
    std::string name = text;
    name.resize(19, ' ');
    return name + '\0';
}

// ---- the line reader ----

TEST(CaptureLine, DropsControlCharactersAndSplitsLongLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A line is cut at 90 kept characters: 95 letters give 90 and 5. With exactly 90 the cut comes
    // before the line feed is reached, so the line feed then ends an empty line of its own. For a
    // last line without a line end, the number of characters consumed counts, not the number kept.
    const Case cases[] = {
        {"IBM 12\r\nGM\n", {"IBM 12", "GM"}},
        {"A\tB{|}~\x7f\x80\xff"
         "C\n",
         {"ABC"}},
        {"\n\n", {"", ""}},
        {std::string(95, 'x') + "\n", {std::string(90, 'x'), "xxxxx"}},
        {std::string(90, 'x') + "\n", {std::string(90, 'x'), ""}},
        {"last", {"last"}},        // no line end: still a line
        {"ok\nz", {"ok"}},         // one character before the end is not
        {"ok\n\r\r", {"ok", ""}},  // two consumed characters are, though none is kept
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        size_t position = 0;
        std::string line;
        while (capture_read_line(c.text, position, line)) got.push_back(line);
        EXPECT_EQ(got, c.lines) << c.text;
        EXPECT_EQ(position, c.text.size());
    }
}

// ---- dates ----

TEST(CaptureDate, FindsTheFirstDateOfTheRing) {
    struct Case {
        int16_t layout;
        int16_t latest_slot;
        std::string line;
        bool found;
        bool after_latest;
        int slot;
        int column;
    };
    // The column of a slash date is that of its first slash, of a YYMMDD date that of its first
    // digit. With latest slot 249, 95 holds slots 0 to 249, late 93 holds 250 to 259 and 94 starts
    // at 260: 1 June 1994 is day 152, 152 - 3 = 149, 21 weeks and 2 days, 107 + 260 = 367. 5
    // January 1993 would be slot 1, which 95 has taken over. With latest slot 509 the halves
    // change places. A date that fails is passed over and the search goes on to its right.
    const Case cases[] = {
        {kDowJonesDaily, 249, "IBM   12/15/95 ", true, false, 249, 8},
        {kDowJonesDaily, 249, "951215 IBM", true, false, 249, 0},
        {kDowJonesDaily, 249, "   951214", true, false, 248, 3},
        {kDowJonesDaily, 249, "12/14/95", true, false, 248, 2},
        {kDowJonesDaily, 249, "12/18/95", false, false, -1, -1},  // after the latest day
        {kGenieDaily, 249, "12/18/95", true, true, -1, 2},
        {kGenieDaily, 249, "IBM 12/15 101", true, false, 249, 6},
        {kCompuServeDaily, 249, "12/15", true, false, 249, 2},
        {kDowJonesDaily, 249, "12/15", false, false, -1, -1},  // no MM/DD in this layout
        {kGenieDaily, 249, "951215", false, false, -1, -1},    // nor YYMMDD in this one
        {kCompuServeHistorical, 249, "06/01/94", true, false, 367, 2},
        {kCompuServeHistorical, 249, " 6/01/94", true, false, 367, 2},
        {kCompuServeHistorical, 249, "12/29/93", true, false, 257, 2},
        {kCompuServeHistorical, 249, "01/05/93", false, false, -1, -1},  // has left the ring
        {kCompuServeHistorical, 249, "01/02/95", true, false, 0, 2},
        {kCompuServeHistorical, 249, "01/01/95", false, false, -1, -1},  // Sunday after 94's last Friday
        {kCompuServeHistorical, 249, "01/01/96", false, false, -1, -1},
        {kCompuServeHistorical, 249, "12/15/91", false, false, -1, -1},
        {kCompuServeHistorical, 249, "13/01/95", false, false, -1, -1},
        {kCompuServeHistorical, 249, "12/32/95", false, false, -1, -1},
        {kCompuServeHistorical, 249, "1a/01/95", false, false, -1, -1},
        {kCompuServeHistorical, 249, "12/15/95x", false, false, -1, -1},
        {kCommonHistorical, 249, "99/99/99 01/05/93 12/13/95", true, false, 247, 20},
        {kCommonHistorical, 249, "941301 940601", true, false, 367, 7},
        {kDowJonesDaily, 249, "12/18/95 12/15/95", true, false, 249, 11},
        {kDowJonesDaily, 509, "12/15/95", true, false, 509, 2},
        {kCommonHistorical, 509, "06/01/94", true, false, 107, 2},
        {kCommonHistorical, 509, "12/29/93", true, false, 517, 2},
    };
    for (const Case& c : cases) {
        Store store;
        set_calendar(store, c.latest_slot);
        store.update.quote_format = c.layout;
        const CaptureDate date = capture_find_date(store, c.line);
        EXPECT_EQ(date.found, c.found) << c.line;
        EXPECT_EQ(date.after_latest, c.after_latest) << c.line;
        EXPECT_EQ(date.slot, c.slot) << c.line;
        EXPECT_EQ(date.column, c.column) << c.line;
    }
}

TEST(CaptureDate, ThePreviousYearAcrossTheCentury) {
    Store store;
    set_calendar(store, 249);
    // Year 0 makes 99 the previous year, so the year step must wrap round the century. 60 - 3 = 57
    // is 8 weeks and 1 day, slot 41, plus 260 for the other half: 301.
    store.calendar.current_year = 0;
    store.update.quote_format = kCompuServeHistorical;
    // 1999 is not a leap year: 1 March 1999 is day 60 of the year, day 0 is January 3.
    const CaptureDate date = capture_find_date(store, "03/01/99");
    EXPECT_TRUE(date.found);
    EXPECT_EQ(date.slot, (60 - 3) / 7 * 5 + (60 - 3) % 7 + 260);
}

// ---- fields ----

TEST(CaptureFields, PricesInDollarsCentsAndFractions) {
    struct Case {
        std::string field;
        int32_t price;
        int16_t error;
    };
    // Values are cents, cut off rather than rounded: 3/8 is 37.5 and gives 37, 1/32 is 3.125 and
    // gives 3. A third decimal is dropped, and two blanks end the number, so the 7/8 after them is
    // lost. Error 1 is a blank field, 2 a character that does not fit, 3 a price above 9999.99;
    // all three come with value 0.
    const Case cases[] = {
        {"12", 1200, 0},      {"12.5", 1250, 0},    {"12.50", 1250, 0},  {"12 1/2", 1250, 0},
        {"12 4/8", 1250, 0},  {"3/8", 37, 0},       {"12 3/8", 1237, 0}, {"13/16", 81, 0},
        {"12 1/32", 1203, 0}, {"12.", 1200, 0},     {".5", 50, 0},       {"9999.99", 999999, 0},
        {"12.505", 1250, 0},  {"12  7/8", 1200, 0}, {"0", 0, 0},         {"", 0, 1},
        {"10000", 0, 3},      {"12x", 0, 2},        {"12.x", 0, 2},      {"12.5x", 0, 2},
        {"12 x", 0, 2},       {"12 1", 0, 2},       {"12 1/x", 0, 2},    {"12 1/3x", 0, 2},
        {"1 1/0", 0, 2},      {"N/A", 0, 2},        {"H", 0, 2},
    };
    for (const Case& c : cases) {
        const std::string line = L().at(0, "IBM").at(48, c.field).s;
        const FieldValue v = capture_read_price(line, 48, kDowJonesDaily);
        EXPECT_EQ(v.value, c.price) << '"' << c.field << '"';
        EXPECT_EQ(v.error, c.error) << '"' << c.field << '"';
    }
    // The field may start up to ten columns after its column.
    EXPECT_EQ(capture_read_price(L().at(58, "7").s, 48, kDowJonesDaily).value, 700);
    EXPECT_EQ(capture_read_price(L().at(59, "7").s, 48, kDowJonesDaily).error, 1);
    // H marks a held day in the CompuServe historical layout; the table above has the same letter
    // as error 2 in the Dow Jones daily layout.
    const FieldValue held = capture_read_price(L().at(50, "H").s, 48, kCompuServeHistorical);
    EXPECT_TRUE(held.held);
    EXPECT_EQ(held.error, 0);
}

TEST(CaptureFields, Volumes) {
    struct Case {
        std::string field;
        int32_t volume;
        int16_t error;
    };
    // Commas are skipped and a blank ends the number. A slash turns the whole field into 0, and
    // 12345678 is capped at 9999999. Unlike a price, a field in error gives -1, which sets it
    // apart from a true volume of 0.
    const Case cases[] = {
        {"1,234,500", 1234500, 0}, {"500 12", 500, 0}, {"/", 0, 0}, {"12/5", 0, 0},
        {"12345678", 9999999, 0},  {",7", 7, 0},       {"", -1, 1}, {"n/a", -1, 2},
        {"1,0x", -1, 2},
    };
    for (const Case& c : cases) {
        const std::string line = L().at(0, "IBM").at(61, c.field).s;
        const FieldValue v = capture_read_volume(line, 58);
        EXPECT_EQ(v.value, c.volume) << '"' << c.field << '"';
        EXPECT_EQ(v.error, c.error) << '"' << c.field << '"';
    }
}

// ---- the layouts ----

TEST(CaptureDowJonesDaily, QuoteLinesFallbackColumnsAndErrors) {
    // Stock numbers follow this list, from IBM = 1 to F = 10, and are the numbers passed to
    // daily() below.
    CaptureRun run(kDowJonesDaily, {"IBM", "GM", "XON", "T", "KO", "AAPL", "MRK", "DOW", "PG", "F"});
    const std::string log =
        lines({
            "DOW JONES NEWS RETRIEVAL",  // DOW is a stock, its price field garbage: never reported
            "Enter Query:", L().at(0, "IBM").at(48, "101.25").at(58, "1,234,500").s,
            L().at(0, "GM").at(18, "45 1/4").at(60, "3000").s,  // volume right-aligned past column 58
            L().at(0, "XON").at(8, "52.5").s,
            L().at(3, "F").at(48, "10").at(58, "5").s,  // symbol starts in column 3
            L().at(1, "T").at(48, "20").at(58, "6").s,
            L().at(0, "AAPL").at(30, "12/14/95").at(48, "40").at(58, "100").s,  // before the latest day
            L().at(0, "KO").at(30, "12/15/95").at(48, "40").at(58, "100").s,
            L().at(0, "ZZZ").at(48, "1").at(58, "1").s, L().at(0, "MRK").at(48, "10000").at(58, "1").s,
            L().at(0, "ibm").at(48, "99").at(58, "1").s,           // a stock keeps its first quote
            L().at(0, "GM").at(48, "46").at(58, "n/a").s,          // ... unless the volume is bad
            "\t\x80" + L().at(0, "F").at(48, "12").at(58, "7").s,  // dropped characters take no column
        }) +
        std::string(90, '-') + L().at(0, "PG").at(48, "70").at(58, "500").s;  // no line end

    EXPECT_EQ(run.run(log), CaptureStatus::kEndOfFile);
    EXPECT_ENTRY(run.daily(1), 1234500, 10125);
    // GM was stored first with 3000 at 45.25. The later line, whose volume n/a cannot be read,
    // replaces that entry with its price alone, 46.00 and volume 0, and counts as an error.
    EXPECT_ENTRY(run.daily(2), 0, 4600);
    EXPECT_ENTRY(run.daily(3), 0, 5250);
    EXPECT_ENTRY(run.daily(4), 6, 2000);
    EXPECT_ENTRY(run.daily(5), 100, 4000);
    EXPECT_ENTRY(run.daily(6), -1, -1);
    EXPECT_ENTRY(run.daily(7), -1, -1);
    EXPECT_ENTRY(run.daily(8), -1, -1);
    EXPECT_ENTRY(run.daily(9), 500, 7000);
    EXPECT_ENTRY(run.daily(10), 7, 1200);
    // 14 lines end in CR LF. The last piece has no line end but gives two lines: the 90 dashes are
    // cut off as one and the PG quote follows as the next, which puts PG at column 0.
    EXPECT_EQ(run.counters.lines_read, 16);
    // IBM, GM, XON, T, KO, F and PG; GM counts once although it was stored twice. The two errors
    // are MRK's price of 10000 and GM's volume.
    EXPECT_EQ(run.counters.stocks_updated, 7);
    EXPECT_EQ(run.counters.total_errors, 2);
    EXPECT_EQ(run.counters.stock_errors, 2);

    const std::vector<std::string> expected = {
        ">>> CLOSE=101.25 VOLUME=1234500 SYMBOL=IBM     ",
        ">>> CLOSE=45.25 VOLUME=3000 SYMBOL=GM      ",
        ">>> CLOSE=52.50 VOLUME=0 SYMBOL=XON     ",
        ">>> CLOSE=20.00 VOLUME=6 SYMBOL=T       ",
        ">>> CLOSE=40.00 VOLUME=100 SYMBOL=KO      ",
        "*** Error 3 In Preceding Record ",
        ">>> Price > 9999.99 ",
        "*** Error 2 In Preceding Record ",
        ">>> Non-Numeric Character In Input Field Value ",
        ">>> CLOSE=12.00 VOLUME=7 SYMBOL=F       ",
        ">>> CLOSE=70.00 VOLUME=500 SYMBOL=PG      ",
    };
    EXPECT_EQ(run.screen.reports(), expected);
    ASSERT_GE(run.screen.counter_texts.size(), 4u);
    const std::vector<std::string> first_counters(run.screen.counter_texts.begin(),
                                                  run.screen.counter_texts.begin() + 4);
    EXPECT_EQ(first_counters,
              (std::vector<std::string>{"Stocks Updated   = 1   ", "Stocks Processed = 10  ",
                                        "Total Stocks     = 10   ", "Total Errors     = 0   "}));
    EXPECT_NE(std::find(run.screen.counter_texts.begin(), run.screen.counter_texts.end(),
                        "Total Errors     = 2"),
              run.screen.counter_texts.end());
    // Every line is shown as read.
    EXPECT_EQ(run.screen.messages.front(), "DOW JONES NEWS RETRIEVAL");
}

TEST(CaptureDowJonesDaily, TheLatestDayInEitherHalfOfTheRing) {
    for (const int16_t latest : {int16_t(249), int16_t(509)}) {
        CaptureRun run(kDowJonesDaily, {"IBM", "GM"});
        run.set_latest_slot(latest);
        run.run(lines({
            L().at(0, "IBM").at(30, "12/15/95").at(48, "10").at(58, "1").s,
            L().at(0, "GM").at(30, "12/14/95").at(48, "20").at(58, "2").s,
        }));
        EXPECT_ENTRY(run.daily(1), 1, 1000);
        EXPECT_ENTRY(run.daily(2), -1, -1);
    }
}

TEST(CaptureGenieDaily, RemembersAStockDatedAfterTheLatestDay) {
    CaptureRun run(kGenieDaily, {"IBM", "GM", "XON", "KO", "AAPL", "T"});
    // The price stands at column 61 with the volume at 70, or at column 43 as for XON. The third
    // line has a valid date and price but no stock to belong to, since the memory of IBM was spent
    // on the second.
    run.run(lines({
        L().at(0, "IBM").at(20, "12/18").at(61, "99").at(70, "1").s,  // after the latest day
        L().at(20, "12/15").at(61, "101 1/2").at(70, "5000").s,       // no symbol: IBM's price
        L().at(20, "12/15").at(61, "55").at(70, "1").s,               // IBM was used once
        L().at(0, "GM").at(20, "12/14").at(61, "50").at(70, "1").s,
        L().at(0, "XON").at(20, "12/15").at(43, "33.75").at(72, "200").s,
        L().at(0, "KO").at(20, "12/15").at(45, "NOT TRADED").at(61, "40").at(70, "9").s,
        L().at(0, "AAPL APPLE COMPUTR").at(20, "12/15").at(61, "0").at(70, "999").s,
        L().at(0, "T").at(61, "20").at(70, "1").s,  // no date
        L().at(0, "GM").at(20, "12/15").at(61, "ab").at(70, "1").s,
    }));
    EXPECT_ENTRY(run.daily(1), 5000, 10150);
    EXPECT_ENTRY(run.daily(2), -1, -1);
    EXPECT_ENTRY(run.daily(3), 200, 3375);
    // These zeros are real entries, not the -1 of an untouched stock: NOT TRADED stores 0 and
    // ignores the 40, and AAPL's price of 0 drops its volume of 999. Both stocks count among the 4
    // updated.
    EXPECT_ENTRY(run.daily(4), 0, 0);
    EXPECT_ENTRY(run.daily(5), 0, 0);
    EXPECT_ENTRY(run.daily(6), -1, -1);
    EXPECT_EQ(run.counters.stocks_updated, 4);
    EXPECT_EQ(run.counters.total_errors, 1);
    // A stock listed without a name takes it from the quote line.
    EXPECT_EQ(run.name_of(3), blank_name("XON"));
    EXPECT_EQ(run.name_of(5), blank_name("AAPL APPLE COMPUTR"));
    EXPECT_EQ(run.name_of(4), blank_name(""));  // NOT: no volume read, no name taken
}

TEST(CaptureGenieDaily, ARememberedStockIsUsedOnce) {
    CaptureRun run(kGenieDaily, {"IBM"});
    run.run(lines({
        L().at(0, "IBM").at(20, "12/18").at(61, "99").at(70, "1").s,
        L().at(20, "12/19").at(61, "98").at(70, "1").s,   // no symbol, after the latest day: no price
        L().at(20, "12/15").at(61, "101").at(70, "5").s,  // the remembered stock is gone
    }));
    EXPECT_ENTRY(run.daily(1), -1, -1);
    // The second line used up the memory even though its own date was too late to store a price.
    EXPECT_EQ(run.state.remembered_stock, 0);
}

TEST(CaptureCompuServeDaily, QuotesFollowTheirSymbolLine) {
    CaptureRun run(kCompuServeDaily, {"IBM", "GM", "XON", "KO"});
    // An Issue line sets the stock for the lines after it, and an unknown symbol such as ZZZ
    // leaves none, so the quote that follows is not credited to IBM. XON stays in force past its
    // 12/14 quote and the heading, which is why the last line, with no price, is reported as error
    // 1.
    run.run(lines({
        "Issue: IBM",
        L().at(0, "INTL BUS MACHINES").at(25, "12,345").at(40, "12/15").at(54, "101.5").s,
        "Issue: ZZZ",
        L().at(0, "ZZZ CORP").at(25, "5").at(40, "12/15").at(54, "7").s,  // its symbol line found nothing
        "Issue: GM",
        L().at(0, "GENERAL MOTORS").at(25, "800").at(52, ":").at(54, "45 1/4").s,  // undated, ":" at 52
        "Issue: XON",
        L().at(0, "EXXON").at(25, "1").at(40, "12/14").at(54, "50").s,
        "Stock  Price",
        L().at(0, "EXXON").at(25, "1").at(40, "12/15").s,
    }));
    EXPECT_ENTRY(run.daily(1), 12345, 10150);
    EXPECT_ENTRY(run.daily(2), 800, 4525);
    EXPECT_ENTRY(run.daily(3), -1, -1);
    EXPECT_ENTRY(run.daily(4), -1, -1);
    // A CompuServe quote line begins with its date, not a company name.
    EXPECT_EQ(run.name_of(1), blank_name(""));
    const std::vector<std::string> expected = {
        ">>> CLOSE=101.50 VOLUME=12345 SYMBOL=IBM     ",
        ">>> CLOSE=45.25 VOLUME=800 SYMBOL=GM      ",
        "*** Error 1 In Preceding Record ",
        ">>> Input Field Is Blank ",
    };
    EXPECT_EQ(run.screen.reports(), expected);
    EXPECT_NE(run.state.symbol_line_mark, 0);
}

TEST(CaptureProdigyDaily, SecondPriceColumnTakesNoVolume) {
    CaptureRun run(kProdigyDaily, {"IBM", "GM", "STK", "XON"});
    run.run(lines({
        L().at(0, "IBM").at(10, "101").at(65, "700").s,
        L().at(0, "GM").at(31, "45.5").at(65, "900").s,
        L().at(0, "Stk").at(10, "5").at(65, "1").s,  // "St" lines are headings here
        "----------",
        L().at(0, "XON").at(10, "12 3/8").at(65, "1,5x0").s,
    }));
    EXPECT_ENTRY(run.daily(1), 700, 10100);
    EXPECT_ENTRY(run.daily(2), 0, 4550);
    EXPECT_ENTRY(run.daily(3), -1, -1);
    EXPECT_ENTRY(run.daily(4), 0, 1237);  // a bad volume stores the price alone, reported
    // IBM and GM count. XON's price is stored, but its unreadable volume makes it an error instead
    // of an update.
    EXPECT_EQ(run.counters.stocks_updated, 2);
    EXPECT_EQ(run.counters.total_errors, 1);
}

TEST(CaptureDailyLayouts, HeadingsAndPromptsAreIgnored) {
    // Lines that would be quotes of IBM in the Dow Jones layout but for their start.
    const std::string quote = L().at(48, "10").at(58, "1").s;
    const std::vector<std::string> ignored = {"Enter", "Stock", "Symb", "NEWS A", "Pres", "PRODIGY", "Basi",
                                              "One ",  "Quot",  "Tick", "You ",   "*=C",  "//",      "--"};
    for (const std::string& start : ignored) {
        // The starts are listed as stocks too, so a line that got past the heading rule could find
        // its symbol and store a price.
        CaptureRun run(kDowJonesDaily, {"ENTER", "STOCK", "SYMB", "NEWS", "PRES", "PRODIGY", "BASI", "ONE",
                                        "QUOT", "TICK", "YOU", "*=C", "//", "--"});
        std::string line = quote;
        line.replace(0, start.size(), start);
        run.run(line + "\n");
        for (int k = 1; k <= 14; ++k) EXPECT_EQ(run.daily(k).price, -1) << start;
    }
    // "STOCK " headings go on to the quote rules.
    CaptureRun run(kDowJonesDaily, {"STOCK"});
    // The ignored spelling is "Stock". The rule is case-sensitive, so the capitals reach the quote
    // rules and match the stock named STOCK.
    std::string line = quote;
    line.replace(0, 6, "STOCK ");
    run.run(line + "\n");
    EXPECT_ENTRY(run.daily(1), 1, 1000);
}

TEST(CaptureCommonHistorical, CollectsTheDaysOfEachStock) {
    CaptureRun run(kCommonHistorical, {"IBM", "GM", "KO"});
    // A YYMMDD date is accepted when it starts at column 0 or 3 but not at 6, so 11 December is
    // stored from the slash date, with 97 and not 98. The price may stand at 20 or 30. The lines
    // of 951208 and 951207 fail on price and volume, one error each, and store nothing.
    EXPECT_EQ(run.run(lines({
                  "Issue: IBM", L().at(0, "951213").at(30, "101.5").at(41, "1,000").s,
                  L().at(0, "951214").at(20, "102").at(41, "2000").s,
                  L().at(0, "951214").at(30, "1").at(41, "1").s,  // a day keeps its first quote
                  L().at(0, "951215").at(30, "NOT TRADED").s, L().at(3, "951212").at(30, "99").at(41, "5").s,
                  L().at(6, "951211").at(30, "98").at(41, "5").s,  // date column 6
                  L().at(0, "12/11/95").at(30, "97").at(41, "4").s,
                  L().at(0, "951208").at(30, "1x").at(41, "1").s,
                  L().at(0, "951207").at(30, "95").at(41, "abc").s, "Issue: GM",
                  L().at(0, "940601").at(30, "45").at(41, "300").s,
                  "STOCK GM",  // the same stock again
                  "Symbol  Close", L().at(0, "951215").at(30, "46").at(41, "310").s, "Issue: ZZZ",
                  L().at(0, "951214").at(30, "47").at(41, "1").s,  // no symbol line in force
              })),
              CaptureStatus::kEndOfFile);

    // A stock is ended when a different stock is found. Naming GM a second time does not end it,
    // nor does the unknown ZZZ, so GM is still in the table and the state at the end of the log.
    ASSERT_EQ(run.screen.ended, std::vector<int16_t>{1});
    const std::map<int, UpdateEntry>& ibm = run.screen.ended_days[0];
    ASSERT_EQ(ibm.size(), 5u);
    EXPECT_ENTRY(ibm.at(245), 4, 9700);
    EXPECT_ENTRY(ibm.at(246), 5, 9900);
    EXPECT_ENTRY(ibm.at(247), 1000, 10150);
    EXPECT_ENTRY(ibm.at(248), 2000, 10200);
    // NOT TRADED is stored as price 1 with volume 0 here, while the report for the same day shows
    // 0.00.
    EXPECT_ENTRY(ibm.at(249), 0, 1);
    EXPECT_EQ(run.screen.ended_day_counts[0], 5);
    EXPECT_EQ(run.screen.ended_error_counts[0], 2);

    EXPECT_EQ(run.state.collected_stock, 2);
    EXPECT_EQ(std::string(run.state.collected_symbol), "GM     ");
    const std::map<int, UpdateEntry> gm = run.days();
    ASSERT_EQ(gm.size(), 2u);
    EXPECT_ENTRY(gm.at(367), 300, 4500);
    EXPECT_ENTRY(gm.at(249), 310, 4600);
    EXPECT_EQ(run.counters.stock_days, 2);
    EXPECT_EQ(run.counters.total_errors, 2);

    const std::vector<std::string> reports = run.screen.reports();
    // DAY counts from 1, so slot 247 is reported as 248.
    EXPECT_EQ(reports[0], ">>> DAY=248  VOLUME=1000  CLOSE=101.50 ");
    EXPECT_EQ(reports[2], ">>> DAY=250  VOLUME=0  CLOSE=0.00 ");
    EXPECT_EQ(reports.back(), ">>> DAY=250  VOLUME=310  CLOSE=46.00 ");
}

TEST(CaptureCompuServeHistorical, HeldDaysAndSymbolLinesLogged) {
    test::ScratchDir dir;
    CaptureRun run(kCompuServeHistorical, {"IBM", "GM"});
    run.store.names.set(kLogFile, "LOG.ZQT");
    run.store.log_enabled = 1;
    run.run(lines({
        "Issue: IBM",
        L().at(0, "12/13/95").at(9, "1200").at(48, "101 1/4").s,
        L().at(0, "12/14/95").at(9, "100").at(48, "H").s,
        L().at(0, "12/15/95").at(9, "abc").at(48, "99").s,
        L().at(0, "12/12/95").at(9, "5").s,
        "STOCK 7GM",
        L().at(0, "12/14/95").at(9, "10").at(48, "20").s,
    }));
    ASSERT_EQ(run.screen.ended, std::vector<int16_t>{1});
    const std::map<int, UpdateEntry>& ibm = run.screen.ended_days[0];
    ASSERT_EQ(ibm.size(), 2u);
    EXPECT_ENTRY(ibm.at(247), 1200, 10125);
    // A held day is stored as 0 and 0; the 100 in its volume column is ignored. The unreadable
    // volume of 12/15 and the missing price of 12/12 are the two errors counted below.
    EXPECT_ENTRY(ibm.at(248), 0, 0);
    EXPECT_EQ(run.screen.ended_error_counts[0], 2);
    const std::map<int, UpdateEntry> gm = run.days();
    ASSERT_EQ(gm.size(), 1u);
    EXPECT_ENTRY(gm.at(248), 10, 2000);

    // Symbol lines are logged (the 7 blanked, once more when handled again), and
    // every price attempt logs its line.
    const std::string log = dir.read("LOG.ZQT");
    const std::string expected = "\nIssue: IBM\n" + L().at(0, "12/13/95").at(9, "1200").at(48, "101 1/4").s;
    EXPECT_EQ(log.substr(0, expected.size()), expected);
    EXPECT_NE(log.find("\nSTOCK  GM\nSTOCK  GM\n"), std::string::npos);
}

TEST(CaptureHistorical, FindsAStockInAnyWindow) {
    test::ScratchDir dir;
    Store store;
    std::string listing = " Volume in drive C has no label\n Directory of C:\\ZQT2O\\DATA\n\n";
    for (int s = 1; s <= 120; ++s) {
        std::string name = "S" + std::to_string(s);
        name.resize(9, ' ');
        listing += name + "DAT     3456  12-29-95  10:00a\n";
    }
    listing += "      120 File(s)    123456 bytes free\n";
    dir.write("STOCKS.LST", listing);

    // The list comes from a file, so the constructor that takes symbols is not used. File names,
    // cache size, both allocations and the first stock are set before kLoadWindow reads the
    // listing.
    CaptureRun run(kCommonHistorical, LoadedList{});
    Store& s = run.store;
    s.names.set(kStockList, "STOCKS.LST");
    s.names.set(kDataDir, "DATA\\");
    // 52 slots cannot hold 120 stocks, so finding S110 and then S3 requires the window to move
    // forward and back.
    s.cache.cache_size = 52;
    ASSERT_EQ(allocate_cache(s), CacheAllocation::kFull);
    allocate_symbol_table(s);
    s.cache.cache_first_stock = s.cache.work_stock = s.cache.current_stock = 1;
    file_service(s, FileService::kLoadWindow);
    ASSERT_EQ(s.cache.stock_count, 120);

    run.run(lines({
        "Issue: S110",  // a later window
        L().at(0, "951215").at(30, "12").at(41, "3").s,
        "Issue: S3",  // behind the loaded window
        L().at(0, "951214").at(30, "11").at(41, "3").s,
        "Issue: ZZZ",  // in no window: its days are passed over
        L().at(0, "951213").at(30, "99").at(41, "9").s,
        "Issue: S5",  // still found after the unknown symbol
        L().at(0, "951213").at(30, "10").at(41, "3").s,
    }));
    EXPECT_EQ(s.cache.cache_first_stock, 1);
    EXPECT_EQ(run.screen.ended, (std::vector<int16_t>{110, 3}));
    ASSERT_EQ(run.screen.ended_days.size(), 2u);
    ASSERT_EQ(run.screen.ended_days[0].size(), 1u);
    EXPECT_ENTRY(run.screen.ended_days[0].at(249), 3, 1200);
    ASSERT_EQ(run.screen.ended_days[1].size(), 1u);
    EXPECT_ENTRY(run.screen.ended_days[1].at(248), 3, 1100);
    EXPECT_EQ(run.state.collected_stock, 5);
    const std::map<int, UpdateEntry> days = run.days();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_ENTRY(days.at(247), 3, 1000);
}

TEST(CaptureProcess, TimedUpdatesHandleOneLinePerCall) {
    CaptureRun run(kDowJonesDaily, {"IBM", "GM"});
    run.store.settings.timed_update = 1;
    // The steps of CaptureRun::run() are spelled out because one pass must last over three calls
    // of capture_process(); beginning the pass again in between would reset the line count.
    capture_begin_run(run.state);
    run.table.clear();
    capture_begin_pass(run.state, run.counters,
                       lines({L().at(0, "IBM").at(48, "10").at(58, "1").s,
                              L().at(0, "GM").at(48, "20").at(58, "2").s}));
    EXPECT_EQ(capture_process(run.store, run.state, run.table, run.counters, run.screen),
              CaptureStatus::kPaused);
    EXPECT_ENTRY(run.daily(1), 1, 1000);
    EXPECT_ENTRY(run.daily(2), -1, -1);
    EXPECT_EQ(capture_process(run.store, run.state, run.table, run.counters, run.screen),
              CaptureStatus::kPaused);
    EXPECT_ENTRY(run.daily(2), 2, 2000);
    // The call that handles the last line still returns kPaused. The end is noticed by the call
    // after it, which adds nothing to lines_read.
    EXPECT_EQ(capture_process(run.store, run.state, run.table, run.counters, run.screen),
              CaptureStatus::kEndOfFile);
    EXPECT_EQ(run.counters.lines_read, 2);

    // A second pass starts counting again and keeps the run's state.
    run.state.symbol_line_mark = 7;
    capture_begin_pass(run.state, run.counters, "x\n");
    EXPECT_EQ(run.counters.lines_read, 0);
    EXPECT_EQ(run.state.symbol_line_mark, 7);
}

TEST(CaptureProcess, GarbageNeverBreaksTheRun) {
    std::string garbage;
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same 20000 bytes on
    // every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(char(seed >> 16));
    }
    for (const int16_t layout : {kDowJonesDaily, kCommonHistorical, kGenieDaily, kCompuServeDaily,
                                 kCompuServeHistorical, kProdigyDaily}) {
        CaptureRun run(layout, {"IBM", "GM"});
        EXPECT_EQ(run.run(garbage), CaptureStatus::kEndOfFile);
        // Shows that the log was really read: lines come from stray line feeds as well as from the
        // cut at 90 characters. What lands in the table is not checked.
        EXPECT_GT(run.counters.lines_read, 100);
    }
}

}  // namespace
}  // namespace zqt
