#pragma once
// What every console program answers to --help and --version before it reads
// its other arguments. Header only: ZQTMETA links nothing but the standard
// library.
#include <cstdio>
#include <string>
#include <string_view>

namespace zqt {

inline constexpr const char* kToolsVersion = "ZQT/2 V2.1B";

// When an argument is "--help" or "--version", prints the usage line and the
// details, or the version line, on standard output and returns true; the
// program then ends with status 0.
inline bool answered_help_or_version(int argc, char** argv, const char* program, const char* usage,
                                     const char* details) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            std::fputs(usage, stdout);
            std::fputs(details, stdout);
            return true;
        }
        if (a == "--version") {
            std::printf("%s (%s)\n", program, kToolsVersion);
            return true;
        }
    }
    return false;
}

// A bad argument: "<program>: <why>" and the usage line on standard error;
// returns the exit status 2.
inline int usage_error(const char* program, const std::string& why, const char* usage) {
    std::fprintf(stderr, "%s: %s\n%s", program, why.c_str(), usage);
    return 2;
}

}  // namespace zqt
