#pragma once
// The program speaks DOS file names ("\ZQT2O\DATA\", "C:\ZQT2O", "LOG.ZQT").
// This is the one place that turns them into host paths; nothing else builds
// paths by hand.
//
//   "\..."   under the root of the current drive: $ZQT_ROOT (default $HOME)
//   "C:..."  under $ZQT_DRIVE_C (default $ZQT_ROOT), likewise D: and E:
//            (defaults $HOME/.zqt2/D and $HOME/.zqt2/E)
//   other    relative to the current directory
//
// Reading falls back to a case-insensitive match of each component, since the
// distribution and foreign data sets use upper-case 8.3 names.
#include <filesystem>
#include <string>
#include <string_view>

namespace zqt {

// The host path for a DOS name, components taken as written.
std::filesystem::path dos_to_host(std::string_view dos);
// As dos_to_host, but each component that does not exist is matched
// case-insensitively against its directory when exactly one entry matches.
std::filesystem::path resolve_existing(std::string_view dos);
// True when a name built from data (a symbol, a file number) is a single plain
// component: no separator, no drive colon, not "." or "..", not empty.
bool is_plain_file_name(std::string_view name);

}  // namespace zqt
