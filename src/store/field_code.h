#pragma once
// Small numbers in the program's own text files are stored as printable
// characters: a value as the character of code (value + 32) mod 256, read back
// as the character's code minus 32 taken as a signed 8-bit value, so that the
// values -128..127 survive a round trip. A number up to 9999 takes two such
// characters, its quotient and remainder by 100 (truncating toward zero).
#include <cstdint>
#include <string>

#include "store/line_reader.h"

namespace zqt {

inline char code_char(int value) { return static_cast<char>(static_cast<uint8_t>(value + 32)); }

inline void append_code_pair(std::string& out, int value) {
    out += code_char(value / 100);
    out += code_char(value % 100);
}

// The one-character field at 1-based column col; 0 past the end of the line.
inline int read_code(const Line& line, int col) { return static_cast<int8_t>(line.value(col)); }

// The two-character field starting at col.
inline int read_code_pair(const Line& line, int col) {
    return 100 * read_code(line, col) + read_code(line, col + 1);
}

}  // namespace zqt
