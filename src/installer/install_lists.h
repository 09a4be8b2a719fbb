#pragma once
// What the installer lays out: the stock groups, the desktop objects, and
// the distribution files in the order they are copied.
#include <array>
#include <string_view>

namespace zqt {

// Group directories in the order they are made and receive "BASENAME".
extern const std::array<std::string_view, 12> kGroupDirectories;

struct ProgramObject {
    std::string_view directory;
    std::string_view title;
    std::string_view object_id;
};
// In the order the program objects are created.
extern const std::array<ProgramObject, 12> kProgramObjects;

extern const std::array<std::string_view, 20> kSampleSymbols;
extern const std::array<std::string_view, 19> kScripts;
extern const std::array<std::string_view, 11> kCommonFiles;

struct StartupCopy {
    std::string_view source;
    std::string_view target;
};
struct StartupFiles {
    StartupCopy parameters;
    StartupCopy start_list;
    // Replaces the start list when a 256-colour driver is in use.
    std::string_view start_list_256;
};
// By data type: 1 native, 2 TC2000, 3 MetaStock.
const StartupFiles& startup_files(int data_type);

}  // namespace zqt
