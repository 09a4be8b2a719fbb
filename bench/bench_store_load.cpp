// Loading a full 520-stock cache window from native and from MetaStock files,
// next to merely reading the same files' bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "store/file_service.h"
#include "store/stock_files.h"
#include "store/stock_file_builders.h"

namespace zqt {
namespace {

// Measures how long a window load takes against plain reading of the same files, and how long the
// stock list alone takes when it is very long. LoadSetup writes a list and 520 generated stock
// files to a scratch directory in one of two formats; load_window then sends them through
// file_service, while read_bytes reads them by name and decodes nothing. The difference between
// the two timings is roughly the cost of decoding and storing.
constexpr int kStocks = 520;

// The files and the store for one format. The constructor prepares the store before it writes any
// stock file, because native_file builds its records inside that store.
struct LoadSetup {
    test::ScratchDir dir;
    Store store;
    std::vector<std::string> dos_names;  // every file a window load reads

    explicit LoadSetup(int16_t format) {
        test::prepare_store(store, format, 520, test::k1995);
        store.cache.symtab_size = 520;
        std::string list;
        dos_names.push_back("BASENAME");
        for (int i = 1; i <= kStocks; ++i) {
            const std::string symbol = "S" + std::to_string(i);
            if (format == kMetaStock) {
                list += test::metastock_list_line("COMPANY " + std::to_string(i), symbol, 7, i);
                dir.write("ZQT2O/DATA/F" + std::to_string(i) + ".DAT", metastock_file(i));
                dos_names.push_back("\\ZQT2O\\DATA\\F" + std::to_string(i) + ".DAT");
            } else {
                list += symbol + "  DAT  3927  3-15-95  10:22a\n";
                dir.write("ZQT2O/DATA/" + symbol + ".DAT", native_file(symbol, i));
                dos_names.push_back("\\ZQT2O\\DATA\\" + symbol + ".DAT");
            }
        }
        // Written after the loop, when the list holds a line for each of the 520 stocks; both
        // formats use this one list name.
        dir.write("BASENAME", list);
    }

    // Uses the store's working record and symbol key as scratch space, so both are overwritten for
    // each stock.
    std::string native_file(const std::string& symbol, int seed) {
        StockRecord& r = store.cache.working_record;
        std::snprintf(store.cache.symbol_key, sizeof store.cache.symbol_key, "%s", symbol.c_str());
        make_blank_record(store, r);
        for (int s = 0; s < kRingDays; ++s) {
            r.price_dollars[s] = int16_t((seed * 31 + s * 7) % 500 + 1);
            // The volume is multiplied by 100 and the low two digits carry the cents, which stay
            // below 100 and so never spill into the volume. Stock 1 on day 5 gets 67 dollars and
            // 1652 * 100 + 5 = 165205. The largest possible value, 199999999, fits 32 bits.
            r.volume_cents[s] = ((seed * 997 + s * 131) % 2000000) * 100 + s % 100;
        }
        return native_file_bytes(store, r);
    }

    // Two years of weekdays with seven fields, after the header record.
    static std::string metastock_file(int seed) {
        std::string f(28, '\0');
        // Days 1 to 28 exist in every month, so no date needs checking. That gives 336 entries a
        // year, and the count of 520 is reached on 16 July 1994, which ends all three loops.
        int days = 0;
        for (int year = 93; year <= 95 && days < kRingDays; ++year)
            for (int month = 1; month <= 12 && days < kRingDays; ++month)
                for (int day = 1; day <= 28 && days < kRingDays; ++day, ++days) {
                    // Stays between 10.25 and 409.25; a quarter is exact in a float, so no
                    // rounding enters the test data.
                    const float close = float((seed * 13 + days) % 400 + 10) + 0.25f;
                    test::append_metastock_entry(f, year * 10000 + month * 100 + day,
                                                 {close, close + 1, close - 1, close,
                                                  float(1000 * (days % 50 + 1)), 0.0f});
                }
        return f;
    }
};

void load_window(benchmark::State& state, int16_t format) {
    LoadSetup setup(format);
    for (auto _ : state) {
        // Clears the mark that the stocks are counted, so that no iteration relies on the count
        // left by the one before.
        setup.store.cache.stock_count_known = 0;
        file_service(setup.store, FileService::kLoadWindow);
        // Slots count from 0, so 519 is stock 520, the last of the window.
        benchmark::DoNotOptimize(setup.store.cache.slot_record(519).price_dollars[0]);
    }
    // Without this check a load that found too few stocks would pass as a fast one.
    if (setup.store.cache.stock_count != kStocks) state.SkipWithError("stocks not loaded");
}

// The same files read whole through the program's reader, nothing decoded.
void read_bytes(benchmark::State& state, int16_t format) {
    LoadSetup setup(format);
    std::string bytes;
    size_t total = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the bytes of one pass, list included, and not
        // a sum over the iterations.
        total = 0;
        for (const auto& name : setup.dos_names) {
            read_file(name, bytes);
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["bytes"] = double(total);
}

void BM_LoadNativeWindow(benchmark::State& state) { load_window(state, kNative); }
void BM_ReadNativeBytes(benchmark::State& state) { read_bytes(state, kNative); }
void BM_LoadMetaStockWindow(benchmark::State& state) { load_window(state, kMetaStock); }
void BM_ReadMetaStockBytes(benchmark::State& state) { read_bytes(state, kMetaStock); }

// The stock list's part of a window move in a list of 40 000 stocks with a
// cache of 52: the symbols of the window that holds the stock of the argument.
void BM_StockListWindowOf40000(benchmark::State& state) {
    static test::ScratchDir dir;
    static Store store;
    // The library may call this function several times for each argument; the statics build the
    // long list once and share it among all the calls. The directory and the store come first
    // because this initialiser uses both.
    static const bool ready = [] {
        test::prepare_store(store, kNative, 52, test::k1995);
        std::string list = " Directory of C:\\ZQT2O\\DATA\n\n";
        for (int i = 1; i <= 40000; ++i) list += "S" + std::to_string(i) + "  DAT  3927  3-15-95  10:22a\n";
        dir.write("LIST40K", list);
        store.names.set(kStockList, "LIST40K");
        read_stock_list_for(store, 1, false);  // the first reading counts the stocks
        store.cache.stock_count_known = 1;
        return store.cache.stock_count == 32767;  // stock numbers end there
    }();
    if (!ready) {
        state.SkipWithError("the list did not read");
        return;
    }
    const auto wanted = int16_t(state.range(0));
    for (auto _ : state) {
        // Puts the symbol window away from the wanted stock: stock 1 starts from 521, stock 2500
        // from 1.
        store.cache.symtab_first_stock = wanted > 520 ? 1 : 521;  // a window move every time
        read_stock_list_for(store, wanted, false);
        benchmark::DoNotOptimize(store.cache.symbol_table[0]);
    }
}
BENCHMARK(BM_StockListWindowOf40000)->Arg(1)->Arg(2500)->Arg(5000)->Arg(30000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_LoadNativeWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNativeBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMetaStockWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMetaStockBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqt

BENCHMARK_MAIN();
