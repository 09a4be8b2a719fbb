/*
 * Writes the log's heading at start and later messages after it. log_enabled gates each append;
 * log_start can only clear it, so it must be 1 beforehand for logging to happen.
 */
#include "store/log_file.h"

#include <string>

#include "store/file_io.h"

namespace zqt {

void log_start(Store& store) {
    const std::string field = store.names.field(kLogFile);
    if (field.empty() || field[0] == ' ') {
        store.log_enabled = 0;
        return;
    }
    std::string text = "\nStart ZQT/2 V2.1B for OS/2\nStart List     = " + store.names.field(kStartList);
    if (!create_file(store.names.name(kLogFile), text)) store.log_enabled = 0;
}

void log_append(Store& store, std::string_view text) {
    if (store.log_enabled != 1) return;
    append_file(store.names.name(kLogFile), text);
}

}  // namespace zqt
