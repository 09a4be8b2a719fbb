#include "shell/command_line.h"

#include <cstring>

namespace zqt {

void apply_command_line(FileNames& names, const char* argument) {
    if (argument == nullptr) return;
    // FileNames::set stops at the first blank and at 30 characters.
    names.set(kStartList, std::string_view(argument, std::strlen(argument)));
}

}  // namespace zqt
