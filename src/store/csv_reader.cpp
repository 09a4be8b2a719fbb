/*
 * Reads daily quotes from CSV text held in memory. csv_read_header finds the separator and the
 * column numbers; csv_next_line then cuts off one line at a time, csv_split breaks it into fields,
 * and csv_read_quote picks out and converts the wanted ones. The functions share no state: the
 * caller keeps the position, the columns and the field vector between calls. Lines are views into
 * the caller's text, which must outlive them, while fields are copies with their quotes resolved.
 */
#include "store/csv_reader.h"

#include <cctype>

namespace zqt {

namespace {

// Nine whole digits and two decimals make at most 11 digits, far within int64_t.
constexpr int kMaxPriceDigits = 9;
constexpr int kMaxShareDigits = 12;
constexpr int64_t kMostShares = 999999999999;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the same characters, not a copy.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Only the field is lowered, so name must be given in lower case. The whole field has to match:
// "Adj Close" is not taken for "close".
bool same_name(std::string_view field, std::string_view name) {
    field = trimmed(field);
    if (field.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(field[i])) != name[i]) return false;
    return true;
}

// The value of count digits at text[at], or -1 when one is not a digit.
int digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!is_digit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Whole part and fraction digits of an unsigned decimal number.
struct Decimal {
    std::string_view whole;
    std::string_view fraction;
};

// "12." and ".5" pass, while "." and an empty text fail. A sign, a thousands comma or a second
// point is not a digit and fails too.
bool split_decimal(std::string_view text, Decimal& d) {
    text = trimmed(text);
    const size_t point = text.find('.');
    d.whole = text.substr(0, point);
    d.fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (d.whole.empty() && d.fraction.empty()) return false;
    for (const char c : d.whole)
        if (!is_digit(c)) return false;
    for (const char c : d.fraction)
        if (!is_digit(c)) return false;
    return true;
}

}  // namespace

CsvColumns csv_read_header(std::string_view line) {
    CsvColumns columns;
    // A byte order mark before the first name is no part of it.
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const size_t first = line.find_first_of(",;\t");
    if (first != std::string_view::npos) columns.separator = line[first];
    std::vector<std::string> names;
    csv_split(line, columns.separator, names);
    for (int i = 0; i < int(names.size()); ++i) {
        const std::string& n = names[size_t(i)];
        // The first matching column wins: once "Symbol" is found, a later "Ticker" is passed over.
        if (columns.symbol < 0 && (same_name(n, "symbol") || same_name(n, "ticker"))) columns.symbol = i;
        else if (columns.date < 0 && same_name(n, "date")) columns.date = i;
        else if (columns.close < 0 && same_name(n, "close")) columns.close = i;
        else if (columns.volume < 0 && same_name(n, "volume")) columns.volume = i;
    }
    return columns;
}

bool csv_next_line(std::string_view text, size_t& position, std::string_view& line) {
    if (position >= text.size()) return false;
    const size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        line = text.substr(position);
        position = text.size();
        return true;
    }
    line = text.substr(position, end - position);
    position = end + 1;
    // A carriage return and line feed together end one line; without this step each such pair
    // would yield an extra empty line.
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    return true;
}

void csv_split(std::string_view line, char separator, std::vector<std::string>& fields) {
    fields.clear();
    fields.emplace_back();
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Taken anew for each character, because emplace_back below may move the strings and leave
        // an older reference dangling.
        std::string& field = fields.back();
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == separator) {
            // Reached outside quotes only, so a separator inside them stays part of the field.
            fields.emplace_back();
        } else if (c == '"' && trimmed(field).empty()) {
            // A quote opens a quoted field only when nothing but blanks precedes it, and those
            // blanks are dropped. Elsewhere, as in 5"x, it is an ordinary character.
            field.clear();
            quoted = true;
        } else {
            field += c;
        }
    }
}

bool csv_parse_date(std::string_view text, CsvDate& date) {
    text = trimmed(text);
    // The -1 stays when no layout fits, and digits returns it for a non-digit, so one range test
    // below catches both. On failure date is left unchanged.
    int y = -1, m = -1, d = -1;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    } else if (text.size() == 10 && text[4] == '/' && text[7] == '/') {
        y = digits(text, 0, 4), m = digits(text, 5, 2), d = digits(text, 8, 2);
    } else if (text.size() == 10 && text[2] == '/' && text[5] == '/') {
        // The month comes first: 03/04/2024 is 4 March.
        m = digits(text, 0, 2), d = digits(text, 3, 2), y = digits(text, 6, 4);
    } else if (text.size() == 8) {
        y = digits(text, 0, 4), m = digits(text, 4, 2), d = digits(text, 6, 2);
    }
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    date = CsvDate{y, m, d};
    return true;
}

bool csv_parse_hundredths(std::string_view text, int64_t& hundredths) {
    Decimal d;
    if (!split_decimal(text, d) || d.whole.size() > size_t(kMaxPriceDigits)) return false;
    int64_t value = 0;
    for (const char c : d.whole) value = value * 10 + (c - '0');
    // Missing decimals count as 0, so "12.5" gives 1250. For "2.675" value runs 2, 26, 267, and
    // the third decimal then lifts it to 268.
    for (size_t i = 0; i < 2; ++i) value = value * 10 + (i < d.fraction.size() ? d.fraction[i] - '0' : 0);
    // The third decimal alone decides: 5 and above is at least half a hundredth.
    if (d.fraction.size() > 2 && d.fraction[2] >= '5') ++value;
    hundredths = value;
    return true;
}

bool csv_parse_shares(std::string_view text, int64_t& shares) {
    Decimal d;
    if (!split_decimal(text, d)) return false;
    size_t first = 0;
    while (first < d.whole.size() && d.whole[first] == '0') ++first;
    // Leading zeros are skipped first so that they do not count towards the 12 digits. A longer
    // number is capped and still succeeds.
    if (d.whole.size() - first > size_t(kMaxShareDigits)) {
        shares = kMostShares;
        return true;
    }
    int64_t value = 0;
    for (size_t i = first; i < d.whole.size(); ++i) value = value * 10 + (d.whole[i] - '0');
    shares = value;
    return true;
}

CsvRowError csv_read_quote(const std::vector<std::string>& fields, const CsvColumns& columns,
                           CsvQuote& quote) {
    auto field = [&](int column) -> const std::string* {
        // A column the header lacks and a line too short to reach it both give null, and so are
        // handled alike.
        return column >= 0 && column < int(fields.size()) ? &fields[size_t(column)] : nullptr;
    };
    // Clears what an earlier line left in quote. Symbol and date are filled in before any later
    // check can fail, so a caller can still tell which quote was refused.
    quote = CsvQuote{};
    if (const std::string* s = field(columns.symbol)) quote.symbol = std::string(trimmed(*s));
    const std::string* date = field(columns.date);
    if (!date || trimmed(*date).empty()) return CsvRowError::kBlank;
    quote.date_read = csv_parse_date(*date, quote.date);
    const std::string* close = field(columns.close);
    if (!close || trimmed(*close).empty()) return CsvRowError::kBlank;
    // An unreadable date is reported only here, after the close was found present, so a line with
    // a bad date and no close counts as kBlank.
    if (!quote.date_read || !csv_parse_hundredths(*close, quote.close)) return CsvRowError::kNotNumeric;
    const std::string* volume = field(columns.volume);
    if (volume && !trimmed(*volume).empty() && !csv_parse_shares(*volume, quote.shares))
        return CsvRowError::kNotNumeric;
    return CsvRowError::kNone;
}

// An empty line and one such as ",,," both count as blank; a quote character does not.
bool csv_blank_line(std::string_view line, char separator) {
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != separator) return false;
    return true;
}

}  // namespace zqt
