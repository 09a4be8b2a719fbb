#pragma once
// The common line reader of the program's own text files: a line is at most
// 400 characters and ends at a NUL, line feed or carriage return; a line cut
// by the end of the file is discarded and ends the file.
#include <cstdint>
#include <string_view>

namespace zqt {

struct Line {
    static constexpr int kMax = 400;
    char text[kMax + 1];  // blank filled beyond length, NUL at kMax
    int16_t code[kMax];   // character minus 32, zero beyond length
    int length = 0;

    // Character at 1-based column col, blank past the end of the buffer.
    char at(int col) const { return (col >= 1 && col <= kMax) ? text[col - 1] : ' '; }
    // Character code minus 32 at 1-based column col, 0 past the line's end.
    int value(int col) const { return (col >= 1 && col <= length) ? code[col - 1] : 0; }
};

class LineReader {
public:
    // What becomes of the characters of a line past max_length: the next
    // line (the program's own files), or nothing (files written by hand,
    // where every line means one thing).
    enum class Overlong : bool { kNextLine, kPassedOver };

    explicit LineReader(std::string_view data, int max_length = Line::kMax,
                        Overlong overlong = Overlong::kNextLine)
        : data_(data), max_(max_length), overlong_(overlong) {}
    // Fills line and returns true, or returns false at the end of the file.
    bool next(Line& line);
    // Where the next line begins.
    size_t position() const { return pos_; }

private:
    std::string_view data_;
    size_t pos_ = 0;
    int max_;
    Overlong overlong_;
};

}  // namespace zqt
