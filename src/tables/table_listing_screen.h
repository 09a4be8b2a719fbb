#pragma once
// The table listing (screen mode 5): the computed values of the current table
// as a scrollable grid, by day for the current stock or, when the table's
// first column is a comparison, by stock for the current group; on request
// the whole grid is appended to the log file.
#include <cstdint>
#include <memory>

#include "engine/table_listing.h"
#include "shell/program.h"
#include "winsys/templates.h"

namespace zqt {

inline constexpr int16_t kListingMenuId = 1;
// Each column of the grid is this many character widths of the listing font.
inline constexpr int32_t kListingColumnChars = 13;

enum ListingCommand : int16_t {
    kListTop = 131,
    kListBottom = 132,
    kListPageUp = 133,
    kListPageDown = 134,
    kListUp = 135,
    kListDown = 136,
    kListLeft = 137,
    kListRight = 138,
    kListExit = 139,
    kListNextSymbol = 141,
    kListPrevSymbol = 142,
    kListNextGroup = 143,
    kListPrevGroup = 144,
    kListLogTable = 145,
};

// What the next paint does.
enum ListingAction : int16_t {
    kComputeAndDraw = 0,
    kDrawAfterVerticalScroll = 1,
    kDrawAfterHorizontalScroll = 2,
    kComputeDrawAndLog = 3,
};

struct TableListingState {
    int16_t top_row = 0;
    int16_t first_column = 0;
    int16_t action = kComputeAndDraw;
    int16_t log_flag = 0;
    // The rows, columns and sort order of the last computation.
    ListingLayout layout;
    // Whether the engine holds this screen's values: another screen may have
    // computed other tables since the screen was last shown.
    bool computed = false;
    // Metrics of the listing font, taken at every paint.
    int32_t char_width = 0;
    int32_t line_height = 0;
};

ws::MenuTemplate table_listing_menu();

// Rows and columns that one page of the client shows.
int16_t listing_page_rows(const Program& program, const TableListingState& state);
int16_t listing_page_columns(const Program& program, const TableListingState& state);

// Paints the listing (computing and logging as the action says).
void paint_table_listing(Program& program, TableListingState& state, ws::Window client);

int16_t table_listing_screen(Program& program, TableListingState& state, ws::Window client, ws::Msg msg,
                             ws::MsgParam mp1, ws::MsgParam mp2);

// The screen procedure for the screen table, keeping its state with it.
ScreenProc table_listing_screen_proc(
    std::shared_ptr<TableListingState> state = std::make_shared<TableListingState>());

}  // namespace zqt
