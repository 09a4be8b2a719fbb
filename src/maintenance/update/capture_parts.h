#pragma once
// Internals of the capture log parser shared by its source files.
#include <string_view>

namespace zqt::capture {

// Longest capture line: the rest of a longer one is read as the next line.
inline constexpr int kMaxConsumed = 90;

// A capture line seen through its columns: every position before column 0 or
// after the line reads as a blank.
struct Columns {
    std::string_view text;
    int length() const { return int(text.size()); }
    char at(int k) const { return (k >= 0 && k < length()) ? text[size_t(k)] : ' '; }
    bool blank(int k) const { return at(k) == ' '; }
    bool digit(int k) const { return at(k) >= '0' && at(k) <= '9'; }
    int value(int k) const { return at(k) - '0'; }
    bool starts(int k, std::string_view word) const {
        for (size_t i = 0; i < word.size(); ++i)
            if (at(k + int(i)) != word[i]) return false;
        return true;
    }
};

// The symbol read from a 15-column window: start 1..15, or 0 when none.
struct SymbolRead {
    int start = 0;
    char key[7] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
};
SymbolRead read_symbol(const Columns& line, int column);

// Whether "NOT" starts in one of the columns first .. last.
bool word_not_in(const Columns& line, int first, int last);

}  // namespace zqt::capture
