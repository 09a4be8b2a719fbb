// ZQT2OS2: the charting application.
#include <memory>

#include "console/tool_options.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "winsys/qt/qt_window_system.h"

namespace {

constexpr const char* kUsage = "usage: ZQT2OS2 [START_LIST]\n";
constexpr const char* kDetails =
    "Charts, lists and keeps current the stocks of the group that the start list names.\n"
    "  START_LIST  the start list (default START.ZQT in the current directory)\n"
    "  --help, --version\n"
    "DOS file names map to this system through ZQT_ROOT, ZQT_DRIVE_C, ZQT_DRIVE_D and\n"
    "ZQT_DRIVE_E (see README.md).\n";

}  // namespace

int main(int argc, char** argv) {
    // Answered before the window system starts, so that it needs no display.
    if (zqt::answered_help_or_version(argc, argv, "ZQT2OS2", kUsage, kDetails)) return 0;
    // Declaration order matters: locals are destroyed in reverse, so program goes first, then the
    // scope that makes the window system active, and the window system last.
    zqt::ws::QtWindowSystem window_system(argc, argv);
    zqt::ws::ScopedWindowSystem active(window_system);
    auto program = std::make_unique<zqt::Program>();
    // Without an argument a null pointer is passed, which stands for the default start list
    // described in the help text.
    return zqt::run_program(*program, argc > 1 ? argv[1] : nullptr);
}
