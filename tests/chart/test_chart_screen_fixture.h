#pragma once
// The chart screen through WndProc on the record window system: the small
// native installation (stocks AAA, BBB, CCC; table 0 "PRICE AND VOLUME",
// table 1 "LAST PRICES" whose first column is a comparison) loaded by the
// real start-up, with test screens for the table function menu (1) and the
// table listing (5).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/chart_screen.h"
#include "common/sample_installation.h"
#include "common/test_support.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/wnd_proc.h"
#include "winsys/record/record_window_system.h"

namespace zqt::test {

class ChartScreenTest : public ::testing::Test {
protected:
    ScratchDir dir;
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active{rec};
    std::unique_ptr<Program> program = std::make_unique<Program>();
    std::shared_ptr<ChartState> chart = std::make_shared<ChartState>();
    std::vector<int> created;  // the test screens' creation messages, by mode

    void SetUp() override {
        lay_out_installation(dir);
        program->screens[ScreenMode::CHART] = chart_screen_procedure(chart);
        for (int m : {1, 5}) {
            program->screens[ScreenMode(m)] = [this, m](Program&, ws::Window, ws::Msg msg, ws::MsgParam,
                                                        ws::MsgParam) -> int16_t {
                if (msg == ws::Msg::Create) created.push_back(m);
                return 0;
            };
        }
        open_main_window(*program);
        rec.pump();
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
        created.clear();
    }

    ws::Window client() const { return program->shell.client; }
    ws::Window frame() const { return program->shell.frame; }
    Store& store() { return program->store; }
    int16_t stock() const { return program->store.cache.current_stock; }
    int16_t table() const { return program->store.tables.current_table; }

    // The hand-over from the table function menu: mode 3 and its creation.
    void enter_chart() {
        program->shell.screen_mode = ScreenMode::CHART;
        WndProc(*program, client(), ws::Msg::Create, 0, 0);
        rec.pump();
    }
    void menu(int16_t id) {
        rec.choose_menu(frame(), id);
        rec.pump();
    }
    void key(ws::VKey vk) {
        rec.type_key(vk, client());
        rec.pump();
    }
    void letter(char c) {
        rec.type_char(c, client());
        rec.pump();
    }
    // Draw operations on the chart window since the last clear.
    size_t chart_ops() const {
        size_t n = 0;
        for (const auto& op : rec.ops()) n += op.surface == client();
        return n;
    }
    bool chart_shows(const std::string& text) const {
        for (const auto& op : rec.ops())
            if (op.surface == client() && op.kind == ws::DrawOp::Kind::Text &&
                op.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

}  // namespace zqt::test
