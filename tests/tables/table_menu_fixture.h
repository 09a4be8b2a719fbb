#pragma once
// The program started on the sample distribution with the record window
// system, up to the table function menu. The other screens are stand-ins that
// note their creation and return to the menu on any key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/test_support.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/screen_switch.h"
#include "tables/table_menu_screen.h"
#include "winsys/record/record_window_system.h"
#include "winsys/winsys.h"

namespace zqt::test {

inline constexpr const char* kSampleStartList = "\\ZQT2O\\START.ZQT";

// The sample distribution as the installer lays it out under dir, with the
// group directory ALL as the current directory (where the desktop objects
// start the program).
inline bool lay_out_sample(const ScratchDir& dir) {
    const std::string command =
        std::string("bash '") + ZQT_SOURCE_DIR + "/tools/lay-out-sample.sh' '" + dir.path().string() + "'";
    if (std::system(command.c_str()) != 0) return false;
    std::filesystem::current_path(dir / "ZQT2O/ALL");
    return true;
}

// Settings of the laid-out sample's start list changed in place, each given
// as its text before and after ("#25=1" to "#25=0": no timed update).
inline void change_sample_start_list(const ScratchDir& dir,
                                     std::initializer_list<std::pair<std::string, std::string>> changes) {
    std::string list = dir.read("ZQT2O/START.ZQT");
    for (const auto& [from, to] : changes) list.replace(list.find(from), from.size(), to);
    dir.write("ZQT2O/START.ZQT", list);
}

class TableMenuTest : public ::testing::Test {
protected:
    ScratchDir dir;
    ws::RecordWindowSystem rec;
    ws::ScopedWindowSystem active{rec};
    std::unique_ptr<Program> program = std::make_unique<Program>();
    std::shared_ptr<TableMenuState> menu = std::make_shared<TableMenuState>();
    std::vector<int> reached;  // modes whose screens were created, in order

    void SetUp() override {
        program->screens[ScreenMode::TABLE_MENU] = table_menu_screen_proc(menu);
        for (int m = 2; m < kScreenCount; ++m)
            program->screens[ScreenMode(m)] = [this, m](Program& p, ws::Window w, ws::Msg msg, ws::MsgParam,
                                                        ws::MsgParam) -> int16_t {
                if (msg == ws::Msg::Create) {
                    reached.push_back(m);
                    show_client(w);
                }
                if (msg == ws::Msg::Char) return switch_screen(p, w, ScreenMode::TABLE_MENU);
                return 0;
            };
    }

    // Runs the start-up on the sample distribution; it ends on the menu.
    void start() {
        ASSERT_TRUE(lay_out_sample(dir));
        apply_command_line(program->store.names, kSampleStartList);
        open_main_window(*program);
        rec.pump();
        ASSERT_TRUE(rec.message_boxes().empty()) << rec.message_boxes()[0].text;
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }

    ws::Window client() const { return program->shell.client; }
    ws::Window control(int16_t id) const { return ws::window_from_id(client(), id); }
    const ws::WindowData& data(int16_t id) { return *rec.find(control(id)); }
    StockCache& cache() { return program->store.cache; }

    void press(int16_t id) {
        rec.press(client(), id);
        rec.pump();
    }
    void key(ws::VKey vk) {
        rec.type_key(vk);
        rec.pump();
    }
    void type(char c) {
        rec.type_char(c);
        rec.pump();
    }
    // Back from a stand-in screen to the menu.
    void return_to_menu() {
        rec.type_char(' ', client());
        rec.pump();
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }

    // The texts drawn since the display list was last cleared.
    bool drew(const std::string& text) const { return rec.has_text(text); }
    const ws::DrawOp* text_op(const std::string& text) const {
        for (const auto& op : rec.ops())
            if (op.kind == ws::DrawOp::Kind::Text && op.text == text) return &op;
        return nullptr;
    }
};

}  // namespace zqt::test
