#include "installer/install_files.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "store/dos_path.h"
#include "store/file_io.h"

namespace zqt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProgramExtension = ".EXE";

bool ends_with_program_extension(std::string_view name) {
    if (name.size() <= kProgramExtension.size()) return false;
    std::string_view tail = name.substr(name.size() - kProgramExtension.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(tail[i])) != kProgramExtension[i]) return false;
    return true;
}

// The bytes of a distribution file and the host file they came from.
bool read_source(std::string_view source, std::string& bytes, fs::path& host) {
    host = resolve_existing(source);
    std::error_code ec;
    if (fs::is_regular_file(host, ec) && read_file(source, bytes)) return true;
    if (!ends_with_program_extension(source)) return false;
    std::string_view bare = source.substr(0, source.size() - kProgramExtension.size());
    host = resolve_existing(bare);
    return fs::is_regular_file(host, ec) && read_file(bare, bytes);
}

}  // namespace

void make_directory(std::string_view dos_name) {
    std::error_code ec;
    fs::create_directories(resolve_existing(dos_name), ec);
}

bool copy_file(std::string_view source, std::string_view target) {
    std::string bytes;
    fs::path source_host;
    if (!read_source(source, bytes, source_host)) return false;
    if (!write_file_atomic(target, bytes)) return false;
    std::error_code ec;
    const fs::perms perms = fs::status(source_host, ec).permissions();
    if (!ec) fs::permissions(resolve_existing(target), perms, fs::perm_options::replace, ec);
    return true;
}

bool copy_into(std::string_view source, std::string_view directory) {
    std::string target(directory);
    target += '\\';
    target += source;
    return copy_file(source, target);
}

}  // namespace zqt
