/*
 * Sweeps the group directory first, then the set of other directories taken from the store's file
 * names, deleting regular files that have a temporary name and are old enough. Errors are passed
 * over, so a failed sweep leaves files behind.
 */
#include "store/stale_temporaries.h"

#include <set>
#include <system_error>

#include "store/dos_path.h"
#include "store/temporary_names.h"

namespace zqt {

namespace fs = std::filesystem;

namespace {

// Brings different spellings of a directory to one path, so that the set drops duplicates and
// erase(group) finds its match.
fs::path comparable(const fs::path& dir) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(dir.empty() ? fs::path(".") : dir, ec);
    return ec ? dir : p;
}

void remove_older(const fs::path& dir, fs::file_time_type before) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!is_temporary_name(it->path().filename().string())) continue;
        // Kept apart from ec, so that one file vanishing mid-sweep does not end the loop.
        std::error_code entry_ec;
        if (!it->is_regular_file(entry_ec)) continue;
        const fs::file_time_type written = it->last_write_time(entry_ec);
        if (!entry_ec && written < before) fs::remove(it->path(), entry_ec);
    }
}

}  // namespace

void remove_stale_temporaries(const Store& store, fs::file_time_type locked_at) {
    const fs::path group = comparable(fs::current_path());
    remove_older(group, locked_at);

    std::set<fs::path> shared;
    for (int file : {kParmFile, kTableFile, kStockList, kEpsFile, kColour16File, kColour256File,
                     kPaletteFile, kDailyScript}) {
        const std::string name = store.names.name(file);
        if (!name.empty()) shared.insert(comparable(resolve_existing(name).parent_path()));
    }
    const std::string data_dir = store.names.name(kDataDir);
    if (!data_dir.empty()) shared.insert(comparable(resolve_existing(data_dir)));
    shared.erase(group);
    // With the lock taken at 12:00:00, a file written at 11:59:30 stays here but goes in the group
    // directory.
    for (const fs::path& dir : shared) remove_older(dir, locked_at - kSharedLeftoverAge);
}

}  // namespace zqt
