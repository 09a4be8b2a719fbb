/*
 * Copies distribution files to their DOS-named targets and keeps a file that would be lost by it.
 * copy_file reads the source, lets InstallBackup move a differing target away, writes the new
 * bytes and then reports the target as written. InstallBackup compares absolute host paths, so its
 * record does not depend on how a DOS name was spelled. The directory below BACKUP is made only
 * when the first file has to be kept, so a run that replaces nothing of value leaves none.
 */
#include "installer/install_files.h"

#include <cctype>
#include <ctime>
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
    // A name consisting of the extension alone does not count, as nothing would be left after
    // cutting it off.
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
    // A program may be supplied without its extension: if ZQT2OS2.EXE is not there, ZQT2OS2 is
    // read instead. The target name is not affected by this.
    if (!ends_with_program_extension(source)) return false;
    std::string_view bare = source.substr(0, source.size() - kProgramExtension.size());
    host = resolve_existing(bare);
    return fs::is_regular_file(host, ec) && read_file(bare, bytes);
}

constexpr std::string_view kBackupDirectory = "BACKUP";
constexpr std::string_view kInstallLog = "INSTALL.LOG";

fs::path absolute_host(std::string_view dos_name) {
    std::error_code ec;
    const fs::path p = fs::absolute(resolve_existing(dos_name), ec);
    return ec ? resolve_existing(dos_name) : p.lexically_normal();
}

// "yyyymmdd-hhmmss" of now, local time.
std::string time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A DOS name for a path below the root: "DATA\GE.DAT".
std::string dos_relative(const fs::path& relative) {
    std::string name;
    for (const fs::path& part : relative) {
        if (!name.empty()) name += '\\';
        name += part.string();
    }
    return name;
}

}  // namespace

// Chosen once per run; later calls find directory_ set. If the time stamp is taken, "-1" to "-99"
// are tried, and after that the call fails.
bool InstallBackup::make_backup_directory() {
    if (!directory_.empty()) return true;
    const fs::path backups = absolute_host(root_) / kBackupDirectory;
    const std::string stamp = time_stamp();
    // A second run within the same second gets a directory of its own.
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        const fs::path candidate = backups / (n == 0 ? stamp : stamp + "-" + std::to_string(n));
        if (fs::exists(candidate, ec)) continue;
        fs::create_directories(candidate, ec);
        if (ec) return false;
        directory_ = candidate;
        return true;
    }
    return false;
}

// Returns true when the target may be overwritten, either because nothing needs keeping or because
// the old file has been put away. False means the old file could not be kept, and the caller must
// then leave it alone.
bool InstallBackup::keep_before_replacing(std::string_view target, std::string_view bytes) {
    const fs::path host = absolute_host(target);
    std::error_code ec;
    // A file this run has already written is not the user's, so a second copy to the same target
    // makes no backup.
    if (written_.count(host) || !fs::is_regular_file(host, ec)) return true;
    std::string old;
    if (read_file(target, old) && old == bytes) return true;
    const auto [first, last] = also_.equal_range(host);
    for (auto it = first; it != last; ++it)
        if (it->second == old) return true;
    const fs::path relative = host.lexically_relative(absolute_host(root_));
    if (relative.empty() || *relative.begin() == "..") return true;  // outside the installation
    if (!make_backup_directory()) return false;
    const fs::path kept = directory_ / relative;
    fs::create_directories(kept.parent_path(), ec);
    // A rename can fail, for instance across file systems, and then a copy is made. The original
    // stays in that case and is overwritten by the caller.
    fs::rename(host, kept, ec);
    if (ec) {
        fs::copy_file(host, kept, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    // For example "Kept DATA\GE.DAT In BACKUP\yyyymmdd-hhmmss\DATA\GE.DAT", with both names
    // relative to the root.
    const std::string line = "Kept " + dos_relative(relative) + " In " +
                             dos_relative(kept.lexically_relative(absolute_host(root_))) + "\n";
    append_file(root_ + "\\" + std::string(kInstallLog), line);
    return true;
}

void InstallBackup::written(std::string_view target) { written_.insert(absolute_host(target)); }

// Has an effect only on later copies, so it must be called before the target is first replaced. A
// source that cannot be read is ignored.
void InstallBackup::also_installed_as(std::string_view target, std::string_view source) {
    std::string bytes;
    fs::path host;
    if (read_source(source, bytes, host)) also_.emplace(absolute_host(target), std::move(bytes));
}

void make_directory(std::string_view dos_name) {
    std::error_code ec;
    fs::create_directories(resolve_existing(dos_name), ec);
}

bool copy_file(std::string_view source, std::string_view target, InstallBackup& backup) {
    std::string bytes;
    fs::path source_host;
    // The source is read before the target is touched, so a missing source leaves the installed
    // file where it is.
    if (!read_source(source, bytes, source_host)) return false;
    if (!backup.keep_before_replacing(target, bytes)) return false;
    if (!write_file_atomic(target, bytes)) return false;
    backup.written(target);
    std::error_code ec;
    // Writing the bytes does not carry the mode over, so it is taken from the host file that was
    // read; a program stays executable. A failure here does not make the copy fail.
    const fs::perms perms = fs::status(source_host, ec).permissions();
    if (!ec) fs::permissions(resolve_existing(target), perms, fs::perm_options::replace, ec);
    return true;
}

bool copy_into(std::string_view source, std::string_view directory, InstallBackup& backup) {
    std::string target(directory);
    target += '\\';
    target += source;
    return copy_file(source, target, backup);
}

}  // namespace zqt
