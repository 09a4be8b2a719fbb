#pragma once
// Shared by the fuzz targets: a private working directory that the DOS names
// resolve into, and a way to hand the input to a service as a file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace zqt::fuzz {

// Makes a fresh directory the current directory and the drive roots.
inline void enter_scratch_dir(const char* tag) {
    // Memory-backed when there is one: every input goes through a file.
    std::error_code ec;
    const char* chosen = std::getenv("ZQT_FUZZ_TMP");
    const std::filesystem::path base = (chosen && *chosen) ? std::filesystem::path(chosen)
                                       : std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / ("zqt-fuzz-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    setenv("ZQT_ROOT", dir.c_str(), 1);
    setenv("ZQT_DRIVE_C", dir.c_str(), 1);
}

inline void put_file(const char* name, std::string_view bytes) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

inline std::string get_file(const char* name) {
    std::string bytes;
    FILE* f = std::fopen(name, "rb");
    if (!f) std::abort();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

// Fails the run loudly: libFuzzer keeps the input that broke an invariant.
inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace zqt::fuzz
