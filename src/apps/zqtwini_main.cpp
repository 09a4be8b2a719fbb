// ZQTWINI: the installer. Run it in the directory that holds the
// distribution files.
#include "installer/install_state.h"
#include "installer/installer_window.h"
#include "winsys/qt/qt_window_system.h"

int main(int argc, char** argv) {
    zqt::ws::QtWindowSystem window_system(argc, argv);
    zqt::ws::ScopedWindowSystem active(window_system);
    zqt::InstallState state;
    return zqt::run_installer(state);
}
