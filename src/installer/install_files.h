#pragma once
// Directory creation and file copies of the installer, by DOS name. As on
// the system the installer was made for, no result is looked at: a
// directory that exists or cannot be made and a source that is missing are
// passed over.
//
// Programs in the distribution: ZQT2OS2.EXE and ZQTMETA.EXE are the host
// executables under their distribution names. A source "NAME.EXE" that is
// absent is also looked for as "NAME" (the name the build gives the
// program); either way it is installed as "NAME.EXE". Every copy keeps the
// source's permission bits, so the programs stay executable.
#include <string_view>

namespace zqt {

// Creates one directory (its parents, the drive's root included, as well).
void make_directory(std::string_view dos_name);
// Copies a file of the current directory to a target file, replacing it.
bool copy_file(std::string_view source, std::string_view target);
// Copies a file of the current directory into a directory, under its own name.
bool copy_into(std::string_view source, std::string_view directory);

}  // namespace zqt
