#pragma once
// The one object that holds all program-wide state. main() owns the one
// Program; every test builds a fresh one.
#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "shell/dialog_state.h"
#include "shell/screen_table.h"
#include "shell/shell_state.h"
#include "store/group_lock.h"
#include "store/store.h"

namespace zqt {

struct Program {
    Store store;
    EngineState engine;
    StartupState startup;  // start-up phase, same-slot update flag, pending update
    ShellState shell;
    DialogState dialog;
    // The procedure of each screen mode; tests may put their own screens here.
    ScreenTable screens = default_screen_table();
    // Held from before the start-up to the end of the process.
    GroupLock group_lock;
};

}  // namespace zqt
