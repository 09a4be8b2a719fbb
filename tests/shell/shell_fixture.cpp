/*
 * Lays out the source tree's dist directory in a scratch directory as an installed program, with
 * upper-case names under ZQT2O and the two start files also at the top.
 */
#include "shell/shell_fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zqt::test {

namespace fs = std::filesystem;

void install_distribution(const ScratchDir& dir) {
    const fs::path dist = fs::path(ZQT_SOURCE_DIR) / "dist";
    const fs::path root = dir.path() / "ZQT2O";
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(dist)) {
        std::string name = e.path().filename().string();
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (e.is_directory()) {
            // Only the top name changes case; names inside the directory stay as they are.
            fs::copy(e.path(), root / upper, fs::copy_options::recursive);
        } else {
            fs::copy_file(e.path(), root / upper);
        }
    }
    fs::copy_file(dist / "START.ZQT", dir.path() / "START.ZQT");
    fs::copy_file(dist / "BASENAME", dir.path() / "BASENAME");
}

}  // namespace zqt::test
