// The automated update without its screen: a daily update of 52 stocks from
// a 300-line capture log, whole, next to the capture lines alone. A paced
// update does 20 ms of this work in each 100 ms tick.
#include <benchmark/benchmark.h>

#include <string>

#include "common/native_writer.h"
#include "common/sample_installation.h"
#include "common/test_support.h"
#include "engine/engine_state.h"
#include "engine/startup_loading.h"
#include "maintenance/update/update_run.h"
#include "maintenance/update/update_setup.h"
#include "store/file_service.h"

namespace zqt {
namespace {

// Times a daily update at two depths over the same generated data. Installation writes stock
// files, a listing and a capture log to a scratch directory, then goes through the startup
// loading. The first benchmark times set-up and the whole run in each iteration, while the second
// sets up once and times only the capture calls on the text held in memory. Both pass in receivers
// with empty bodies, so drawing adds no cost.
constexpr int kStocks = 52;
constexpr int kLines = 300;

// The stock files, the listing and the quote lines all take their names from here, so the symbols
// in the capture match stocks of the installation.
std::string symbol(int k) { return "S" + std::to_string(k); }

// A Dow Jones daily quote line: symbol at column 0, price at 48, volume at 59.
std::string quote_line(int k, int n) {
    std::string line = symbol(k);
    line.resize(48, ' ');
    // Both parts stay within 10 to 99, so the price is five characters and ends before column 59:
    // n = 94 gives 14.14.
    line += std::to_string(10 + n % 90) + "." + std::to_string(10 + n % 90);
    line.resize(59, ' ');
    return line + std::to_string(1000 + n) + "\r\n";
}

class Silent final : public UpdateView {
public:
    void message_line(std::string_view) override {}
    void redraw_last_message(std::string_view) override {}
    void draw_counter(CounterField, std::string_view) override {}
};

// The directory is declared first so that it is destroyed last, after the store that works on its
// files. The constructor must write all the files before it calls run_startup_loading.
struct Installation {
    test::ScratchDir dir;
    Store store;
    EngineState engine;
    StartupState startup;
    std::string capture;

    Installation() {
        test::lay_out_installation(dir);
        std::string listing = " Volume in drive C has no label\n\n";
        for (int k = 1; k <= kStocks; ++k) {
            test::NativeStock n;
            n.symbol = symbol(k);
            n.stamp_year = 26;
            n.stamp_start_day = 5;
            n.close = [k](int slot) { return 1000 + k + slot; };
            n.volume = [](int slot) { return 500 + slot; };
            dir.write("ZQT2O/DATA/" + symbol(k) + ".DAT", test::encode_native(n));
            listing += test::listing_line(symbol(k));
        }
        dir.write("BASENAME", listing);
        // Every stock quoted, among headings and prompts the parser passes over.
        for (int n = 0; n < kLines; ++n)
            capture += n % 6 == 5 ? "Enter Query\r\n" : quote_line(n % kStocks + 1, n);
        dir.write("PCPLUS/PCPLUS.LOG", capture);
        store.names.set(kStartList, "START.ZQT");
        StartupHooks hooks;
        hooks.skip_date_confirmation = true;
        run_startup_loading(store, engine, startup, hooks);
        // Assigned after the loading, so both are zero whatever it stored there.
        store.settings.timed_update = 0;
        store.log_enabled = 0;
    }
};

void BM_DailyUpdateOf300Lines(benchmark::State& state) {
    Installation inst;
    Silent view;
    UpdateRunData run;
    for (auto _ : state) {
        // The run before left the window past the last stock.
        state.PauseTiming();
        inst.store.cache.cache_first_stock = 1;
        file_service(inst.store, FileService::kLoadWindow);
        state.ResumeTiming();
        // Set-up lies inside the timed region and is repeated for each run, once the window is
        // back at stock 1.
        set_up_update(inst.store, inst.startup, kDailyUpdateChoice, kDowJonesChoice);
        UpdateRun(inst.store, inst.startup, run, view).start();
        benchmark::DoNotOptimize(run.counters.stocks_updated);
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_DailyUpdateOf300Lines)->Unit(benchmark::kMillisecond);

class Counting final : public CaptureEvents {
public:
    void show_message(std::string_view) override {}
    void draw_counter(CounterField, std::string_view) override {}
    void end_of_stock(int16_t) override {}
};

void BM_CaptureLinesOf300(benchmark::State& state) {
    Installation inst;
    set_up_update(inst.store, inst.startup, kDailyUpdateChoice, kDowJonesChoice);
    Counting events;
    CaptureState capture;
    UpdateCounters counters;
    UpdateTable table;
    for (auto _ : state) {
        // The run state and the table start afresh in each iteration, so table entries from one
        // pass do not carry into the next.
        capture_begin_run(capture);
        table.clear();
        capture_begin_pass(capture, counters, inst.capture);
        capture_process(inst.store, capture, table, counters, events);
        benchmark::DoNotOptimize(counters.stocks_updated);
    }
    state.counters["lines"] = kLines;
}
BENCHMARK(BM_CaptureLinesOf300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zqt

BENCHMARK_MAIN();
