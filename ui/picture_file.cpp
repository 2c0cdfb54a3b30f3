#include "ui/picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/native_files.h"
#include "game/font_page.h"
#include "ui/bmp_check.h"
#include "ui/picture_image.h"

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

bool NamesFontPage(const std::string& path) {
  if (path.size() < 3) return false;
  const std::string end = path.substr(path.size() - 3);
  return end[0] == '.' && (end[1] == 'p' || end[1] == 'P') && (end[2] == 'c' || end[2] == 'C');
}

LoadedPicture LoadFontPage(const std::string& path) {
  try {
    return {ImageFromPicture(ReadFontPageFile(PathFromLocal(path))), PictureProblem::None};
  } catch (const std::exception& error) {
    return {{}, PictureProblem::NotValid, false, error.what()};
  }
}

// Qt marks a GIF as having alpha as soon as it names a transparent colour, and keeps that
// colour in its clear pixels; the plain layers' reader (stb) gives alpha only when a pixel is
// clear, and clear pixels as 0. The window takes the plain reading, so that both write the
// same font.pc, and the slicer reads a GIF without clear pixels by its colours.
QImage AsPlainGif(const QImage& decoded) {
  if (!decoded.hasAlphaChannel()) return decoded;
  QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
  bool clear = false;
  for (int y = 0; y < argb.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(argb.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(row[x]) == 0) {
        row[x] = 0;
        clear = true;
      }
    }
  }
  return clear ? argb : argb.convertToFormat(QImage::Format_RGB32);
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
  const bool gif = device.peek(4).startsWith("GIF8");
  const bool incomplete = EndsEarly(device);
  device.seek(0);
  QImageReader decoder(&device);
  decoder.setDecideFormatFromContent(true);
  decoder.setAllocationLimit(kAllocationLimitMiB);
  QImage picture = decoder.read();
  if (picture.isNull()) return {{}, PictureProblem::NotValid};
  if (tooLarge(picture.size())) return {{}, PictureProblem::TooLarge};
  if (gif) picture = AsPlainGif(picture);
  return {std::move(picture), PictureProblem::None, incomplete};
}

LoadedPicture LoadPictureFile(const std::string& path) {
  // The path's bytes go to the file system as they are, as for the existence check: a name
  // that is not valid in the local encoding still opens.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {{}, PictureProblem::NotValid};
  if (NamesFontPage(path)) return LoadFontPage(path);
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
