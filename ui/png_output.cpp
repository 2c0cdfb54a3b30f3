/*
 * Encodes the image as PNG into an in-memory buffer, then hands the bytes to WriteFileSafely; a
 * failure comes back as its message, and success as an empty string.
 */
#include "ui/png_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <exception>
#include <string_view>

#include "core/native_files.h"
#include "core/safe_file.h"

namespace tesnik {

std::string SavePngSafely(const QImage& image, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // An encoding failure returns here, before any file is touched.
  if (!writer.write(image)) return writer.errorString().toStdString();
  try {
    WriteFileSafely(PathFromLocal(path), std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

}  // namespace tesnik
