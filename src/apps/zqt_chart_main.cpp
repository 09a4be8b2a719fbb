// zqt-chart: charts into PNG, PDF or SVG files, without a screen.
#include <memory>

#include "chart/zqt_chart.h"
#include "winsys/qt/qt_window_system.h"

int main(int argc, char** argv) {
    zqt::ChartRequest request;
    if (const int status = zqt::read_chart_arguments(argc, argv, request); status >= 0) return status;
    zqt::ws::use_off_screen_platform();
    zqt::ws::QtWindowSystem window_system(argc, argv);
    zqt::ws::ScopedWindowSystem active(window_system);
    auto program = std::make_unique<zqt::Program>();
    return zqt::write_charts(*program, request);
}
