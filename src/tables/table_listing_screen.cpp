// The table listing: creation, commands and keys; the paint is in
// table_listing_paint.cpp.
#include "tables/table_listing_screen.h"

#include <algorithm>

#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

using ws::Msg;
using ws::MsgParam;
using ws::Window;

// Heading lines above the first row.
constexpr int32_t kHeadingLines = 5;

// The state's metrics are 0 until a paint has stored them, so the shell's font stands in and page
// sizes can be worked out before the first paint.
int32_t listing_line_height(const Program& program, const TableListingState& state) {
    return state.line_height > 0 ? state.line_height : program.shell.line_height;
}

int32_t listing_char_width(const Program& program, const TableListingState& state) {
    return state.char_width > 0 ? state.char_width : program.shell.char_width;
}

// The menu goes on the client's parent, the same window that leave takes it from. The scroll
// position is not touched here: leave has already put it back to the top left for the next visit.
void create(Program& program, TableListingState& state, Window client) {
    show_client(client);
    ws::register_menu(table_listing_menu());
    ws::load_menu(ws::parent_of(client), kListingMenuId);
    ws::invalidate(client, false);
    // The group position lives in the engine and not in this screen's state, so it is put back to
    // the first group on every entry.
    program.engine.group_start = 0;
    state.computed = false;
}

// The state outlives the visit, so whatever the next visit must not inherit is reset here: the
// scroll position, and an action that would draw without computing. The result of switch_screen
// has to travel back through run_command to the caller.
int16_t leave(Program& program, TableListingState& state, Window client) {
    state.action = kComputeAndDraw;
    state.first_column = 0;
    state.top_row = 0;
    ws::remove_menu(ws::parent_of(client));
    return switch_screen(program, client, ScreenMode::TABLE_MENU);
}

// The last top row that still fills a page.
int32_t last_top_row(const Program& program, const TableListingState& state) {
    // With 100 rows and a page of 22 this gives 78, so rows 78 to 99 fill the last page. With only
    // 10 rows it gives -12, which set_top_row raises to 0; callers must therefore pass the result
    // through set_top_row and never store it directly.
    return state.layout.rows - listing_page_rows(program, state);
}

// Guards only the lower end, so callers cap the row at last_top_row themselves when moving down.
// Setting the action here tells the next paint that the values stand and only the rows have moved.
void set_top_row(TableListingState& state, int32_t row) {
    state.top_row = int16_t(std::max<int32_t>(row, 0));
    state.action = kDrawAfterVerticalScroll;
}

void set_first_column(TableListingState& state, int32_t column) {
    state.first_column = int16_t(std::max<int32_t>(column, 0));
    state.action = kDrawAfterHorizontalScroll;
}

// Next and Prev Group; true when the screen is left at the end of the groups.
bool step_group(Program& program, TableListingState& state, bool forward) {
    state.first_column = 0;
    const int32_t stocks = program.store.cache.stock_count;
    const int32_t group_size = program.store.settings.group_size;
    int16_t& group_start = program.engine.group_start;
    // With fewer stocks than one group holds there is nowhere to step: both directions keep
    // group_start and simply compute and draw again from the top.
    if (stocks >= group_size) {
        if (forward) {
            if (group_start + group_size > stocks) return true;
            group_start = int16_t(group_start + group_size);
        } else {
            // Going back from the first group leaves the screen. With groups of 10, a start of 10
            // steps to 0, and a start of 0 returns true.
            if (group_start < group_size) return true;
            group_start = int16_t(group_start - group_size);
        }
    }
    state.top_row = 0;
    state.action = kComputeAndDraw;
    return false;
}

// Each command only changes the state and picks the action; the work is done by the paint that the
// invalidate at the end asks for. Commands that leave the screen return early, so the client is
// not invalidated for a screen that is gone, and an unknown id changes nothing.
int16_t run_command(Program& program, TableListingState& state, Window client, int16_t id) {
    const int16_t page = listing_page_rows(program, state);
    StockCache& cache = program.store.cache;
    switch (id) {
    case kListTop: set_top_row(state, 0); break;
    case kListBottom: set_top_row(state, last_top_row(program, state)); break;
    case kListPageUp: set_top_row(state, state.top_row - page); break;
    case kListPageDown:
        // With 100 rows, a page of 22 and the top at 70, the minimum of 92 and 78 stops at 78, so
        // the last page stays full.
        set_top_row(state, std::min<int32_t>(state.top_row + page, last_top_row(program, state)));
        break;
    case kListUp: set_top_row(state, state.top_row - 1); break;
    case kListDown:
        set_top_row(state, std::min<int32_t>(state.top_row + 1, last_top_row(program, state)));
        break;
    case kListLeft: set_first_column(state, state.first_column - 1); break;
    case kListRight:
        set_first_column(state, std::min<int32_t>(state.first_column + 1, state.layout.columns_in_use));
        break;
    case kListNextSymbol:
    case kListPrevSymbol:
        // Another stock means other values, so this computes again, but unlike a group step it
        // keeps the scroll position.
        cache.current_stock = int16_t(cache.current_stock + (id == kListNextSymbol ? 1 : -1));
        state.action = kComputeAndDraw;
        break;
    case kListNextGroup:
    case kListPrevGroup:
        if (step_group(program, state, id == kListNextGroup)) return leave(program, state, client);
        break;
    case kListLogTable:
        state.action = kComputeDrawAndLog;
        state.log_flag = 1;
        break;
    case kListExit: return leave(program, state, client);
    default: return 0;
    }
    ws::invalidate(client, false);
    return 0;
}

// The wheel scrolls the rows as Up and Down do, a few rows per notch.
int16_t scroll_by_wheel(Program& program, TableListingState& state, Window client, int16_t notches) {
    constexpr int32_t kRowsPerNotch = 3;
    // Positive notches scroll up, so they are subtracted: from row 10, two notches give row 4 and
    // minus two give row 16. The cap below and the floor in set_top_row keep a fast turn within
    // the rows.
    const int32_t top = state.top_row - notches * kRowsPerNotch;
    set_top_row(state, std::min<int32_t>(top, last_top_row(program, state)));
    ws::invalidate(client, false);
    return 0;
}

// The command a key stands for, 0 for none. A virtual key takes precedence
// over the character it may carry.
int16_t key_command(MsgParam mp1, MsgParam mp2) {
    const uint16_t flags = ws::char_flags(mp1);
    if (flags & ws::KEY_UP) return 0;
    // A virtual key not listed here falls through to the character test, so a key that carries
    // both can still act by its letter.
    if (flags & ws::KEY_VIRTUAL) {
        switch (ws::char_vkey(mp2)) {
        case ws::VK_HOME: return kListTop;
        case ws::VK_END: return kListBottom;
        case ws::VK_PAGEUP: return kListPageUp;
        case ws::VK_PAGEDOWN: return kListPageDown;
        case ws::VK_UP: return kListUp;
        case ws::VK_DOWN: return kListDown;
        case ws::VK_LEFT: return kListLeft;
        case ws::VK_RIGHT: return kListRight;
        default: break;
        }
    }
    if (!(flags & ws::KEY_CHAR)) return 0;
    switch (ws::char_code(mp2)) {
    case 'T':
    case 't': return kListTop;
    case 'B':
    case 'b': return kListBottom;
    case 'P':
    case 'p': return kListPageUp;
    case 'N':
    case 'n': return kListPageDown;
    case 'U':
    case 'u': return kListUp;
    case 'D':
    case 'd': return kListDown;
    case 'L':
    case 'l': return kListLeft;
    case 'R':
    case 'r': return kListRight;
    case 'X':
    case 'x': return kListExit;
    default: return 0;
    }
}

}  // namespace

int16_t listing_page_rows(const Program& program, const TableListingState& state) {
    const int32_t line = listing_line_height(program, state);
    // One unit is added to each line's height, which also keeps the divisor at 1 or more. A client
    // 440 high with a line height of 15 gives 440 / 16 = 27 lines, less 5 for the heading, so 22
    // rows. The result is at least 1, so paging always moves.
    const int32_t rows =
        program.store.saved.client_height / (std::max<int32_t>(line, 0) + 1) - kHeadingLines;
    return int16_t(std::max<int32_t>(rows, 1));
}

int16_t listing_page_columns(const Program& program, const TableListingState& state) {
    const int32_t column_width =
        std::max<int32_t>(kListingColumnChars * listing_char_width(program, state), 1);
    // The result is one less than the number of columns that fit, but at least 1. With characters
    // 8 wide a column takes 104, a client 640 wide fits 6, and the page is 5 columns.
    const int32_t columns = program.store.saved.client_width / column_width;
    return int16_t(std::max<int32_t>(columns, 2) - 1);
}

int16_t table_listing_screen(Program& program, TableListingState& state, Window client, Msg msg,
                             MsgParam mp1, MsgParam mp2) {
    switch (msg) {
    case Msg::Create: create(program, state, client); return 0;
    case Msg::Command: return run_command(program, state, client, ws::low16s(mp1));
    case Msg::Char: {
        // Releases are dropped before the invalidate below; otherwise every key would cause a
        // second repaint when let go.
        if (ws::char_flags(mp1) & ws::KEY_UP) return 0;
        const int16_t id = key_command(mp1, mp2);
        if (id != 0) return run_command(program, state, client, id);
        ws::invalidate(client, false);
        return 0;
    }
    case Msg::Paint: paint_table_listing(program, state, client); return 0;
    case Msg::Wheel: return scroll_by_wheel(program, state, client, ws::wheel_notches(mp1));
    default: return 0;
    }
}

// The lambda holds the shared pointer, so the state lives as long as the procedure does, and
// copies of the procedure work on one and the same state.
ScreenProc table_listing_screen_proc(std::shared_ptr<TableListingState> state) {
    return [state](Program& program, Window client, Msg msg, MsgParam mp1, MsgParam mp2) {
        return table_listing_screen(program, *state, client, msg, mp1, mp2);
    };
}

}  // namespace zqt
