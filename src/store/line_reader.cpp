/*
 * Cuts a byte buffer into lines, one per call, with pos_ carrying the place from call to call.
 */
#include "store/line_reader.h"

#include <cstring>

namespace zqt {

bool LineReader::next(Line& line) {
    std::memset(line.text, ' ', Line::kMax);
    line.text[Line::kMax] = '\0';
    std::memset(line.code, 0, sizeof line.code);
    line.length = 0;
    // A line of exactly max_ characters leaves this loop with its terminator unread; under
    // kNextLine the following call then returns an empty line.
    while (line.length < max_) {
        if (pos_ >= data_.size()) return false;  // cut by end of file: discarded
        char c = data_[pos_++];
        if (c == '\0' || c == '\n' || c == '\r') return true;
        line.text[line.length] = c;
        line.code[line.length] = static_cast<int16_t>(static_cast<unsigned char>(c)) - 32;
        ++line.length;
    }
    if (overlong_ == Overlong::kPassedOver) {
        for (;;) {
            if (pos_ >= data_.size()) return false;
            const char c = data_[pos_++];
            if (c == '\0' || c == '\n' || c == '\r') break;
        }
    }
    return true;
}

}  // namespace zqt
