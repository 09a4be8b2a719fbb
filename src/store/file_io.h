#pragma once
// Whole-file reads and writes by DOS name. Every file the program writes whole
// goes through write_file_atomic: the bytes land in a temporary file beside the
// target, which is then renamed over it, so a failed write never destroys the
// previous file. The log is the one append-only file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zqt {

bool read_file(std::string_view dos_name, std::string& bytes);
// What tells one state of a file from another: its size and its time of change.
struct FileStamp {
    uint64_t size = 0;
    int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};
bool file_stamp(std::string_view dos_name, FileStamp& stamp);
// At most `length` bytes from `offset` on.
bool read_file_range(std::string_view dos_name, uint64_t offset, uint64_t length, std::string& bytes);
bool write_file_atomic(std::string_view dos_name, std::string_view bytes);
// The same write for a host path no DOS name reaches (the desktop's own directories).
bool write_host_file_atomic(const std::filesystem::path& target, std::string_view bytes);
// Creates (or empties) the file and writes bytes: the log's fresh start.
bool create_file(std::string_view dos_name, std::string_view bytes);
bool append_file(std::string_view dos_name, std::string_view bytes);

}  // namespace zqt
