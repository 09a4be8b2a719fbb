#pragma once
// CSV files of daily quotes as brokers and quote sites download them: a
// header line that names the columns, then one line per quote. Only the
// symbol, date, close and volume columns are read; numbers are read from
// their decimal text by integer arithmetic, so every machine reads the same
// hundredths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zqt {

// The columns a header names (field numbers from 0, -1 when absent) and the
// separator it uses.
struct CsvColumns {
    char separator = ',';
    int symbol = -1;  // "Symbol" or "Ticker"
    int date = -1;
    int close = -1;
    int volume = -1;
};

// The header line: the separator is the first of ",", ";" or a tab that it
// holds; names compare without regard to case or surrounding blanks.
CsvColumns csv_read_header(std::string_view line);

// The next line of text from position: lines end at a line feed, a carriage
// return or both. False at the end of the text.
bool csv_next_line(std::string_view text, size_t& position, std::string_view& line);

// The fields of a line. A field in double quotes may hold the separator, and
// "" stands for one quote inside it.
void csv_split(std::string_view line, char separator, std::vector<std::string>& fields);

// A date as YYYY-MM-DD, YYYYMMDD, MM/DD/YYYY or YYYY/MM/DD, with a month 1 to 12
// and a day 1 to 31.
struct CsvDate {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
};
bool csv_parse_date(std::string_view text, CsvDate& date);

// A decimal number without sign ("12", "12.5", ".5") in hundredths, a half
// rounded away from zero as the text reads ("2.675" is 268). False when the
// text is no such number or the whole part has more than 9 digits.
bool csv_parse_hundredths(std::string_view text, int64_t& hundredths);

// A count of shares: a decimal number without sign, its fraction dropped; a
// whole part of more than 12 digits reads as 999999999999.
bool csv_parse_shares(std::string_view text, int64_t& shares);

// One quote line read through the header's columns.
struct CsvQuote {
    std::string symbol;  // the field as it stands, blanks around it dropped; empty without the column
    CsvDate date;
    bool date_read = false;  // the date read, whatever else failed
    int64_t close = 0;       // hundredths
    int64_t shares = 0;      // 0 without a volume column or with an empty volume field
};

enum class CsvRowError : int16_t {
    kNone = 0,
    kBlank = 1,       // the line lacks the date or the close (field or column)
    kNotNumeric = 2,  // a date, close or volume that does not read
};

// Fields already split by csv_split.
CsvRowError csv_read_quote(const std::vector<std::string>& fields, const CsvColumns& columns,
                           CsvQuote& quote);

// A line that holds nothing but blanks and separators names no quote.
bool csv_blank_line(std::string_view line, char separator);

}  // namespace zqt
