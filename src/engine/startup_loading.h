#pragma once
// The loading sequence of start-up, free of any window: the start screen calls
// it during its first paint and only draws what it reports.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine_state.h"
#include "store/store.h"

namespace zqt {

// What start-up keeps between its runs (the date-confirmation detour and the
// same-slot refresh come back through the start screen).
struct StartupState {
    int16_t startup_phase = 0;     // 0 before, 2 waiting for the date screen, 1 complete
    int16_t same_slot_update = 0;  // kSameSlotUpdate: only recompute the market index
    static constexpr int16_t kSameSlotUpdate = 2;
    int16_t pending_update = 0;  // 1..4 update type, 9 reload without update
};

enum class StartupResult {
    kNothingToDo,       // start-up was already complete: nothing drawn, nothing loaded
    kDone,              // next_screen says where to go
    kDateConfirmation,  // stopped after the table file: the system date screen first
    kOpenFailed,        // file_index and message name the file
    kMemoryFailed,      // a required memory area: message box and log line
    kCacheFailed,       // the first cache block: no message box
};

struct StartupReport {
    StartupResult result = StartupResult::kDone;
    int16_t next_screen = 1;  // 1 table function menu, 4 system date, 9 automated update
    int file_index = 0;
    std::string message;  // e.g. "Open Failed For Start List : START.ZQT"
};

struct StartupHooks {
    // Each progress text as it appears (31 characters, or 30 for the index count).
    std::function<void(const std::string&)> progress;
    // Tests make a required memory area fail; true means allocated.
    std::function<bool(const char* area)> allocate_area;
    // Batch runs never stop for the date confirmation.
    bool skip_date_confirmation = false;
    // Set when the caller holds the group lock (since this time): the
    // leftovers of killed writes are removed once the start list names the
    // directories.
    std::optional<std::filesystem::file_time_type> group_locked_at;
};

// The progress texts, in order of appearance.
inline constexpr const char* kProgressReadingStartList = "READING START LIST             ";
inline constexpr const char* kProgressReadingParameters = "READING PARAMETER FILE         ";
inline constexpr const char* kProgressReadingPalette = "READING PALETTE FILE           ";
inline constexpr const char* kProgressReadingColours = "READING COLOR FILE             ";
inline constexpr const char* kProgressReadingTables = "READING TABLE FUNCTION FILE    ";
inline constexpr const char* kProgressMemoryFailed = "MEMORY ALLOCATION FAILED       ";
inline constexpr const char* kProgressOpenFailed = "**** OPEN FAILED FOR FILE ====>";

// Runs the loading of the start-up paint after the title has been drawn.
StartupReport run_startup_loading(Store& store, EngineState& engine, StartupState& state,
                                  const StartupHooks& hooks);

// Computes the market index into index_record and writes it (the index is
// averaged over the first index_stock_limit stocks).
void compute_market_index(Store& store, const StartupHooks& hooks);

// Writes what changed at the end of the program. ask_save_tables is asked
// "Save Table Definition Changes?" and answers true for Yes.
void run_shutdown_saves(Store& store, const StartupState& state,
                        const std::function<bool()>& ask_save_tables);

}  // namespace zqt
