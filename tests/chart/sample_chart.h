#pragma once
// The sample distribution laid out in a scratch directory and loaded the way
// start-up loads it, ready for charts of its tables (group ALL, 1000 x 740).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "chart/chart_cycle.h"
#include "chart/chart_drawing.h"
#include "chart/chart_state.h"
#include "common/test_support.h"
#include "engine/startup_loading.h"
#include "shell/program.h"
#include "winsys/winsys.h"

namespace zqt::test {

struct SampleChart {
    ScratchDir dir;
    Program program;
    ChartState chart;
    StartupReport report;
    ws::Window frame = ws::NO_WINDOW;
    ws::Window client = ws::NO_WINDOW;
    bool notes_page = false;  // paint the next notes page instead of the chart

    // Lays out and loads the sample; false (with report.message) on failure.
    // adjust may change the laid-out files (under the install root) first.
    bool load(const std::string& source_dir,
              const std::function<void(const std::filesystem::path&)>& adjust = {}) {
        const std::string cmd =
            "'" + source_dir + "/tools/lay-out-sample.sh' '" + dir.path().string() + "'";
        if (std::system(cmd.c_str()) != 0) {
            report.message = "lay-out-sample.sh failed";
            return false;
        }
        if (adjust) adjust(dir.path() / "ZQT2O");
        std::filesystem::current_path(dir.path() / "ZQT2O" / "ALL");
        program.store.names.set(kStartList, "\\ZQT2O\\START.ZQT");
        StartupHooks hooks;
        hooks.skip_date_confirmation = true;
        report = run_startup_loading(program.store, program.engine, program.startup, hooks);
        program.store.cache.current_stock = 1;
        return report.result == StartupResult::kDone;
    }

    // A window whose paint draws the chart, with a client of width x height.
    void open_window(int32_t width, int32_t height) {
        ws::StdWindow w =
            ws::create_std_window("ZQT/2 chart",
                                  [this](ws::Window win, ws::Msg msg, ws::MsgParam mp1,
                                         ws::MsgParam mp2) -> ws::MsgResult {
                                      if (msg != ws::Msg::Paint)
                                          return ws::default_window_proc(win, msg, mp1, mp2);
                                      ws::PsHandle ps = ws::begin_paint(win);
                                      if (!notes_page || !draw_notes_page(program, chart, *ps))
                                          draw_chart(program, chart, *ps, ChartSurface::kScreen);
                                      return 0;
                                  });
        frame = w.frame;
        client = w.client;
        const int32_t border = ws::query_sys_value(ws::SysValue::SizeBorderWidth);
        const int32_t title = ws::query_sys_value(ws::SysValue::TitleBarHeight);
        ws::set_window_pos(frame, 0, 0, width + 2 * border, height + title + 2 * border,
                           ws::SWP_SIZE | ws::SWP_SHOW);
        const ws::WindowPos pos = ws::query_window_pos(client);
        program.store.saved.client_width = pos.cx;
        program.store.saved.client_height = pos.cy;
        program.shell.sized_width = pos.cx;
        program.shell.sized_height = pos.cy;
        program.shell.client = client;
    }

    // The graphs of table t for the current stock; false for a table the
    // chart cannot show (its first column is a comparison).
    bool show_table(int16_t t) {
        program.store.tables.current_table = t;
        prepare_chart(program, chart, RedrawRequest::kFullRebuild);
        const auto cols = std::span<const ColumnDef>(program.store.tables.columns)
                              .subspan(size_t(t) * size_t(program.store.settings.columns_per_table));
        for (size_t c = 0; c < size_t(program.store.settings.columns_per_table); ++c)
            if (cols[c].p0 >= 180) return false;
        return true;
    }
};

}  // namespace zqt::test
