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
    t[0] = start_screen;
    for (int mode = 1; mode < kScreenCount; ++mode) {
        const auto m = static_cast<ScreenMode>(mode);
        t[mode] = [m](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
            return placeholder_screen(p, m, w, msg, mp1, mp2);
        };
    }
    t[1] = table_menu_screen_proc();
    t[2] = column_editor_screen_proc();
    t[3] = chart_screen_procedure();
    t[4] = system_date_screen_proc();
    t[5] = table_listing_screen_proc();
    t[6] = historical_data_screen_proc();
    t[7] = daily_entry_screen_proc();
    t[8] = earnings_screen_proc();
    t[9] = automated_update_screen_proc();
    return t;
}

}  // namespace zqt
