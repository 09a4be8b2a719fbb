/*
 * Finds the entry on disk that a typed name refers to. A name that exists as written is returned
 * at once; otherwise the path is rebuilt from its root, component by component, and a directory is
 * listed only where the exact name is missing.
 */
#include "converter/host_path.h"

#include <cctype>
#include <string>
#include <system_error>

namespace zqt {

namespace fs = std::filesystem;

namespace {

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

fs::path resolve_host_path(std::string_view name) {
    std::string text(name);
    for (char& c : text)
        if (c == '\\') c = '/';
    fs::path written(text);
    std::error_code ec;
    if (text.empty() || fs::exists(written, ec)) return written;

    fs::path resolved = written.root_path();
    for (const fs::path& part : written.relative_path()) {
        fs::path exact = resolved / part;
        const std::string want = part.string();
        if (want == "." || want == ".." || fs::exists(exact, ec)) {
            resolved = exact;
            continue;
        }
        fs::path found;
        int matches = 0;
        // A relative name starts with an empty path, which cannot be listed; "." stands in for the
        // listing only and does not enter the result.
        const fs::path dir = resolved.empty() ? fs::path(".") : resolved;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (same_ignoring_case(it->path().filename().string(), want)) {
                found = resolved / it->path().filename();
                ++matches;
            }
        }
        // With both "DATA" and "data" present, "Data" stays as written. So does a name with no
        // match, such as an output file yet to be created.
        resolved = (matches == 1) ? found : exact;
    }
    return resolved;
}

}  // namespace zqt
