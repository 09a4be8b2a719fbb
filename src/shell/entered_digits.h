#pragma once
// Reading a number typed into a dialog's entry field. The fields agree on
// how a number is read and differ only in what a character that is not a
// digit counts for, which each field's reader decides.
#include <cstdint>
#include <string_view>

namespace zqt {

// What a character of the field adds to ten times the total.
using EnteredDigit = int (*)(unsigned char c);

// The first nine characters of text, up to a NUL, left to right: each makes
// the total ten times itself plus digit(c). The total wraps as the 32-bit
// value it is kept in.
int32_t read_entered_digits(std::string_view text, EnteredDigit digit);

// A price in hundredths from the same nine characters: what stands before
// the first "." is whole units, the first two characters after it are the
// cents ("12.5" is 1250, "12" is 1200); later characters and points count
// for nothing. A total beyond 32 bits stays at the nearest 32-bit value.
int32_t read_entered_price(std::string_view text, EnteredDigit digit);

}  // namespace zqt
