// ZQTWINI: the installer. Run it in the directory that holds the
// distribution files.
#include "console/tool_options.h"
#include "installer/install_state.h"
#include "installer/installer_window.h"
#include "winsys/qt/qt_window_system.h"

namespace {

constexpr const char* kUsage = "usage: ZQTWINI (in the directory of the distribution files)\n";
constexpr const char* kDetails =
    "Installs ZQT/2 from the distribution files in the current directory, asking its\n"
    "questions in message boxes; the drive roots are ZQT_DRIVE_C, ZQT_DRIVE_D and\n"
    "ZQT_DRIVE_E (see README.md).\n"
    "  --help, --version\n";

}  // namespace

int main(int argc, char** argv) {
    // Comes before the window system is built, so asking for help or the version needs no display.
    if (zqt::answered_help_or_version(argc, argv, "ZQTWINI", kUsage, kDetails)) return 0;
    zqt::ws::QtWindowSystem window_system(argc, argv);
    zqt::ws::ScopedWindowSystem active(window_system);
    // Declared after the window system, so it is destroyed while that still exists. The installer
    // receives this state only, not the command line.
    zqt::InstallState state;
    return zqt::run_installer(state);
}
