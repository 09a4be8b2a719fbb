// The CSV reader of quote files and CSV stock files: headers, fields, dates
// and decimal numbers read from their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_support.h"
#include "store/csv_reader.h"

namespace zqt {
namespace {

// These tests cover the steps that turn CSV text into quotes. csv_next_line walks the text by a
// position the caller keeps, the first line goes to csv_read_header, and the separator and column
// indexes it returns drive csv_split and csv_read_quote for the lines that follow. Dates, closes
// and volumes also have parsers tested alone: closes become whole hundredths and volumes whole
// shares. Most tests are tables of inputs with expected results, and the last one runs the whole
// chain over damaged text.
TEST(CsvReader, TheHeaderNamesTheColumnsAndTheSeparator) {
    struct Case {
        const char* header;
        char separator;
        int symbol, date, close, volume;
    };
    // Indexes count from 0, and -1 marks a column that is absent. Names match in any case, without
    // surrounding blanks, quotes or a leading byte order mark, but must match whole: "Adj Close"
    // is not taken for the close. With no separator in the header, a comma is assumed.
    const Case cases[] = {
        {"Date,Open,High,Low,Close,Volume", ',', -1, 0, 4, 5},
        {"symbol;DATE;close;Adj Close;volume", ';', 0, 1, 2, 4},
        {"\"Ticker\"\t\"Date\"\t\"Close\"", '\t', 0, 1, 2, -1},
        // The first separator decides: the commas inside are part of the names.
        {"Date;Close,Price;Volume", ';', -1, 0, -1, 2},
        {"\xEF\xBB\xBF Date , Close ", ',', -1, 0, 1, -1},
        {"Time Close", ',', -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const CsvColumns columns = csv_read_header(c.header);
        EXPECT_EQ(columns.separator, c.separator) << c.header;
        EXPECT_EQ(columns.symbol, c.symbol) << c.header;
        EXPECT_EQ(columns.date, c.date) << c.header;
        EXPECT_EQ(columns.close, c.close) << c.header;
        EXPECT_EQ(columns.volume, c.volume) << c.header;
    }
}

TEST(CsvReader, FieldsInQuotesAndLineEnds) {
    std::vector<std::string> fields;
    // Blanks before an opening quote are dropped, while the one after the closing quote stays,
    // giving "x ". A doubled quote stands for one quote, and two adjacent separators give an empty
    // field.
    csv_split("IBM,\"12,5\",\"say \"\"hi\"\"\",,  \"x\" ", ',', fields);
    EXPECT_EQ(fields, (std::vector<std::string>{"IBM", "12,5", "say \"hi\"", "", "x "}));
    // The same vector is passed again, so the five earlier fields must be replaced, not added to.
    csv_split("\"open", ',', fields);  // a quote left open runs to the end of the line
    EXPECT_EQ(fields, (std::vector<std::string>{"open"}));

    // CR LF, a lone CR and a lone LF all end one line. The two LFs in a row give an empty line,
    // and "d" counts although no line end follows it.
    const std::string text = "a\r\nb\rc\n\nd";
    std::vector<std::string> lines;
    size_t position = 0;
    std::string_view line;
    while (csv_next_line(text, position, line)) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

TEST(CsvReader, Dates) {
    struct Case {
        const char* text;
        bool valid;
        int year, month, day;
    };
    // A date needs a four-digit year and two-digit month and day, either year first with "-", "/"
    // or no separator, or as month/day/year. Thus "18/12/26" and "2026-1-8" fail, as do month 0,
    // month 13 and day 32.
    const Case cases[] = {
        {"2026-12-18", true, 2026, 12, 18},
        {"20261218", true, 2026, 12, 18},
        {"12/18/2026", true, 2026, 12, 18},
        {"2026/12/18", true, 2026, 12, 18},
        {" 1999-01-31 ", true, 1999, 1, 31},
        {"2026-13-01", false, 0, 0, 0},
        {"2026-00-10", false, 0, 0, 0},
        {"2026-02-32", false, 0, 0, 0},
        {"18/12/26", false, 0, 0, 0},
        {"2026-1-8", false, 0, 0, 0},
        {"2026.12.18", false, 0, 0, 0},
        {"2026-12-1x", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CsvDate date;
        EXPECT_EQ(csv_parse_date(c.text, date), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
    }
}

TEST(CsvReader, ClosesRoundToTheNearestHundredthFromTheirText) {
    struct Case {
        const char* text;
        bool valid;
        int64_t hundredths;
    };
    // Digits are taken from the text, so 2.675 gives 268 where its double would round down. One
    // side of the point may be empty, but not both. Nine whole digits are accepted and ten
    // refused; 999999999.999 carries up to 100000000000. Signs, exponents and commas are refused.
    const Case cases[] = {
        {"2.675", true, 268},  // the nearest double is below 2.675
        {"2.665", true, 267},  {"2.6749999", true, 267}, {"12", true, 1200},
        {"12.5", true, 1250},  {".5", true, 50},         {"7.", true, 700},
        {"0.004", true, 0},    {"0.005", true, 1},       {"999999999.999", true, 100000000000},
        {" 3.10 ", true, 310}, {"1234567890", false, 0}, {"-1.00", false, 0},
        {"+1", false, 0},      {"1e3", false, 0},        {"1,5", false, 0},
        {".", false, 0},       {"", false, 0},           {"12 5", false, 0},
    };
    for (const Case& c : cases) {
        int64_t value = -1;
        EXPECT_EQ(csv_parse_hundredths(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.hundredths) << c.text;
        }
    }
}

TEST(CsvReader, VolumesDropTheirFraction) {
    struct Case {
        const char* text;
        bool valid;
        int64_t shares;
    };
    // The fraction is cut, not rounded: ".9" gives 0. Leading zeros do not count towards the size,
    // while a larger volume is capped at 999999999999 and still counts as valid.
    const Case cases[] = {
        {"1500.7", true, 1500},
        {"88000", true, 88000},
        {"0", true, 0},
        {".9", true, 0},
        {"0000000000000000012", true, 12},
        {"12345678901234", true, 999999999999},
        {"1,500", false, 0},
        {"-5", false, 0},
        {"n/a", false, 0},
    };
    for (const Case& c : cases) {
        int64_t value = -1;
        EXPECT_EQ(csv_parse_shares(c.text, value), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(value, c.shares) << c.text;
        }
    }
}

TEST(CsvReader, QuoteLinesThroughTheirColumns) {
    const CsvColumns columns = csv_read_header("Symbol,Date,Close,Volume");
    struct Case {
        const char* line;
        CsvRowError error;
        const char* symbol;
        int64_t close, shares;
        bool date_read;
    };
    // A date or close that is missing or empty gives kBlank, and one that does not parse gives
    // kNotNumeric. Volume is optional: missing or empty means 0 shares, but text such as "lots" is
    // an error. The symbol loses its blanks and keeps its case.
    const Case cases[] = {
        {" ibm ,2026-12-18,12.345,1000", CsvRowError::kNone, "ibm", 1235, 1000, true},
        {"IBM,2026-12-18,12", CsvRowError::kNone, "IBM", 1200, 0, true},   // no volume field
        {"IBM,2026-12-18,12,", CsvRowError::kNone, "IBM", 1200, 0, true},  // an empty one
        {"IBM,2026-12-18", CsvRowError::kBlank, "IBM", 0, 0, true},
        {"IBM,,12,1", CsvRowError::kBlank, "IBM", 0, 0, false},
        {"IBM,2026-12-18,x,1", CsvRowError::kNotNumeric, "IBM", 0, 0, true},
        {"IBM,2026-12-99,1,1", CsvRowError::kNotNumeric, "IBM", 0, 0, false},
        {"IBM,2026-12-18,1,lots", CsvRowError::kNotNumeric, "IBM", 100, 0, true},
    };
    std::vector<std::string> fields;
    for (const Case& c : cases) {
        csv_split(c.line, columns.separator, fields);
        CsvQuote quote;
        EXPECT_EQ(csv_read_quote(fields, columns, quote), c.error) << c.line;
        // The symbol and date_read are checked for failed rows too, so a caller can still tell
        // which stock a bad line belongs to and whether its date was read.
        EXPECT_EQ(quote.symbol, c.symbol) << c.line;
        EXPECT_EQ(quote.date_read, c.date_read) << c.line;
        if (c.error == CsvRowError::kNone) {
            EXPECT_EQ(quote.close, c.close) << c.line;
            EXPECT_EQ(quote.shares, c.shares) << c.line;
        }
    }
    // A line counts as blank when its fields hold nothing but blanks or tabs, even though
    // separators are present.
    EXPECT_TRUE(csv_blank_line(" , ,\t", ','));
    EXPECT_FALSE(csv_blank_line(" ,x", ','));
}

TEST(CsvReader, GarbageNeverBreaksTheReader) {
    test::ByteSequence bytes(4242);
    const std::string garbage = bytes.take(50000);
    // The 100000 digits stand in the date column, so an overlong field reaches the row reader
    // through a valid header.
    const std::string long_line = "Date,Close\n" + std::string(100000, '9') + ",1\n";
    for (const std::string& text :
         {garbage, long_line, std::string("Date,Close\n2026-12-18,1"), std::string("\"")}) {
        size_t position = 0;
        std::string_view line;
        bool header = true;
        CsvColumns columns;
        std::vector<std::string> fields;
        int lines = 0;
        while (csv_next_line(text, position, line)) {
            // The loop ends only if csv_next_line moves on through any bytes, including text with
            // no line end.
            ++lines;
            if (header) {
                columns = csv_read_header(line);
                header = false;
                continue;
            }
            csv_split(line, columns.separator, fields);
            CsvQuote quote;
            // The returned error is ignored because any outcome is acceptable for garbage; the row
            // only has to be processed without breaking the reader.
            csv_read_quote(fields, columns, quote);
        }
        EXPECT_GT(lines, 0);
    }
}

}  // namespace
}  // namespace zqt
