#pragma once
// zqt-chart: the chart of a table for stocks of a group, written to PNG, PDF
// or SVG files without a screen.
#include <cstdint>
#include <string>

#include "chart/chart_export.h"
#include "engine/console_selection.h"
#include "shell/program.h"

namespace zqt {

struct ChartRequest {
    ConsoleSelection selection;
    int16_t range_setting = -1;  // -1: as the parameter file says
    long zoom_column = 0;        // 0: not zoomed
    ChartPicture picture;
    std::string output;  // may hold %s, replaced by the symbol
    ws::DrawingFormat format = ws::DrawingFormat::Png;
};

// Reads the arguments. Returns -1 when the charts are to be drawn, else the
// exit status: 0 after --help or --version, 2 after a usage error (both
// printed). Needs no window system.
int read_chart_arguments(int argc, char** argv, ChartRequest& request);

// Loads the group as the start-up does and writes one file per stock. Exit
// status 0; 2 for a table, stock or zoom column the files do not hold, or
// several stocks for one file name; 4 when the start-up fails; 5 when another
// program keeps the group; 1 when a file cannot be written.
int write_charts(Program& program, const ChartRequest& request);

// The file name for a stock: every "%s" replaced by its symbol without
// trailing blanks, whose characters other than letters, digits, "-" and "_" become "_" so that the
// name stays in its directory.
std::string chart_file_name(const std::string& pattern, const std::string& symbol);

}  // namespace zqt
