#include "ui/picture_file.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>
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
  const bool jpeg = device.peek(2).startsWith("\xFF\xD8");
  bool incomplete = false;
  if (bmp == BmpVerdict::NotBmp) {
    // The command line's check: nothing is decoded that its bytes cannot hold. A JPEG or GIF
    // cut short is still shown, as far as its decoder fills it in.
    const QByteArray bytes = device.readAll();
    device.seek(0);
    const PictureCheck check = CheckPictureBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())), true);
    if (check.verdict == PictureVerdict::TooLarge) return {{}, PictureProblem::TooLarge};
    incomplete = check.verdict == PictureVerdict::EndsEarly && (gif || jpeg);
    if (check.verdict == PictureVerdict::Refused || (check.verdict == PictureVerdict::EndsEarly && !incomplete)) {
      return {{}, PictureProblem::NotValid, false, check.reason};
    }
  }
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
