#pragma once

#include <QImage>
#include <string>

namespace tesnik {

// Writes `image` as a PNG file at `path` (local 8-bit name), encoded in memory first and then
// written as every other output is (WriteFileSafely): beside the target and renamed over it,
// never over a pipe, a device or a read-only file. Returns why it failed, or empty.
std::string SavePngSafely(const QImage& image, const std::string& path);

}  // namespace tesnik
