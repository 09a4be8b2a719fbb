#pragma once
// Names given on the converter's command line, as this system finds them: a
// backslash separates directories, and a component that does not exist as
// written is matched case-insensitively when exactly one entry matches, since
// MetaStock directories come with upper- or lower-case names.
#include <filesystem>
#include <string_view>

namespace zqt {

std::filesystem::path resolve_host_path(std::string_view name);

}  // namespace zqt
