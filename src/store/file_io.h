#pragma once
// Whole-file reads and writes by DOS name. Every file the program writes whole
// goes through write_file_atomic: the bytes land in a temporary file beside the
// target, which is then renamed over it, so a failed write never destroys the
// previous file. The log is the one append-only file.
#include <string>
#include <string_view>

namespace zqt {

bool read_file(std::string_view dos_name, std::string& bytes);
bool write_file_atomic(std::string_view dos_name, std::string_view bytes);
// Creates (or empties) the file and writes bytes: the log's fresh start.
bool create_file(std::string_view dos_name, std::string_view bytes);
bool append_file(std::string_view dos_name, std::string_view bytes);

}  // namespace zqt
