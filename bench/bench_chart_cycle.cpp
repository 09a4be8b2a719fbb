// One Next Symbol cycle of the chart for a 28-column table of the sample
// distribution: select the next stock, compute the table, place and scale
// the graphs, and draw the chart on an off-screen image of 1000 x 740; the
// same over a market of 520 stocks on disk, for the breadth table too. The
// drawing alone is measured too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "chart/chart_cycle.h"
#include "chart/chart_drawing.h"
#include "chart/sample_chart.h"
#include "store/stock_cache.h"
#include "winsys/qt/qt_window_system.h"
#include "winsys/winsys.h"

namespace {

namespace fs = std::filesystem;
using namespace zqt;

const std::string kSourceDir = fs::path(__FILE__).parent_path().parent_path().string();

// The first table of the sample widened to 28 columns: the by-day columns of
// the other tables follow its own, each keeping its graph style.
// Without market columns (breadth and relative strength read the whole market).
enum class MarketColumns { kKept, kLeftOut };
bool reads_the_market(int16_t code) { return code == 54 || (code >= 80 && code <= 85); }

size_t widen_first_table(Program& program, MarketColumns market = MarketColumns::kKept) {
    Store& s = program.store;
    const size_t per = size_t(s.settings.columns_per_table);
    std::vector<ColumnDef> taken;
    for (size_t t = 0; t < s.tables.tables.size() && taken.size() < per; ++t) {
        for (size_t c = 0; c < per && taken.size() < per; ++c) {
            const ColumnDef& col = s.tables.columns[t * per + c];
            if (col.p0 == 0) break;
            if (col.p0 >= 180 || col.p0 == 31 || col.p0 == 1 || col.p0 == 32) continue;
            if (market == MarketColumns::kLeftOut && reads_the_market(col.p0)) continue;
            taken.push_back(col);
        }
    }
    for (size_t c = 0; c < taken.size(); ++c) s.tables.columns[c] = taken[c];
    return taken.size();
}

void start_list_with_28_columns(const fs::path& root) {
    std::string start = test::read_file(root / "START.ZQT");
    const size_t at = start.find("#27=12");
    if (at != std::string::npos) start.replace(at, 6, "#27=28");
    test::write_file(root / "START.ZQT", start);
}

struct Setup {
    test::SampleChart sample;
    bool ok = false;
    size_t columns = 0;
    Setup() {
        ok = sample.load(kSourceDir, start_list_with_28_columns);
        if (!ok) return;
        columns = widen_first_table(sample.program);
        sample.open_window(1000, 740);
        sample.show_table(0);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void next_symbol(Program& program) {
    StockCache& c = program.store.cache;
    c.current_stock = int16_t(c.current_stock + 1);
    if (c.current_stock > c.stock_count) c.current_stock = 0;
    select_stock(program.store, c.current_stock);
    c.current_stock = c.work_stock;
}

void chart_cycle(test::SampleChart& sample) {
    next_symbol(sample.program);
    prepare_chart(sample.program, sample.chart, RedrawRequest::kNewLayout);
    ws::PsHandle ps = ws::get_ps(sample.client);
    const ChartDrawResult r = draw_chart(sample.program, sample.chart, *ps, ChartSurface::kScreen);
    benchmark::DoNotOptimize(r);
}

void BM_NextSymbolCycle(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok || s.sample.program.store.settings.columns_per_table != 28) {
        state.SkipWithError("the sample did not load with 28 columns");
        return;
    }
    Program& program = s.sample.program;
    for (auto _ : state) chart_cycle(s.sample);
    state.counters["stocks"] = program.store.cache.stock_count;
    state.counters["columns"] = double(s.columns);
}
BENCHMARK(BM_NextSymbolCycle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same chart cycle over a market of 520 stocks on disk, read through the
// start list's cache of 52 (the sample's 20 stock files copied under 520
// symbols): the sample's MARKET BREADTH table next to the widened table
// without market columns. Every 52nd stock moves the window.
constexpr int kMarketStocks = 520;
constexpr int16_t kBreadthTable = 8;

struct MarketSetup {
    test::SampleChart sample;
    bool ok = false;
    size_t plain_columns = 0;
    MarketSetup() {
        ok = sample.load(kSourceDir, [](const fs::path& root) {
            start_list_with_28_columns(root);
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(root / "DATA"))
                if (e.path().extension() == ".DAT") files.push_back(e.path());
            std::sort(files.begin(), files.end());
            std::string listing = " Directory of C:\\ZQT2O\\DATA\n\n";
            for (int s = 1; s <= kMarketStocks && !files.empty(); ++s) {
                const std::string stem = "M" + std::to_string(s);
                fs::copy_file(files[size_t(s) % files.size()], root / "DATA" / (stem + ".DAT"),
                              fs::copy_options::overwrite_existing);
                char line[80];
                std::snprintf(line, sizeof line, "%-8s DAT      3252  1-01-94  12:00a\n", stem.c_str());
                listing += line;
            }
            test::write_file(root / "ALL" / "BASENAME", listing);
        });
        if (!ok) return;
        plain_columns = widen_first_table(sample.program, MarketColumns::kLeftOut);
        sample.open_window(1000, 740);
    }
};

MarketSetup& market_setup() {
    static MarketSetup s;
    return s;
}

void market_cycle(benchmark::State& state, int16_t table) {
    MarketSetup& s = market_setup();
    Program& program = s.sample.program;
    if (!s.ok || program.store.cache.stock_count != kMarketStocks || program.store.cache.cache_size != 52) {
        state.SkipWithError("the 520-stock market did not load with a cache of 52");
        return;
    }
    s.sample.show_table(table);
    for (auto _ : state) chart_cycle(s.sample);
    if (table == 0) state.counters["columns"] = double(s.plain_columns);
}

void BM_MarketBreadthTableCycle(benchmark::State& state) { market_cycle(state, kBreadthTable); }
void BM_MarketPlainTableCycle(benchmark::State& state) { market_cycle(state, 0); }
BENCHMARK(BM_MarketBreadthTableCycle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MarketPlainTableCycle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DrawOnly(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("the sample did not load");
        return;
    }
    for (auto _ : state) {
        ws::PsHandle ps = ws::get_ps(s.sample.client);
        const ChartDrawResult r = draw_chart(s.sample.program, s.sample.chart, *ps, ChartSurface::kScreen);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir = "/tmp/zqt-xdg-" + std::to_string(getuid());
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    ws::QtWindowSystem qt(argc, argv);
    ws::ScopedWindowSystem active(qt);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
