/*
 * Turns DOS names into host paths in two steps: split_dos picks a base directory and cuts the rest
 * into components, and the public functions join them again. dos_to_host never looks at the disk
 * for the components, while resolve_existing searches directory by directory. The environment and
 * current directory are read on each call, so a change to them takes effect at once.
 */
#include "store/dos_path.h"

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace zqt {

namespace fs = std::filesystem;

namespace {

fs::path home_dir() {
    const char* h = std::getenv("HOME");
    return fs::path(h && *h ? h : "/tmp");
}

// A variable that is set but empty counts as unset.
fs::path env_or(const char* var, const fs::path& fallback) {
    const char* v = std::getenv(var);
    return (v && *v) ? fs::path(v) : fallback;
}

fs::path drive_root(char letter) {
    fs::path root = env_or("ZQT_ROOT", home_dir());
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return env_or("ZQT_DRIVE_C", root);
    case 'D': return env_or("ZQT_DRIVE_D", home_dir() / ".zqt2" / "D");
    case 'E': return env_or("ZQT_DRIVE_E", home_dir() / ".zqt2" / "E");
    // Letters other than C, D and E, and the 0 passed for a name without a drive, end up here.
    default: return root;
    }
}

struct Split {
    fs::path base;
    std::vector<std::string> parts;
};

Split split_dos(std::string_view dos) {
    Split s;
    bool rooted = false;
    // A drive name counts as rooted even without a separator, so "C:LOG.ZQT" and "C:\LOG.ZQT" give
    // the same path.
    if (dos.size() >= 2 && std::isalpha(static_cast<unsigned char>(dos[0])) && dos[1] == ':') {
        s.base = drive_root(dos[0]);
        dos.remove_prefix(2);
        rooted = true;
    } else if (!dos.empty() && (dos[0] == '\\' || dos[0] == '/')) {
        s.base = drive_root(0);
        rooted = true;
    }
    if (!rooted) s.base = fs::current_path();
    std::string cur;
    for (char c : dos) {
        if (c == '\\' || c == '/') {
            // Doubled and trailing separators add no component: "\ZQT2O\\DATA\" gives ZQT2O and
            // DATA.
            if (!cur.empty()) s.parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) s.parts.push_back(cur);
    return s;
}

bool iequal(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

fs::path dos_to_host(std::string_view dos) {
    Split s = split_dos(dos);
    fs::path p = s.base;
    for (const auto& part : s.parts) p /= part;
    return p;
}

fs::path resolve_existing(std::string_view dos) {
    Split s = split_dos(dos);
    fs::path p = s.base;
    std::error_code ec;
    for (const auto& part : s.parts) {
        fs::path exact = p / part;
        // An exact match wins over others that differ in case. "." and ".." are taken directly
        // because a directory listing does not contain them.
        if (part == "." || part == ".." || fs::exists(exact, ec)) {
            p = exact;
            continue;
        }
        fs::path found;
        int matches = 0;
        // A directory that cannot be listed sets ec and ends the loop instead of throwing.
        for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            if (iequal(it->path().filename().string(), part)) {
                found = it->path();
                ++matches;
            }
        }
        // With no match, or several differing only in case, the name stays as written, so the
        // returned path may not exist.
        p = (matches == 1) ? found : exact;
    }
    return p;
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
    // Refuses ".." anywhere in the name, so "A..B" fails too, while "LOG.ZQT" passes.
    return name.find("..") == std::string_view::npos;
}

}  // namespace zqt
