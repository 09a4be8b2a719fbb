// ./run.sh is the set-up command after which the README's examples are run:
// it builds every program that the README's table of programs names.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened is not reported here. The result is then an empty string, which the
// assertions on the table size and on --target turn into a failure.
std::string read_source(const std::string& name) {
    std::ifstream in(std::string(ZQT_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SetUp, RunScriptBuildsEveryProgramOfTheReadme) {
    const std::string readme = read_source("README.md");
    // The leading newline ties a match to the start of a line, and group 1 holds the bare program
    // name.
    const std::regex program_row(R"(\n\| `build/bin/([^`]+)` \|)");
    std::set<std::string> programs;
    for (std::sregex_iterator m(readme.begin(), readme.end(), program_row), end; m != end; ++m)
        programs.insert((*m)[1]);
    ASSERT_GE(programs.size(), 3u);

    const std::string script = read_source("run.sh");
    const size_t at = script.find("--target");
    ASSERT_NE(at, std::string::npos);
    // Only the rest of the line with the first --target is split into words, so every target has
    // to stand on that line.
    std::istringstream words(script.substr(at, script.find('\n', at) - at));
    const std::set<std::string> targets{std::istream_iterator<std::string>(words),
                                        std::istream_iterator<std::string>()};
    for (const std::string& p : programs) EXPECT_TRUE(targets.count(p)) << p << " is not built by run.sh";
}

}  // namespace
