#pragma once
// A fresh program on the record window system, in a scratch directory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "shell/program.h"
#include "shell/wnd_proc.h"
#include "winsys/record/record_window_system.h"

namespace zqt::test {

// The distribution files laid out as installed: the group's files in the
// scratch directory, the rest under \ZQT2O.
void install_distribution(const ScratchDir& dir);

// One message as a test screen saw it.
struct Seen {
    int mode;
    ws::Msg msg;
    ws::MsgParam mp1;
    ws::MsgParam mp2;
};

class ShellTest : public ::testing::Test {
protected:
    ScratchDir dir;
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active{rec};
    std::unique_ptr<Program> program = std::make_unique<Program>();
    std::vector<Seen> seen;

    // A test screen for mode m: records what it gets and answers status.
    void install_test_screen(int m, int16_t status = 0) {
        program->screens[ScreenMode(m)] = [this, m, status](Program&, ws::Window, ws::Msg msg,
                                                            ws::MsgParam mp1, ws::MsgParam mp2) -> int16_t {
            seen.push_back({m, msg, mp1, mp2});
            return status;
        };
    }

    // The main window with its client run by WndProc, without the start-up.
    ws::StdWindow open_window() {
        return ws::create_std_window("test",
                                     [this](ws::Window w, ws::Msg msg, ws::MsgParam mp1, ws::MsgParam mp2) {
                                         return WndProc(*program, w, msg, mp1, mp2);
                                     });
    }

    void install_distribution() const { test::install_distribution(dir); }
};

}  // namespace zqt::test
