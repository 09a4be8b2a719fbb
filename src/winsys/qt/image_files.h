#pragma once
// Image files written for other programs, such as a desktop's icon theme.
#include <filesystem>

namespace zqt::ws {

// The width of a square image file (ICO, PNG, ...), 0 when it cannot be read
// or is not square.
int square_image_size(const std::filesystem::path& file);
// Writes the image of file from as a PNG of size x size pixels to file to.
bool save_png(const std::filesystem::path& from, const std::filesystem::path& to, int size);

}  // namespace zqt::ws
