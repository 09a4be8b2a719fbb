// ZQTMETA [input [output]]: turns a MetaStock MASTER file (default "MASTER")
// into the stock list (default "BASENAME") that the main program reads in
// the MetaStock format.
#include "converter/zqtmeta.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "console/tool_options.h"
#include "converter/host_path.h"
#include "converter/master_file.h"
#include "store/temporary_names.h"

namespace zqt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "usage: ZQTMETA [input [output]]\n";
constexpr const char* kDetails =
    "Turns a MetaStock MASTER file into the stock list that ZQT2OS2 reads in the\n"
    "MetaStock format, both in the current directory.\n"
    "  input   the MASTER file (default MASTER)\n"
    "  output  the stock list written (default BASENAME)\n"
    "  --help, --version\n"
    "Exit status: 0 done (also for an empty MASTER file), 1 a file did not open or\n"
    "could not be written.\n";

// Flushed each time so that a message shows before the work that follows it.
void say(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void say_end() { say("\r\nEnd Of MetaStock File Conversion"); }

bool read_master(const fs::path& path, std::string& bytes) {
    std::error_code ec;
    // On some systems a directory can be opened for reading and only the read fails, which would
    // pass for an empty file instead of an open failure.
    if (fs::is_directory(path, ec)) return false;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    // Sized to the most that can be used, then cut to the count fread delivers; anything beyond
    // the limit is not read.
    bytes.resize(kMasterMaxBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return true;
}

// The list goes to a temporary file beside the target that then replaces it,
// so an old list survives a failed write whole.
class OutputFile {
public:
    // Failure is reported through opened(), which must be checked before writing: every early
    // return or exhausted retry leaves file_ null.
    explicit OutputFile(const fs::path& target) : target_(target) {
        std::error_code ec;
        if (target.filename().empty() || fs::is_directory(target, ec)) return;
        // The same directory keeps both names on one file system, which rename needs.
        const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
        std::random_device rd;
        for (int attempt = 0; attempt < 20 && !file_; ++attempt) {
            temp_ = dir / temporary_name(target.filename().string(), rd());
            // The "x" makes fopen fail if the name already exists, so no existing file is
            // overwritten; the next attempt draws a new random number.
            file_ = std::fopen(temp_.c_str(), "wbx");
        }
    }
    // Acts only when write_and_close was not called, as that clears file_; the unfinished
    // temporary file is then removed.
    ~OutputFile() {
        if (file_) {
            std::fclose(file_);
            std::remove(temp_.c_str());
        }
    }
    bool opened() const { return file_ != nullptr; }
    // May be called once, as it gives up the file handle.
    bool write_and_close(const std::string& bytes) {
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
        // fclose stands first so that it runs even after a short write. Its result counts too,
        // because buffered bytes may fail to reach the disk only at the close.
        ok = (std::fclose(file_) == 0) && ok;
        file_ = nullptr;
        if (ok) ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
        if (!ok) std::remove(temp_.c_str());
        return ok;
    }

private:
    fs::path target_;
    fs::path temp_;
    std::FILE* file_ = nullptr;
};

}  // namespace

int zqtmeta_main(int argc, char** argv) {
    if (answered_help_or_version(argc, argv, "ZQTMETA", kUsage, kDetails)) return 0;
    const std::string input = argc > 1 ? argv[1] : "MASTER";
    const std::string output = argc > 2 ? argv[2] : "BASENAME";

    std::string master;
    // The resolved path is used for opening only; messages show the name as typed.
    if (!read_master(resolve_host_path(input), master)) {
        say("\r\nOpen Failed For Input File : " + input);
        say_end();
        return 1;
    }
    say("\r\nProcessing MetaStock Input MASTER File : " + input);
    const MasterConversion conversion = convert_master(master);
    // Returns before the output is opened, so an existing list stays untouched, and the status is
    // still 0.
    if (conversion.empty_input) {
        say("\r\nInput File Empty : " + input);
        say_end();
        return 0;
    }
    OutputFile out(resolve_host_path(output));
    if (!out.opened()) {
        say("\r\nOpen Failed For Output File : " + output);
        say_end();
        return 1;
    }
    say("\r\nConverting Output To File              : " + output);
    for (const std::string& symbol : conversion.intraday_symbols)
        say("\r\nIntraday Data Left Out For Symbol : " + symbol);
    const bool written = out.write_and_close(conversion.stock_list);
    say_end();
    return written ? 0 : 1;
}

}  // namespace zqt
