// ZQT2OS2: the charting application.
#include <memory>

#include "shell/main_window.h"
#include "shell/program.h"
#include "winsys/qt/qt_window_system.h"

int main(int argc, char** argv) {
    zqt::ws::QtWindowSystem window_system(argc, argv);
    zqt::ws::ScopedWindowSystem active(window_system);
    auto program = std::make_unique<zqt::Program>();
    return zqt::run_program(*program, argc > 1 ? argv[1] : nullptr);
}
