#pragma once
// Text of freedesktop desktop entries: escaping of string values and quoting
// of the arguments of an Exec line.
#include <string>
#include <string_view>
#include <vector>

namespace zqt {

// A string value: backslash, line feed, tab and carriage return escaped.
std::string desktop_string_value(std::string_view text);
// One argument of an Exec line, quoted in full so that blanks and reserved
// characters stay inside it: '"', '`', '$' and '\' are escaped within the
// quotes and '%' is doubled. (The result is then written as a string value,
// which escapes each backslash once more.)
std::string exec_argument(std::string_view argument);
// The Exec value of a command: every argument quoted, joined by blanks.
std::string exec_line(const std::vector<std::string>& arguments);

struct DesktopKey {
    std::string key;
    std::string value;  // unescaped
};
// A whole file: the "[Desktop Entry]" group with the keys in order.
std::string desktop_entry_text(const std::vector<DesktopKey>& keys);

}  // namespace zqt
