/*
 * Gives a test its own directory to work in and the small file, shell and byte helpers used around
 * it. Constructing a ScratchDir changes the whole process, its current directory and four
 * environment variables. Destruction puts back only the directory, so the variables keep naming a
 * path that is gone until the next ScratchDir sets them.
 */
#include "common/test_support.h"

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zqt::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("zqt-test-" + std::to_string(rd()));
        std::error_code ec;
        // False also when the name is already taken, so a collision just draws another number.
        if (fs::create_directory(p, ec)) {
            dir_ = p;
            break;
        }
    }
    if (dir_.empty()) throw std::runtime_error("cannot create scratch dir");
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    setenv("ZQT_ROOT", dir_.c_str(), 1);
    setenv("ZQT_DRIVE_C", dir_.c_str(), 1);
    setenv("ZQT_DRIVE_D", (dir_ / "D").c_str(), 1);
    setenv("ZQT_DRIVE_E", (dir_ / "E").c_str(), 1);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Leaves the directory before deleting it. The error_code overloads keep the destructor from
    // throwing.
    fs::current_path(old_cwd_, ec);
    fs::remove_all(dir_, ec);
}

void ScratchDir::write(const std::string& rel, const std::string& bytes) const {
    fs::path p = dir_ / rel;
    fs::create_directories(p.parent_path());
    write_file(p, bytes);
}

std::string ScratchDir::read(const std::string& rel) const { return read_file(dir_ / rel); }

bool ScratchDir::exists(const std::string& rel) const { return fs::exists(dir_ / rel); }

std::string ByteSequence::take(size_t count) {
    std::string bytes;
    bytes.reserve(count);
    for (size_t i = 0; i < count; ++i) bytes += next();
    return bytes;
}

std::string command_output(const std::string& cmd) {
    std::string out;
    // A failed start gives an empty string, and the exit status is dropped.
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    // A missing file reads as empty, so use exists to tell the two apart.
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace zqt::test
