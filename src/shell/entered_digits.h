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
// the total ten times itself plus digit(c); a "." is passed over when
// skip_point. The total wraps as the 32-bit value it is kept in.
int32_t read_entered_digits(std::string_view text, bool skip_point, EnteredDigit digit);

}  // namespace zqt
