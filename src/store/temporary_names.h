#pragma once
// The names of the temporary files that a whole-file write makes beside its
// target before renaming them over it. They are distinct enough that a
// program starting in a group can tell a leftover of a killed write from any
// other file and remove it. Header-only: the MASTER file converter shares it.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace zqt {

inline constexpr std::string_view kTemporaryMark = ".zqt-tmp";
inline constexpr std::size_t kTemporaryDigits = 6;

// ".NAME.zqt-tmpNNNNNN" for the target NAME; serial is taken mod 10^6.
inline std::string temporary_name(std::string_view target, unsigned long serial) {
    std::string digits = std::to_string(serial % 1000000);
    digits.insert(0, kTemporaryDigits - digits.size(), '0');
    return "." + std::string(target) + std::string(kTemporaryMark) + digits;
}

inline bool is_temporary_name(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + kTemporaryDigits;
    if (name.size() < 2 + tail || name[0] != '.') return false;
    if (name.substr(name.size() - tail, kTemporaryMark.size()) != kTemporaryMark) return false;
    for (std::size_t i = name.size() - kTemporaryDigits; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace zqt
