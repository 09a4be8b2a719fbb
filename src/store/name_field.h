#pragma once
// The text of a blank-padded name field of the store's records (a column or
// table name, a symbol): up to its NUL, without the trailing blanks.
#include <cstddef>
#include <cstring>
#include <string>

namespace zqt {

inline std::string name_field_text(const char* field, std::size_t size) {
    std::size_t n = strnlen(field, size);
    while (n > 0 && field[n - 1] == ' ') --n;
    return std::string(field, n);
}

}  // namespace zqt
