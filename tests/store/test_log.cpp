// The log file: its start lines, appending, and logging turned off.
#include <gtest/gtest.h>

#include <string>

#include "common/test_support.h"
#include "store/file_service.h"
#include "store/log_file.h"
#include "store/store.h"

namespace zqt {
namespace {

using test::ScratchDir;

// The name is blank-filled to 30 characters: START.ZQT takes 9, so 21 blanks follow. Each line
// begins with its line feed, so the text ends without one and every message has to bring its own.
const std::string kStartLines =
    "\nStart ZQT/2 V2.1B for OS/2\nStart List     = START.ZQT                     ";

TEST(Log, StartReplacesOldFileWithStartLinesAndNoTrailingLineFeed) {
    ScratchDir dir;
    dir.write("LOG.ZQT", "old contents of an earlier run\n");
    Store store;
    log_start(store);
    EXPECT_EQ(store.log_enabled, 1);
    EXPECT_EQ(dir.read("LOG.ZQT"), kStartLines);
    log_append(store, "\nOpen failed for file F1.DAT");
    log_append(store, "\nMemory Allocation Failed");
    EXPECT_EQ(dir.read("LOG.ZQT"), kStartLines + "\nOpen failed for file F1.DAT\nMemory Allocation Failed");
}

TEST(Log, StartListNamePrintedAsWholeField) {
    ScratchDir dir;
    Store store;
    store.names.set(kStartList, "C:\\ZQT2O\\GROUP1\\START.ZQT");
    log_start(store);
    EXPECT_EQ(dir.read("LOG.ZQT"),
              "\nStart ZQT/2 V2.1B for OS/2\nStart List     = C:\\ZQT2O\\GROUP1\\START.ZQT     ");
}

// The empty #05 entry blanks the log name. Reading a "y" line with logging on would echo the
// configuration, and log_append would add a message, so both are tried here and the file count
// shows that neither created a log.
TEST(Log, BlankNameFromStartListTurnsLoggingOff) {
    ScratchDir dir;
    dir.write("START.ZQT", "#05=\n#03=PARMS.ZQT\n");
    dir.write("PARMS.ZQT", "x\ny\n");
    Store store;
    file_service(store, FileService::kStartList);
    log_start(store);
    EXPECT_EQ(store.log_enabled, 0);
    file_service(store, FileService::kParameterFile);
    log_append(store, "\nOpen failed for file X");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(files, 2);  // the start list and the parameter file only
}

TEST(Log, FailedCreationTurnsLoggingOffForTheRun) {
    ScratchDir dir;
    Store store;
    store.names.set(kLogFile, "\\NODIR\\LOG.ZQT");
    log_start(store);
    EXPECT_EQ(store.log_enabled, 0);
    // The directory appears only after the failed start, so this append could now create the file;
    // its absence shows that the cleared flag stops it.
    std::filesystem::create_directory(dir / "NODIR");
    log_append(store, "\nlater");
    EXPECT_FALSE(dir.exists("NODIR/LOG.ZQT"));
}

TEST(Log, AppendThatCannotOpenSkipsOnlyThatMessage) {
    ScratchDir dir;
    Store store;
    store.names.set(kLogFile, "SUB\\LOG.ZQT");
    std::filesystem::create_directory(dir / "SUB");
    log_start(store);
    std::filesystem::remove_all(dir / "SUB");
    log_append(store, "\nlost");
    EXPECT_EQ(store.log_enabled, 1);
    std::filesystem::create_directory(dir / "SUB");
    // The failed append left log_enabled at 1. The old log went with its directory, so this append
    // creates a new one, without start lines and without the lost message.
    log_append(store, "\nkept");
    EXPECT_EQ(dir.read("SUB/LOG.ZQT"), "\nkept");
}

}  // namespace
}  // namespace zqt
