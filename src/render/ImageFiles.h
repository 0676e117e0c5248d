#pragma once
// Writing the chart image to a file: PNG and BMP through Qt, JPEG through libjpeg-turbo.
#include "base/FileStatus.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

enum class ImageFormat { Png, Bmp, Jpeg };

// The image encoded in memory; nullopt when it cannot be encoded.
std::optional<QByteArray> EncodeImage(const QImage& image, ImageFormat format, int jpegQuality = 90);

// Writes the image as WriteOutputFile does; IoError when it cannot be encoded. The image is
// encoded in memory first, so no encoder ever meets a write error of its own.
FileStatus SaveImage(const QImage& image, const QString& path, ImageFormat format, int jpegQuality = 90);

// Writes an output file the user named. A pipe, terminal or character device (/dev/stdout,
// /dev/null) is written into directly, never renamed over; anything else goes through the safe
// writer: a regular file (or a new one) is replaced whole through a fresh temporary file beside
// it, and a symlink, folder or other special file is neither followed nor replaced
// (NotRegular). On failure no half-written file is left.
FileStatus WriteOutputFile(const QString& path, const QByteArray& bytes);
