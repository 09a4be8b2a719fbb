#pragma once
// The log file: created afresh at start, then appended to message by message,
// each message opening, writing and closing the file. Messages begin with a
// line feed instead of ending with one.
#include <string_view>

#include "store/store.h"

namespace zqt {

// Start of the log: blank name or failed creation turns logging off.
void log_start(Store& store);
// Appends when logging is on; a failed open skips this one message.
void log_append(Store& store, std::string_view text);

}  // namespace zqt
