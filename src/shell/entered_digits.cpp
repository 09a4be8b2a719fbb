/*
 * Turns the text of an entry field into a 32-bit number, whole or in hundredths, with the caller's
 * function giving the worth of each character.
 */
#include "shell/entered_digits.h"

#include <algorithm>
#include <limits>

namespace zqt {

namespace {

constexpr size_t kReadCharacters = 9;
constexpr int kCentDigits = 2;

// The characters of text that are read: the first nine, up to a NUL.
std::string_view read_part(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kReadCharacters));
    // Without a NUL, find() returns the largest size_t and min() brings it back to the text's
    // length.
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

}  // namespace

int32_t read_entered_digits(std::string_view text, EnteredDigit digit) {
    int64_t total = 0;
    // The sum is formed in 64 bits and cut to 32 after each character, so it cannot overflow on
    // the way.
    for (const char c : read_part(text))
        total = int64_t(int32_t(total * 10 + digit(static_cast<unsigned char>(c))));
    return int32_t(total);
}

int32_t read_entered_price(std::string_view text, EnteredDigit digit) {
    int64_t units = 0;
    int64_t cents = 0;
    int cent_digits = -1;  // -1 until the point
    for (const char c : read_part(text)) {
        if (c == '.') {
            if (cent_digits < 0) cent_digits = 0;
            continue;
        }
        const int d = digit(static_cast<unsigned char>(c));
        if (cent_digits < 0) units = units * 10 + d;
        else if (cent_digits < kCentDigits) cents = cents * 10 + d, ++cent_digits;
    }
    // Fills up missing cents: "12.5" has cents 5 and one digit, so one pass makes 50 and the
    // result 1250.
    for (int i = std::max(cent_digits, 0); i < kCentDigits; ++i) cents *= 10;
    return int32_t(std::clamp<int64_t>(units * 100 + cents, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

}  // namespace zqt
