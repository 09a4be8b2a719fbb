/*
 * Serves as a simple page for a screen mode: creation shows the client window and asks for a
 * repaint, painting writes the name and a notice, and a key press leaves through switch_screen().
 * The status from switch_screen() is passed back to the caller; the other messages return 0.
 */
#include "shell/placeholder_screen.h"

#include "shell/screen_switch.h"
#include "winsys/winsys.h"

namespace zqt {

// A mode without a case gives an empty string, not null, so the result can be drawn as it is.
const char* screen_name(ScreenMode mode) {
    switch (mode) {
    case ScreenMode::START: return "START";
    case ScreenMode::TABLE_MENU: return "TABLE FUNCTION MENU";
    case ScreenMode::COLUMN_EDITOR: return "COLUMN EDITOR";
    case ScreenMode::CHART: return "CHART";
    case ScreenMode::SYSTEM_DATE: return "SYSTEM DATE UPDATE";
    case ScreenMode::TABLE_LISTING: return "TABLE LISTING";
    case ScreenMode::HISTORICAL_DATA: return "HISTORICAL DATA";
    case ScreenMode::DAILY_DATA: return "DAILY DATA";
    case ScreenMode::EARNINGS: return "EARNINGS";
    case ScreenMode::AUTOMATED_UPDATE: return "AUTOMATED UPDATE";
    case ScreenMode::EXITING: return "EXITING";
    }
    return "";
}

ScreenMode placeholder_next_mode(const Program& program, ScreenMode mode) {
    switch (mode) {
    case ScreenMode::TABLE_MENU: return ScreenMode::EXITING;
    case ScreenMode::SYSTEM_DATE:
        // In start-up phase 2 the key leads back to START so that the start-up can go on;
        // otherwise to the menu.
        return program.startup.startup_phase == 2 ? ScreenMode::START : ScreenMode::TABLE_MENU;
    default: return ScreenMode::TABLE_MENU;
    }
}

namespace {

void paint(Program& program, ScreenMode mode, ws::Window client) {
    ws::PsHandle ps = ws::begin_paint(client);
    if (!ps) return;
    const ws::Rect r = ws::query_window_rect(client);
    ps->fill_rect(r, CLR_DARKGRAY);
    ps->set_colour(CLR_WHITE);
    // Falls back to 16 while no line height is known.
    const int32_t line = program.shell.line_height > 0 ? program.shell.line_height : 16;
    const int32_t x = 20;
    // y grows upward, so lines go down by subtraction: a top of 400 and a line of 16 give 368, 336
    // and 320.
    int32_t y = r.y_top - 2 * line;
    ps->text_at({x, y}, screen_name(mode));
    y -= 2 * line;
    ps->text_at({x, y}, "This screen is not yet available.");
    y -= line;
    ps->text_at({x, y}, mode == ScreenMode::TABLE_MENU ? "Press any key to leave the program."
                        : mode == ScreenMode::SYSTEM_DATE
                            ? "Press any key to continue."
                            : "Press any key to return to the table function menu.");
}

}  // namespace

int16_t placeholder_screen(Program& program, ScreenMode mode, ws::Window client, ws::Msg msg,
                           ws::MsgParam mp1, ws::MsgParam) {
    switch (msg) {
    case ws::Msg::Create:
        // The frame gets its size before the client window is shown.
        if (mode == ScreenMode::TABLE_MENU || mode == ScreenMode::SYSTEM_DATE)
            restore_saved_window_size_once(program, client);
        show_client(client);
        ws::invalidate(client, false);
        return 0;
    case ws::Msg::Paint: paint(program, mode, client); return 0;
    case ws::Msg::Char:
        // Releases are ignored, so letting go of the key that led here does not leave this screen
        // at once.
        if (ws::char_flags(mp1) & ws::KEY_UP) return 0;
        if (mode == ScreenMode::SYSTEM_DATE) program.startup.pending_update = 0;  // as CONTINUE
        return switch_screen(program, client, placeholder_next_mode(program, mode));
    default: return 0;
    }
}

}  // namespace zqt
