#pragma once
// Directory creation and file copies of the installer, by DOS name. As on
// the system the installer was made for, no result is looked at: a
// directory that exists or cannot be made and a source that is missing are
// passed over.
//
// Programs in the distribution: ZQT2OS2.EXE and ZQTMETA.EXE are the host
// executables under their distribution names. A source "NAME.EXE" that is
// absent is also looked for as "NAME" (the name the build gives the
// program); either way it is installed as "NAME.EXE". Every copy keeps the
// source's permission bits, so the programs stay executable.
//
// A run over an installation keeps what it replaces: a file about to be
// replaced that differs from the distribution's copy is moved to
// <root>\BACKUP\<yyyymmdd-hhmmss>\ under its path below the root first, and
// <root>\INSTALL.LOG lists it. A file that the run itself wrote (START.ZQT
// before the 256-colour start list replaces it) is not kept, nor one that
// holds another distribution file that this run writes to the same target.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace zqt {

class InstallBackup {
public:
    explicit InstallBackup(std::string root) : root_(std::move(root)) {}
    // Before target is replaced by bytes; false when it differs and could
    // not be kept, so it must not be replaced.
    bool keep_before_replacing(std::string_view target, std::string_view bytes);
    void written(std::string_view target);
    // The distribution file source is also copied to target in this run.
    void also_installed_as(std::string_view target, std::string_view source);

private:
    bool make_backup_directory();

    std::string root_;                                        // "C:\ZQT2O"
    std::filesystem::path directory_;                         // BACKUP\<stamp>, made at the first kept file
    std::set<std::filesystem::path> written_;                 // host paths this run wrote
    std::multimap<std::filesystem::path, std::string> also_;  // host path, bytes
};

// Creates one directory (its parents, the drive's root included, as well).
void make_directory(std::string_view dos_name);
// Copies a file of the current directory to a target file, replacing it.
bool copy_file(std::string_view source, std::string_view target, InstallBackup& backup);
// Copies a file of the current directory into a directory, under its own name.
bool copy_into(std::string_view source, std::string_view directory, InstallBackup& backup);

}  // namespace zqt
