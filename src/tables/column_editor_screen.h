#pragma once
// The column editor (screen mode 2): edits the current table's name and,
// column by column, the function, the name, the moving average, the
// function's parameters and the graph settings, each chosen in one of the
// common dialogs. The definitions change in memory only; the table file is
// written when the program ends and the user agrees.
#include <cstdint>
#include <memory>

#include "screens/common/focus_walk.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kColumnListId = 200;

enum ColumnEditorCommand : int16_t {
    kTableNameItem = 201,
    kColumnTypeItem = 202,
    kColumnNameItem = 203,
    kAverageTypeItem = 204,
    kAverageTimeItem = 205,
    kGraphTypeItem = 206,
    kGraphColourItem = 207,
    kGraphScaleItem = 208,
    kOtherItem = 209,
    kEditorExit = 210,
};

// The last-command value that makes each item continue with the next one.
inline constexpr int16_t kChainMode = 999;

// What the screen keeps while the program runs.
struct ColumnEditorState {
    int16_t current_column = 0;      // 0 at every creation
    int16_t current_definition = 0;  // current_table * columns_per_table + current column
    int16_t current_code = 0;        // p0 of the definition when the item started
    ButtonFocus focus;
    int16_t last_command = 0;  // kChainMode while a chain runs
    int16_t created = 0;       // the list and the buttons exist
    // The graph colour window is open (or has just closed) for the
    // definition it was opened on, with the placement part of p2 it keeps.
    int16_t colour_pending = 0;
    int16_t colour_definition = 0;
    int16_t kept_placement = 0;
    // Set while the editor refills its own list: the list's notifications
    // then say nothing about the user's choice.
    int16_t refilling_list = 0;
};

int16_t column_editor_screen(Program& program, ColumnEditorState& state, ws::Window client, ws::Msg msg,
                             ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc column_editor_screen_proc(
    std::shared_ptr<ColumnEditorState> state = std::make_shared<ColumnEditorState>());

}  // namespace zqt
