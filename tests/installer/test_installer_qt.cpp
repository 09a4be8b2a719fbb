// The installer on the real back end, off screen: the message boxes are
// answered by clicking their buttons, and the program ends by itself after
// the last note.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "installer/install_state.h"
#include "installer/installer_window.h"
#include "winsys/qt/qt_window_system.h"
#include "winsys/winsys.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

// The installer runs from start to finish in one blocking call, so the test drives it from inside
// with a timer. While a message box is modal, the box's own event loop keeps that timer firing,
// and the handler notes the box's text and title and clicks a button. Once the call returns, the
// notes are compared with the expected dialogue and the scratch directory is searched for the
// installed files.
TEST(InstallerOnQt, AnsweredBoxesInstallAndTheProgramEnds) {
    test::ScratchDir dir;
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    // The tree is flattened: a file at any depth lands in the scratch root under its bare name.
    // Two files of the same name would make copy_file throw, since it refuses an existing target.
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZQT_SOURCE_DIR) / "dist"))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());

    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem active(qt);
    InstallState state;
    std::vector<std::string> texts;
    std::vector<std::string> titles;
    // Yes to the drive C: question and to the desktop question, No elsewhere.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const std::string text = box->text().toStdString();
        texts.push_back(text);
        titles.push_back(box->windowTitle().toStdString());
        // The frame can only be measured while the installer is running, so the first box is used
        // as the moment to do it.
        if (texts.size() == 1) {
            const ws::WindowPos pos = ws::query_window_pos(state.frame);
            EXPECT_EQ(pos.cx, 360);
            EXPECT_EQ(pos.cy, 200);
            EXPECT_EQ(ws::query_window_text(state.frame), "ZQT/2 V2 For OS/2 Installation");
        }
        const bool yes = text == "Install to Drive C: ?" ||
                         text == "Create Desktop Folder For ZQT/2 V2.1 For OS/2 Version?";
        QAbstractButton* button = box->button(box->standardButtons() & QMessageBox::Ok ? QMessageBox::Ok
                                              : yes                                    ? QMessageBox::Yes
                                                                                       : QMessageBox::No);
        // button() gives null when the box lacks that button. The box then stays open and is noted
        // again at each tick, until the limit below closes it.
        if (button) button->click();
        if (texts.size() > 40) box->done(QMessageBox::Yes);  // never hang the suite
    });
    answerer.start(5);
    run_installer(state);
    answerer.stop();

    EXPECT_EQ(texts, (std::vector<std::string>{"Install to Drive C: ?",
                                               "Are you using a 256-color graphics driver?",
                                               "Are your data files TC2000 format?",
                                               "Are your data files MetaStock format?",
                                               "Create Desktop Folder For ZQT/2 V2.1 For OS/2 Version?",
                                               "Note : This install program may be executed multiple times",
                                               "ZQT/2 V2.1 For OS/2 Installation Complete!"}));
    for (const std::string& t : titles) EXPECT_EQ(t, "ZqtOS2");
    EXPECT_TRUE(fs::is_regular_file(dir / "ZQT2O" / "DATA" / "ALD.DAT"));
    EXPECT_TRUE(
        fs::is_regular_file(dir / "xdg" / "applications" / "ZQT2V21C_FOLDER" / "ZQT2_OS2S.desktop"));
    EXPECT_TRUE(
        fs::is_regular_file(dir / "config" / "menus" / "applications-merged" / "ZQT2V21C_FOLDER.menu"));
    // The variables belong to the whole process, so they must not outlive this test.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zqt
