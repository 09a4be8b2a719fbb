/*
 * Builds the chart's menu as a tree of items and sets the check marks that follow the chart's
 * state. The template holds only texts and command numbers; show_menu_checks works on a frame
 * window by the same numbers, so the two have to agree.
 */
#include "chart/chart_menu.h"

#include <string>
#include <vector>

#include "winsys/winsys.h"

namespace zqt {

namespace {

ws::MenuItem item(int16_t id, std::string text) { return ws::MenuItem{id, std::move(text), {}}; }

// A pull-down has id 0, as it only opens its list; the commands are the ids of the items inside.
ws::MenuItem pull_down(std::string text, std::vector<ws::MenuItem> items) {
    return ws::MenuItem{0, std::move(text), std::move(items)};
}

std::vector<ws::MenuItem> zoom_items() {
    std::vector<ws::MenuItem> items;
    // The zoom commands are consecutive, so Zoom 14 is kCmdFirstZoom + 13 and the zoom number can
    // be found from the id.
    for (int k = 1; k <= 14; ++k)
        items.push_back(item(int16_t(kCmdFirstZoom + k - 1), "Zoom " + std::to_string(k)));
    items.push_back(item(kCmdUnZoom, "UnZoom"));
    return items;
}

}  // namespace

// The range is an offset from kCmdFirstRange, so the range commands must stay consecutive and in
// order. Each one is set or cleared, which leaves at most one checked.
void show_menu_checks(ws::Window frame, int16_t range, int16_t line_width, bool timer_running) {
    for (int16_t id = kCmdFirstRange; id <= kCmdLastRange; ++id)
        ws::set_menu_check(frame, id, id - kCmdFirstRange == range);
    ws::set_menu_check(frame, kCmdLineWidth, line_width > 1);
    ws::set_menu_check(frame, kCmdTimerStart, timer_running);
}

ws::MenuTemplate chart_menu() {
    ws::MenuTemplate m;
    m.id = kChartMenuId;
    // Within each list the letters after the tildes differ, and a new item should keep to that.
    m.items = {
        item(kCmdNext, "~Next"),
        item(kCmdPrev, "~Prev"),
        item(kCmdSymbol, "~Symbol"),
        pull_down("~Table", {item(kCmdNextTable, "Next Table"), item(kCmdPreviousTable, "Previous Table"),
                             item(kCmdSelectTable, "Select Table"), item(kCmdDisplayTable, "Display Table"),
                             item(kCmdMarkTable, "Mark Table"), item(kCmdUnmarkTable, "UnMark Table"),
                             item(kCmdNextMarkedTable, "Next Marked Table"),
                             item(kCmdPrevMarkedTable, "Prev Marked Table"),
                             item(kCmdPrintGraph, "Print Graph"), item(kCmdLineWidth, "Line Width")}),
        pull_down("~Color", {item(21, "~Background"), item(22, "Bo~rder"), item(23, "~Hash"),
                             item(24, "~Day"), item(25, "Da~te"), item(26, "~Label"), item(27, "~Symbol"),
                             item(28, "~Notes"), item(kCmdPalette, "~Palette")}),
        pull_down("Ti~mer", {item(kCmdTimerStart, "~Start"), item(kCmdTimerStop, "S~top"),
                             item(kCmdTimerSet, "S~et")}),
        pull_down("~Range",
                  {item(41, "520 Days"), item(42, "390 Days"), item(43, "260 Days"), item(44, "130 Days")}),
        pull_down("~Zoom", zoom_items()),
        item(kCmdNotes, "N~otes"),
        item(kCmdExit, "E~xit"),
    };
    return m;
}

}  // namespace zqt
