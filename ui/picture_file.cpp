#include "ui/picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ui/bmp_check.h"

namespace tesnik {

namespace {

// Qt's allocation limit in MiB: what the largest picture needs at 4 bytes a pixel.
constexpr int kAllocationLimitMiB =
    static_cast<int>(std::int64_t{kMaxPictureSide} * kMaxPictureSide * 4 / (1024 * 1024));

// A JPEG ends with its EOI marker after the scans; entropy-coded data never holds FF D9.
bool JpegEndsEarly(const QByteArray& bytes) {
  const qsizetype scan = bytes.indexOf("\xFF\xDA");
  return scan < 0 || bytes.indexOf("\xFF\xD9", scan) < 0;
}

// Skips a GIF's data sub-blocks; false when the file ends inside them.
bool SkipGifSubBlocks(const QByteArray& bytes, qsizetype& at) {
  while (at < bytes.size()) {
    const auto length = static_cast<std::uint8_t>(bytes[at++]);
    if (length == 0) return true;
    at += length;
  }
  return false;
}

qsizetype GifColourTableBytes(std::uint8_t flags) { return flags & 0x80 ? 3 * (2 << (flags & 7)) : 0; }

// A GIF ends with its trailer (0x3B) after the last block.
bool GifEndsEarly(const QByteArray& bytes) {
  constexpr qsizetype kScreenDescriptorEnd = 13;
  if (bytes.size() < kScreenDescriptorEnd) return true;
  qsizetype at = kScreenDescriptorEnd + GifColourTableBytes(static_cast<std::uint8_t>(bytes[10]));
  while (at < bytes.size()) {
    const char block = bytes[at++];
    if (block == 0x3B) return false;
    if (block == 0x21) {  // extension: label, then sub-blocks
      ++at;
      if (!SkipGifSubBlocks(bytes, at)) return true;
    } else if (block == 0x2C) {  // image: descriptor, local table, code size, sub-blocks
      if (at + 9 > bytes.size()) return true;
      at += 9 + GifColourTableBytes(static_cast<std::uint8_t>(bytes[at + 8])) + 1;
      if (!SkipGifSubBlocks(bytes, at)) return true;
    } else {
      return false;  // not a block: the decoder judges
    }
  }
  return true;
}

bool EndsEarly(QIODevice& device) {
  const QByteArray start = device.peek(4);
  if (!start.startsWith("\xFF\xD8") && !start.startsWith("GIF8")) return false;
  const QByteArray bytes = device.readAll();
  device.seek(0);
  return start.startsWith("GIF8") ? GifEndsEarly(bytes) : JpegEndsEarly(bytes);
}

}  // namespace

LoadedPicture LoadPictureFrom(QIODevice& device) {
  const BmpVerdict bmp = CheckBmp(device, kMaxPictureSide);
  QImageReader reader(&device);
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kAllocationLimitMiB);
  const QSize size = reader.size();
  const auto tooLarge = [](QSize s) { return s.width() > kMaxPictureSide || s.height() > kMaxPictureSide; };
  if (bmp == BmpVerdict::TooLarge || (size.isValid() && tooLarge(size))) {
    return {{}, PictureProblem::TooLarge};
  }
  if (bmp == BmpVerdict::Damaged) return {{}, PictureProblem::NotValid};

  // The size probe may have read on: the check and the decoder start from the beginning.
  device.seek(0);
  const bool incomplete = EndsEarly(device);
  device.seek(0);
  QImageReader decoder(&device);
  decoder.setDecideFormatFromContent(true);
  decoder.setAllocationLimit(kAllocationLimitMiB);
  QImage picture = decoder.read();
  if (picture.isNull()) return {{}, PictureProblem::NotValid};
  if (tooLarge(picture.size())) return {{}, PictureProblem::TooLarge};
  return {std::move(picture), PictureProblem::None, incomplete};
}

LoadedPicture LoadPictureFile(const std::string& path) {
  // The path's bytes go to the file system as they are, as for the existence check: a name
  // that is not valid in the local encoding still opens.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {{}, PictureProblem::NotValid};
  std::FILE* handle = std::fopen(path.c_str(), "rb");
  if (handle == nullptr) return {{}, PictureProblem::NotValid};
  QFile file;
  if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    std::fclose(handle);
    return {{}, PictureProblem::NotValid};
  }
  return LoadPictureFrom(file);
}

}  // namespace tesnik
