/*
 * Builds the table that gives each screen mode its procedure, first with placeholders and then
 * with the real screens.
 */
#include "shell/screen_table.h"

#include "chart/chart_screen.h"
#include "maintenance/automated_update.h"
#include "maintenance/earnings_screen.h"
#include "maintenance/daily_entry_screen.h"
#include "maintenance/historical_data_screen.h"
#include "maintenance/system_date_screen.h"
#include "shell/placeholder_screen.h"
#include "shell/start_screen.h"
#include "tables/column_editor_screen.h"
#include "tables/table_menu_screen.h"
#include "tables/table_listing_screen.h"

namespace zqt {

ScreenTable default_screen_table() {
    ScreenTable t;
    for (int mode = 0; mode < kScreenCount; ++mode) {
        const auto m = static_cast<ScreenMode>(mode);
        // m is captured by value, since it ends with each pass while the procedure lives on in the
        // table.
        t[m] = [m](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
            return placeholder_screen(p, m, w, msg, mp1, mp2);
        };
    }
    // These must follow the loop, which would otherwise overwrite them. A mode below kScreenCount
    // that has no line here keeps its placeholder; EXITING, at 99, is given no procedure by name.
    t[ScreenMode::START] = start_screen;
    t[ScreenMode::TABLE_MENU] = table_menu_screen_proc();
    t[ScreenMode::COLUMN_EDITOR] = column_editor_screen_proc();
    t[ScreenMode::CHART] = chart_screen_procedure();
    t[ScreenMode::SYSTEM_DATE] = system_date_screen_proc();
    t[ScreenMode::TABLE_LISTING] = table_listing_screen_proc();
    t[ScreenMode::HISTORICAL_DATA] = historical_data_screen_proc();
    t[ScreenMode::DAILY_DATA] = daily_entry_screen_proc();
    t[ScreenMode::EARNINGS] = earnings_screen_proc();
    t[ScreenMode::AUTOMATED_UPDATE] = automated_update_screen_proc();
    return t;
}

}  // namespace zqt
