/*
 * Resolves DOS names to host paths and reads or writes the files there, reporting failure as
 * false. Reads empty the caller's string before they try to open the file, so a failed open leaves
 * it empty. Replacing writes go through one host-path function, which renames its temporary file
 * only after the bytes are written and the close has succeeded. Creating and appending work on the
 * target itself, so a failure midway can leave it partly written.
 */
#include "store/file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "store/dos_path.h"
#include "store/temporary_names.h"

namespace zqt {

namespace fs = std::filesystem;

namespace {

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal can interrupt write before it takes a byte; the same range is then tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
        // taken.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// For writing: an existing file of another case is replaced, not doubled.
fs::path target_for_write(std::string_view dos_name) {
    fs::path existing = resolve_existing(dos_name);
    std::error_code ec;
    if (fs::exists(existing, ec)) return existing;
    return resolve_existing(dos_name).parent_path() / dos_to_host(dos_name).filename();
}

// The file of a DOS name opened for reading, or null (also for a directory).
FILE* open_for_reading(std::string_view dos_name) {
    fs::path p = resolve_existing(dos_name);
    std::error_code ec;
    // fopen can open a directory for reading, which would then pass for an empty file.
    if (fs::is_directory(p, ec)) return nullptr;
    return std::fopen(p.c_str(), "rb");
}

}  // namespace

bool read_file(std::string_view dos_name, std::string& bytes) {
    bytes.clear();
    FILE* f = open_for_reading(dos_name);
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return true;
}

bool file_stamp(std::string_view dos_name, FileStamp& stamp) {
    struct stat st;
    // Only a regular file gets a stamp; otherwise the caller's stamp stays as it was.
    if (::stat(resolve_existing(dos_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp.size = uint64_t(st.st_size);
    stamp.changed = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool read_file_range(std::string_view dos_name, uint64_t offset, uint64_t length, std::string& bytes) {
    bytes.clear();
    FILE* f = open_for_reading(dos_name);
    if (!f) return false;
    // Seeking past the end succeeds and gives true with no bytes. Near the end the result shrinks:
    // offset 90 and length 20 in a 100-byte file give 10 bytes.
    bool ok = ::fseeko(f, off_t(offset), SEEK_SET) == 0;
    bytes.resize(size_t(length));
    const size_t n = ok ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
    bytes.resize(n);
    std::fclose(f);
    return ok;
}

bool write_file_atomic(std::string_view dos_name, std::string_view bytes) {
    return write_host_file_atomic(target_for_write(dos_name), bytes);
}

bool write_host_file_atomic(const fs::path& target, std::string_view bytes) {
    if (target.filename().empty()) return false;
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        tmp = dir / temporary_name(target.filename().string(), rd());
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL refuses a name already in use, and only that failure is worth another random
        // name.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // close stands first so that the descriptor is released even after a failed write; its own
    // error also stops the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = (std::rename(tmp.c_str(), target.c_str()) == 0);
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool create_file(std::string_view dos_name, std::string_view bytes) {
    fs::path target = target_for_write(dos_name);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    return (::close(fd) == 0) && ok;
}

bool append_file(std::string_view dos_name, std::string_view bytes) {
    fs::path target = target_for_write(dos_name);
    int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    return (::close(fd) == 0) && ok;
}

}  // namespace zqt
