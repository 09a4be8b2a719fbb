/*
 * Draws the daily entry screen through the shared entry painter, passing it a callback that writes
 * the group's stock range in the left and right panels and ONE DAY in the centre. When the painter
 * returns true, the value dialog opens for the current row.
 */
#include <algorithm>
#include <cstdio>

#include "maintenance/daily_entry_parts.h"

namespace zqt {

namespace {

// The centre panel's boxes end here (frame units).
constexpr int32_t kCentreOuterRight = 450;
constexpr int32_t kCentreInnerRight = 445;

}  // namespace

void paint_daily_entry(Program& program, DailyEntryState& state, ws::Window client) {
    const auto texts = [&program](ws::PresentationSpace& ps, const EntryPanelPlaces& at, int32_t cw) {
        const int32_t first = int32_t(program.engine.group_start) + 1;
        // The minimum keeps a short last group from naming stocks past the count: a group start of
        // 520 with 700 stocks gives 0521 to 0700.
        const int32_t last = std::min<int32_t>(int32_t(program.engine.group_start) + kDailyGroupLength,
                                               program.store.cache.stock_count);
        char from[32];
        char to[32];
        std::snprintf(from, sizeof from, "SYMBOL : %4.4d", int(first));
        std::snprintf(to, sizeof to, "TO : %4.4d", int(last));
        for (const int32_t xc : {at.left_centre, at.right_centre}) {
            ps.text_at({xc - 8 * cw, at.upper}, from);
            ps.text_at({xc - 8 * cw + 5 * cw + (9 * cw) / 10, at.lower}, to);
        }
        ps.text_at({at.centre_centre - 5 * cw, at.lower}, "ONE DAY");
    };
    if (paint_entry_screen(program, state, daily_entry_shape(), client, kCentreOuterRight,
                           kCentreInnerRight, texts))
        modify_daily_value(program, state, client);
}

}  // namespace zqt
