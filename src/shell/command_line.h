#pragma once
// The program's one argument: the start list name.
#include "store/store.h"

namespace zqt {

// Copies the argument into the start list entry of the file-name table: at
// most 30 characters, ending at the first blank; the rest stays blank. A null
// argument keeps the default.
void apply_command_line(FileNames& names, const char* argument);

}  // namespace zqt
