// The start-up loading sequence and the shutdown saves, without any window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/native_writer.h"
#include "common/sample_installation.h"
#include "engine/startup_loading.h"
#include "store/file_io.h"

namespace zqt {
namespace {

using test::ScratchDir;

// Holds everything one start-up works on, so a second start() on the same object goes on from the
// store and phase the first one left. The progress hook captures this, so a StartupRun must stay
// where it was built: a copy would still report into the texts of the original.
struct StartupRun {
    Store store;
    EngineState engine;
    StartupState state;
    StartupHooks hooks;
    std::vector<std::string> texts;
    StartupRun() {
        hooks.progress = [this](const std::string& t) { texts.push_back(t); };
    }
    StartupReport start() { return run_startup_loading(store, engine, state, hooks); }
    // rfind with position 0 can match only at the very beginning of the text, so this is a
    // starts-with test, and the comparison adds 1 or 0 to the count.
    int count_prefix(const std::string& prefix) const {
        int n = 0;
        for (const auto& t : texts) n += t.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST(StartupLoading, ReadsEverythingInOrderAndComputesTheIndex) {
    ScratchDir dir;
    test::lay_out_installation(dir);
    StartupRun run;
    StartupReport r = run.start();
    ASSERT_EQ(r.result, StartupResult::kDone) << r.message;
    EXPECT_EQ(r.next_screen, 1);
    // This has to stop the test when it fails, because the next line takes five elements from the
    // beginning and would run past the end of a shorter list.
    ASSERT_GE(run.texts.size(), 5u);
    std::vector<std::string> first(run.texts.begin(), run.texts.begin() + 5);
    EXPECT_EQ(first, (std::vector<std::string>{kProgressReadingStartList, kProgressReadingParameters,
                                               kProgressReadingPalette, kProgressReadingColours,
                                               kProgressReadingTables}));
    EXPECT_EQ(run.count_prefix("CALCULATING STOCK INDEX:("), 3);
    EXPECT_EQ(std::find(run.texts.begin(), run.texts.end(), "CALCULATING STOCK INDEX:(0003)") !=
                  run.texts.end(),
              true);
    EXPECT_EQ(run.store.cache.stock_count, 3);
    EXPECT_EQ(run.state.startup_phase, 1);
    EXPECT_EQ(run.store.cache.stock_count_known, 1);
    // Every stock stands at its reference price on the newest day: the index is 100.00 there.
    const StockRecord& index = run.store.cache.index_record;
    // Closes are in cents, so 10000 stands for 100.00. The stamp is compared with the same number,
    // 249, that the close is read from.
    EXPECT_EQ(index.close_cents(249), 10000);
    EXPECT_EQ(index.info[kIndexStamp], 249);
    EXPECT_TRUE(dir.exists("INDEX.DAT"));
}

TEST(StartupLoading, IndexStampedTodayIsNotRecomputed) {
    ScratchDir dir;
    test::lay_out_installation(dir);
    test::NativeStock index = test::index_stamped_on_newest_day();
    // The close of 7.77 on every day marks the record on disk. Finding 777 in slot 3 after the run
    // shows that the stored values were kept.
    index.close = [](int) { return 777; };
    dir.write("INDEX.DAT", test::encode_native(index));
    StartupRun run;
    ASSERT_EQ(run.start().result, StartupResult::kDone);
    EXPECT_EQ(run.count_prefix("CALCULATING"), 0);
    EXPECT_EQ(run.store.cache.index_record.close_cents(3), 777);
}

TEST(StartupLoading, EachMissingFileStopsWithItsMessage) {
    struct Case {
        const char* remove;
        const char* extra_start_line;
        int file_index;
        const char* message;
    } cases[] = {
        {"START.ZQT", "", kStartList, "Open Failed For Start List : START.ZQT"},
        {"ZQT2O/PARMS.ZQT", "", kParmFile, "Open Failed For Parameter File : \\ZQT2O\\PARMS.ZQT"},
        {"ZQT2O/PALETTE.ZQT", "#23=256\n", kPaletteFile,
         "Open Failed For Palette File : \\ZQT2O\\PALETTE.ZQT"},
        {"ZQT2O/C01.ZQT", "", kColour16File, "Open Failed For Color File : \\ZQT2O\\C01.ZQT"},
        {"ZQT2O/TABLE.ZQT", "", kTableFile, "Open Failed For Table File : \\ZQT2O\\TABLE.ZQT"},
        {"BASENAME", "", kStockList, "Open Failed For Stock File : BASENAME"},
    };
    // Each row gets its own directory and its own run, so a file removed for one row cannot affect
    // the next. The checks do not stop the loop, and each prints the removed file to tell the rows
    // apart.
    for (const auto& c : cases) {
        ScratchDir dir;
        test::lay_out_installation(dir);
        // A row's extra line goes after the existing text of the start list, so the settings laid
        // out before it still apply.
        if (*c.extra_start_line) dir.write("START.ZQT", dir.read("START.ZQT") + c.extra_start_line);
        std::filesystem::remove(dir / c.remove);
        StartupRun run;
        StartupReport r = run.start();
        EXPECT_EQ(r.result, StartupResult::kOpenFailed) << c.remove;
        EXPECT_EQ(r.file_index, c.file_index) << c.remove;
        EXPECT_EQ(r.message, c.message) << c.remove;
    }
}

TEST(StartupLoading, MemoryFailures) {
    ScratchDir dir;
    test::lay_out_installation(dir);
    {
        StartupRun run;
        // The hook answers false for one named area and true for the others, so the run fails at
        // exactly that allocation. The failure must show up in the report and also in LOG.ZQT.
        run.hooks.allocate_area = [](const char* area) { return std::string(area) != "column values"; };
        StartupReport r = run.start();
        EXPECT_EQ(r.result, StartupResult::kMemoryFailed);
        EXPECT_EQ(r.message, "*** Memory Allocation Failed ***!");
        EXPECT_NE(dir.read("LOG.ZQT").find("\nMemory Allocation Failed"), std::string::npos);
    }
    {
        StartupRun run;
        // Without block 0 the start-up cannot go on, and the memory message is the last progress
        // text.
        run.store.cache.allocate_block_hook = [](int b) { return b != 0; };
        EXPECT_EQ(run.start().result, StartupResult::kCacheFailed);
        EXPECT_EQ(run.texts.back(), kProgressMemoryFailed);
    }
    {
        StartupRun run;
        // Losing block 3 is survivable: the message appears once, the cache is left with a size of
        // 13 and loading still finishes.
        run.store.cache.allocate_block_hook = [](int b) { return b != 3; };
        EXPECT_EQ(run.start().result, StartupResult::kDone);
        EXPECT_EQ(run.store.cache.cache_size, 13);
        EXPECT_EQ(run.count_prefix(kProgressMemoryFailed), 1);
    }
}

TEST(StartupLoading, DateConfirmationStopsAfterTablesAndResumesWithoutRereading) {
    ScratchDir dir;
    test::lay_out_installation(dir);
    // This start list line brings the run to the date confirmation instead of the end.
    dir.write("START.ZQT", dir.read("START.ZQT") + "#30=Y\n");
    StartupRun run;
    StartupReport r = run.start();
    ASSERT_EQ(r.result, StartupResult::kDateConfirmation);
    EXPECT_EQ(r.next_screen, 4);
    // The phase lives in run.state, which is why the second start() below must use the same run to
    // resume.
    EXPECT_EQ(run.state.startup_phase, 2);
    EXPECT_EQ(run.texts.back(), kProgressReadingTables);
    // The files that were read must not be read again: remove them.
    for (const char* f : {"START.ZQT", "ZQT2O/PARMS.ZQT", "ZQT2O/C01.ZQT", "ZQT2O/TABLE.ZQT"})
        std::filesystem::remove(dir / f);
    // Cleared so that the counts below cover the resumed call alone; the first call has already
    // reported its READING texts.
    run.texts.clear();
    r = run.start();
    EXPECT_EQ(r.result, StartupResult::kDone) << r.message;
    EXPECT_EQ(run.count_prefix("READING"), 0);
    EXPECT_EQ(run.count_prefix("CALCULATING STOCK INDEX"), 3);
}

TEST(ShutdownSaves, WritesWhatChangedAndAsksAboutTables) {
    ScratchDir dir;
    test::lay_out_installation(dir);
    StartupRun run;
    ASSERT_EQ(run.start().result, StartupResult::kDone);
    std::string tables_before = dir.read("ZQT2O/TABLE.ZQT");
    // With the file gone, finding it again after the shutdown proves that it was written and not
    // merely left in place.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");

    int asked = 0;
    run_shutdown_saves(run.store, run.state, [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 0);  // no table change, no question
    EXPECT_TRUE(dir.exists("ZQT2O/PARMS.ZQT"));

    run.store.tables.tables_changed = 1;
    std::strcpy(run.store.tables.tables[0].name, "RENAMED");
    // The callback's answer decides whether changed tables reach the disk. Here it declines, so
    // the file must keep its earlier bytes, and the change flag is cleared all the same.
    run_shutdown_saves(run.store, run.state, [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dir.read("ZQT2O/TABLE.ZQT"), tables_before);
    EXPECT_EQ(run.store.tables.tables_changed, 0);

    // The declined question cleared the flag, so it is set again to be asked once more. The new
    // name is still in memory and reaches the file this time.
    run.store.tables.tables_changed = 1;
    run_shutdown_saves(run.store, run.state, [&] {
        ++asked;
        return true;
    });
    EXPECT_NE(dir.read("ZQT2O/TABLE.ZQT").find("RENAMED"), std::string::npos);

    // A reload without update writes nothing at all.
    std::filesystem::remove(dir / "ZQT2O/PARMS.ZQT");
    // With this value pending, the missing parameter file must stay missing even though the tables
    // are flagged as changed and the callback would agree.
    run.state.pending_update = 9;
    run.store.tables.tables_changed = 1;
    run_shutdown_saves(run.store, run.state, [&] {
        ++asked;
        return true;
    });
    EXPECT_FALSE(dir.exists("ZQT2O/PARMS.ZQT"));
}

}  // namespace
}  // namespace zqt
