#pragma once
// Helpers shared by every test suite: scratch directories and small file I/O.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zqt::test {

// A fresh directory under the system temp dir, removed when the object dies.
// It also points ZQT_ROOT and the drive roots at itself and makes itself the
// current directory, so DOS names resolve inside it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path operator/(const std::string& rel) const { return dir_ / rel; }
    void write(const std::string& rel, const std::string& bytes) const;
    std::string read(const std::string& rel) const;
    bool exists(const std::string& rel) const;

private:
    std::filesystem::path dir_;
    std::filesystem::path old_cwd_;
};

// Garbage that is the same on every run: the top bytes of a linear
// congruential sequence started at the seed.
class ByteSequence {
public:
    explicit ByteSequence(uint32_t seed) : x_(seed) {}
    char next() {
        x_ = x_ * 1103515245u + 12345u;
        return static_cast<char>(x_ >> 24);
    }
    std::string take(size_t count);

private:
    uint32_t x_;
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& bytes);
// What a shell command prints on standard output.
std::string command_output(const std::string& cmd);

}  // namespace zqt::test
