#pragma once
// The chart's menu bar (menu resource 3) and the command ids it sends.
#include <cstdint>

#include "winsys/messages.h"
#include "winsys/templates.h"

namespace zqt {

inline constexpr int16_t kChartMenuId = 3;

enum ChartCommand : int16_t {
    kCmdNextTable = 11,
    kCmdPreviousTable = 12,
    kCmdSelectTable = 13,
    kCmdDisplayTable = 14,
    kCmdMarkTable = 15,
    kCmdUnmarkTable = 16,
    kCmdNextMarkedTable = 17,
    kCmdPrevMarkedTable = 18,
    kCmdPrintGraph = 19,
    kCmdLineWidth = 20,
    kCmdFirstElementColour = 21,  // 21..28: element colours 0..7
    kCmdLastElementColour = 28,
    kCmdPalette = 29,
    kCmdTimerStart = 31,
    kCmdTimerStop = 32,
    kCmdTimerSet = 33,
    kCmdFirstRange = 41,  // 41..44: 520, 390, 260, 130 days
    kCmdLastRange = 44,
    kCmdUnZoom = 60,
    kCmdFirstZoom = 61,  // 61..74: Zoom 1 .. Zoom 14
    kCmdLastZoom = 74,
    kCmdNotes = 81,
    kCmdNext = 131,
    kCmdPrev = 132,
    kCmdSymbol = 133,
    kCmdExit = 134,
};

ws::MenuTemplate chart_menu();

// The menu's check marks on the frame: the range shown (0..3), Line Width
// while the lines are wider than 1, Start while the timer runs.
void show_menu_checks(ws::Window frame, int16_t range, int16_t line_width, bool timer_running);

}  // namespace zqt
