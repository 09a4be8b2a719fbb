/*
 * Reads image files through QImage to find the size of square ones and to write resized PNG
 * copies.
 */
#include "winsys/qt/image_files.h"

#include <QImage>
#include <QString>

namespace zqt::ws {

namespace {

QImage read_image(const std::filesystem::path& file) {
    return QImage(QString::fromStdString(file.string()));
}

}  // namespace

int square_image_size(const std::filesystem::path& file) {
    const QImage image = read_image(file);
    return !image.isNull() && image.width() == image.height() ? image.width() : 0;
}

bool save_png(const std::filesystem::path& from, const std::filesystem::path& to, int size) {
    QImage image = read_image(from);
    // An unreadable source or a size below 1 fails before anything is written.
    if (image.isNull() || size <= 0) return false;
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A source of another shape has been stretched to the square by now, not cropped.
    return image.save(QString::fromStdString(to.string()), "PNG");
}

}  // namespace zqt::ws
