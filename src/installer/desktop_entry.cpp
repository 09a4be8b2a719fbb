/*
 * Builds the text of a desktop entry in two layers. exec_line quotes the arguments for the Exec
 * syntax, and desktop_entry_text then escapes values for the file format, so callers pass values
 * that are not yet escaped.
 */
#include "installer/desktop_entry.h"

namespace zqt {

std::string desktop_string_value(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string exec_argument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        switch (c) {
        case '"':
        case '`':
        case '$':
        case '\\':
            out += '\\';
            out += c;
            break;
        case '%': out += "%%"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

std::string exec_line(const std::vector<std::string>& arguments) {
    std::string out;
    for (const std::string& a : arguments) {
        if (!out.empty()) out += ' ';
        out += exec_argument(a);
    }
    return out;
}

std::string desktop_entry_text(const std::vector<DesktopKey>& keys) {
    std::string out = "[Desktop Entry]\n";
    for (const DesktopKey& k : keys) {
        out += k.key;
        out += '=';
        // Only the value is escaped; the key is written as it stands. An argument a\b arrives here
        // as "a\\b" and is written as "a\\\\b", which a reader undoes in two steps.
        out += desktop_string_value(k.value);
        out += '\n';
    }
    return out;
}

}  // namespace zqt
