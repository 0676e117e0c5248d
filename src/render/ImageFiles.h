#pragma once
// Writing the chart image to a file: PNG and BMP through Qt, JPEG through libjpeg-turbo.
#include "base/FileStatus.h"

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <optional>

enum class ImageFormat { Png, Bmp, Jpeg };

// The image encoded in memory; nullopt when it cannot be encoded.
std::optional<QByteArray> EncodeImage(const QImage& image, ImageFormat format, int jpegQuality = 90);

// Writes the image as WriteOutputFile does; IoError when it cannot be encoded. The image is
// encoded in memory first, so no encoder ever meets a write error of its own.
FileStatus SaveImage(const QImage& image, const std::filesystem::path& path, ImageFormat format, int jpegQuality = 90);

// Writes an output file the user named; the path is taken as the bytes the system uses, so a
// folder whose name is not UTF-8 is no obstacle. A regular file (or a new one) is replaced whole
// through the safe writer; a FIFO or a device (a terminal, /dev/null, also through a symlink such
// as /dev/stdout) is written into directly, never renamed over. A symlink to a regular file or a
// folder is refused (NotRegular): nothing is written through it. On failure no half-written
// file is left.
FileStatus WriteOutputFile(const std::filesystem::path& path, const QByteArray& bytes);
