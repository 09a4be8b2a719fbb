#pragma once
// Leftovers of killed writes: a temporary file that was never renamed over
// its target stays beside it for ever unless a later start removes it.
#include <chrono>
#include <filesystem>

#include "store/store.h"

namespace zqt {

inline constexpr std::chrono::seconds kSharedLeftoverAge{60};

// Removes the temporary files (see temporary_names.h) left in the group
// directory and in every directory the program writes to, as the store's
// file names give them. The caller holds the group lock since locked_at, so
// in the group directory every temporary file older than that is a leftover.
// The other directories are shared with the programs of other groups, whose
// writes may be under way: there a file must be older by kSharedLeftoverAge.
void remove_stale_temporaries(const Store& store, std::filesystem::file_time_type locked_at);

}  // namespace zqt
