#include "shell/entered_digits.h"

namespace zqt {

namespace {

constexpr size_t kReadCharacters = 9;

}  // namespace

int32_t read_entered_digits(std::string_view text, bool skip_point, EnteredDigit digit) {
    int64_t total = 0;
    for (size_t i = 0; i < text.size() && i < kReadCharacters; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\0') break;
        if (skip_point && c == '.') continue;
        total = int64_t(int32_t(total * 10 + digit(c)));
    }
    return int32_t(total);
}

}  // namespace zqt
