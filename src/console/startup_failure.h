#pragma once
// The start-up's failure as every console tool that loads a group reports it.
#include <cstdio>

#include "engine/startup_loading.h"

namespace zqt {

// Prints the failure message on standard error and returns exit status 4;
// returns 0 when the start-up succeeded.
inline int reported_startup_failure(const StartupReport& report) {
    if (report.result == StartupResult::kOpenFailed || report.result == StartupResult::kMemoryFailed) {
        std::fprintf(stderr, "%s\n", report.message.c_str());
        return 4;
    }
    if (report.result == StartupResult::kCacheFailed) {
        std::fprintf(stderr, "Memory Allocation Failed\n");
        return 4;
    }
    return 0;
}

}  // namespace zqt
