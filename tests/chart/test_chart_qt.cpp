// The chart on the real back end: screenshots of every sample table, and a
// page printed through CUPS to a PDF.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "winsys/window_system.h"

#include "chart/chart_layout.h"
#include "chart/chart_printing.h"
#include "sample_chart.h"
#include "winsys/qt/qt_window_system.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

// The sample distribution's charts in a real (off-screen) window.
class SampleChartQt : public ::testing::Test {
protected:
    ws::QtWindowSystem qt;
    ws::ScopedWindowSystem active{qt};
    test::SampleChart sample;

    void open_sample(int32_t width, int32_t height) {
        ASSERT_TRUE(sample.load(ZQT_SOURCE_DIR)) << sample.report.message;
        sample.open_window(width, height);
    }
};
using ChartScreenshots = SampleChartQt;
using ChartPrinting = SampleChartQt;

TEST_F(ChartScreenshots, EveryTableOfTheSampleDistribution) {
    ASSERT_NO_FATAL_FAILURE(open_sample(1000, 740));
    const fs::path out = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(out);

    int shown = 0;
    const int16_t tables = int16_t(sample.program.store.tables.tables.size());
    for (int16_t t = 0; t < tables; ++t) {
        // Spare tables (an empty first column) and tables for the listing have no chart.
        const ColumnDef& first =
            sample.program.store.tables
                .columns[size_t(t) * size_t(sample.program.store.settings.columns_per_table)];
        if (first.p0 == 0 || !sample.show_table(t)) continue;
        char name[32];
        std::snprintf(name, sizeof name, "chart_table_%02d.png", t + 1);
        ws::invalidate(sample.client, false);
        ASSERT_TRUE(ws::save_window_image(sample.client, (out / name).string())) << name;
        EXPECT_GT(fs::file_size(out / name), 5000u) << name;
        ++shown;
    }
    EXPECT_GE(shown, 10);

    // The same chart with a line width of 3, over 130 days, zoomed on its first graph,
    // and a page of notes.
    sample.show_table(0);
    sample.chart.line_width = 3;
    sample.program.store.saved.chart_range = 3;
    sample.chart.zoom = graph_key(current_table_columns(sample.program.store)[0]);
    prepare_chart(sample.program, sample.chart, RedrawRequest::kNewLayout);
    ws::invalidate(sample.client, false);
    ASSERT_TRUE(ws::save_window_image(sample.client, (out / "chart_zoom_130_width3.png").string()));

    sample.notes_page = true;
    ws::invalidate(sample.client, false);
    ASSERT_TRUE(ws::save_window_image(sample.client, (out / "chart_notes_page.png").string()));
    EXPECT_TRUE(sample.chart.notes.showing);
}

TEST_F(ChartScreenshots, HalfWidthLayoutAtTheSmallestWindow) {
    ASSERT_NO_FATAL_FAILURE(open_sample(620, 460));
    Store& s = sample.program.store;
    // Table 2 (Wilder RSI) with its price graph in the top left half and a copy of it
    // on the right, over the RSI in the bottom half.
    const size_t per = size_t(s.settings.columns_per_table);
    ColumnDef* cols = &s.tables.columns[per];
    cols[0].p2 = int16_t(cols[0].p2 / 100 * 100 + 16 + 7);
    cols[2] = cols[0];
    cols[2].p2 = int16_t(3 * 100 + 32 + 7);
    cols[2].p8 = 1;
    ASSERT_TRUE(sample.show_table(1));
    ws::invalidate(sample.client, false);
    const fs::path out = fs::path(ZQT_BUILD_DIR) / "screenshots";
    fs::create_directories(out);
    ASSERT_TRUE(ws::save_window_image(sample.client, (out / "chart_half_width_620x460.png").string()));
}

// A field of pdfinfo's output, without the padding.
std::string pdf_field(const std::string& info, const std::string& key) {
    const size_t at = info.find(key + ":");
    if (at == std::string::npos) return {};
    size_t from = info.find_first_not_of(' ', at + key.size() + 1);
    const size_t to = info.find('\n', at);
    if (from == std::string::npos || from > to) return {};
    return info.substr(from, to - from);
}

std::set<fs::path> pdfs(const fs::path& dir) {
    std::set<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        // cups-pdf names a job after its title: ZQTPr-job_N.pdf (some versions
        // decorate the title, ZQTPr__F-job_N.pdf).
        if (e.path().filename().string().rfind("ZQTPr", 0) == 0 &&
            e.path().filename().string().find("-job_") != std::string::npos)
            out.insert(e.path());
    return out;
}

TEST_F(ChartPrinting, PrintsOnePageNamedZQTPrOnTheDefaultPrinter) {
    if (!std::getenv("ZQT_CUPS_READY"))
        GTEST_SKIP() << "no CUPS daemon with a default PDF printer here (run under "
                        "tools/with-test-services.sh as root)";
    if (!ws::has_default_printer())
        GTEST_SKIP() << "ZQT_CUPS_READY is set but Qt sees no default printer (is cupsd running?)";
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const fs::path pdf_dir = fs::path(home) / "PDF";
    const std::set<fs::path> before = pdfs(pdf_dir);

    ASSERT_NO_FATAL_FAILURE(open_sample(1000, 740));
    ASSERT_TRUE(sample.show_table(0));
    sample.chart.redraw_request = RedrawRequest::kPrint;
    ASSERT_TRUE(print_chart(sample.program, sample.chart));
    EXPECT_EQ(sample.chart.redraw_request, RedrawRequest::kFullRebuild);

    fs::path arrived;
    for (int i = 0; i < 200 && arrived.empty(); ++i) {
        for (const fs::path& p : pdfs(pdf_dir))
            if (!before.count(p)) arrived = p;
        if (arrived.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(arrived.empty()) << "no ZQTPr...-job_N.pdf arrived in " << pdf_dir;
    // The file may still be growing: wait until pdfinfo can read it whole.
    std::string info;
    for (int i = 0; i < 100; ++i) {
        info = test::command_output("pdfinfo '" + arrived.string() + "' 2>/dev/null");
        if (info.find("Pages:") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Ghostscript's PostScript path may keep the title's parentheses.
    const std::string title = pdf_field(info, "Title");
    EXPECT_TRUE(title == "ZQTPr" || title == "(ZQTPr)") << info;
    EXPECT_EQ(pdf_field(info, "Pages"), "1") << info;
}

TEST_F(ChartPrinting, WithNoDefaultPrinterNothingIsPrintedOrShown) {
    ASSERT_NO_FATAL_FAILURE(open_sample(620, 460));
    ASSERT_TRUE(sample.show_table(0));
    ws::invalidate(sample.client, false);
    ASSERT_TRUE(ws::save_window_image(sample.client,
                                      (fs::path(ZQT_BUILD_DIR) / "chart_before_print.png").string()));
    ASSERT_FALSE(qt.find(sample.client)->invalid);
    // The printer query answers as it does when no default printer is set.
    int asked = 0;
    const PrinterOpener no_printer = [&](std::string_view document, int32_t cx,
                                         int32_t cy) -> std::unique_ptr<ws::PrintJob> {
        ++asked;
        EXPECT_EQ(document, "ZQTPr");
        EXPECT_EQ(cx, 720);
        EXPECT_EQ(cy, 510);
        return nullptr;
    };
    sample.chart.redraw_request = RedrawRequest::kPrint;
    EXPECT_FALSE(print_chart(sample.program, sample.chart, no_printer));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sample.chart.redraw_request, RedrawRequest::kFullRebuild);
    EXPECT_TRUE(qt.find(sample.client)->invalid);  // the screen is drawn again
}

}  // namespace
}  // namespace zqt
