#include "ui/picture_file.h"

#include <QByteArray>
#include <QBuffer>
#include <QImageReader>
#include <vector>
#include <exception>
#include <filesystem>
#include <span>
#include <system_error>

#include "core/file_read.h"
#include "core/native_files.h"
#include "game/font_page.h"
#include "picture/picture_codec.h"
#include "ui/picture_image.h"

namespace tesnik {

namespace {

// Qt's allocation limit in MiB: the rule's, which judges first, so that Qt never refuses on its
// own what the command line reads (a PNG of 16 bits a channel takes 8 bytes a pixel in both).
constexpr int kAllocationLimitMiB = static_cast<int>(kMaxDecodedPictureBytes >> 20);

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

// The pixels as a QImage that holds them where they are: a picture of 16384 x 16384 is not
// copied once more.
QImage ImageHolding(Picture&& picture) {
  auto* held = new Picture(std::move(picture));
  QImage image(reinterpret_cast<uchar*>(held->pixels.data()), held->width, held->height,
               static_cast<qsizetype>(held->width) * 4,
               held->hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
               [](void* pixels) { delete static_cast<Picture*>(pixels); }, held);
  if (image.isNull()) delete held;
  return image;
}

// The picture in `bytes`, which Qt decodes from where they are.
LoadedPicture LoadPictureBytes(const QByteArray& bytes) {
  // The command line's rule, judged from the same bytes: the same pictures are refused, for
  // the same reasons, in the same words. Nothing is decoded that its bytes cannot hold.
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           static_cast<std::size_t>(bytes.size()));
  const PictureCheck check = CheckPictureBytes(data, true);
  if (check.verdict == PictureVerdict::TooLarge) return {{}, PictureProblem::TooLarge, false, check.reason};
  const bool gif = bytes.startsWith("GIF8");
  const bool jpeg = bytes.startsWith("\xFF\xD8");
  // A JPEG or GIF cut short is still shown, as far as its decoder fills it in.
  const bool incomplete = check.verdict == PictureVerdict::EndsEarly && (gif || jpeg);
  if (check.verdict == PictureVerdict::Refused || (check.verdict == PictureVerdict::EndsEarly && !incomplete)) {
    return {{}, PictureProblem::NotValid, false, check.reason};
  }
  if (gif) {
    // Qt's GIF reader stops short of 16384 x 16384 and keeps a transparent colour in clear
    // pixels; the command line's reader takes every GIF within the rule, clear pixels as 0.
    try {
      return {ImageHolding(DecodeJudgedPicture(data)), PictureProblem::None, incomplete};
    } catch (const PictureRefused& refused) {
      return {{}, PictureProblem::NotValid, false, refused.what()};
    }
  }
  QBuffer device;
  device.setData(bytes);  // shared, not copied
  device.open(QIODevice::ReadOnly);
  QImageReader decoder(&device);
  decoder.setDecideFormatFromContent(true);
  decoder.setAllocationLimit(kAllocationLimitMiB);
  // A format the rule does not know is judged by the size Qt reads from its header.
  if (const QSize size = decoder.size(); size.isValid()) {
    const PictureCheck sized = CheckPictureSize(size.width(), size.height());
    if (sized.verdict == PictureVerdict::TooLarge) return {{}, PictureProblem::TooLarge, false, sized.reason};
  }
  device.seek(0);
  QImageReader reader(&device);
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kAllocationLimitMiB);
  QImage picture = reader.read();
  if (picture.isNull()) return {{}, PictureProblem::NotValid};
  if (const PictureCheck sized = CheckPictureSize(picture.width(), picture.height());
      sized.verdict == PictureVerdict::TooLarge) {
    return {{}, PictureProblem::TooLarge, false, sized.reason};
  }
  return {std::move(picture), PictureProblem::None, incomplete};
}

}  // namespace

LoadedPicture LoadPictureFrom(QIODevice& device) {
  if (!device.seek(0)) return {{}, PictureProblem::NotValid};
  return LoadPictureBytes(device.readAll());
}

LoadedPicture LoadPictureFile(const std::string& path) {
  // The path's bytes go to the file system as they are, as for the existence check: a name
  // that is not valid in the local encoding still opens.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {{}, PictureProblem::NotValid};
  if (NamesFontPage(path)) return LoadFontPage(path);
  // Read as the command line reads a picture file: the same size limit, the same words.
  std::vector<std::uint8_t> content;
  try {
    content = ReadWholeFile(PathFromLocal(path), kMaxPictureFileBytes);
  } catch (const FileReadError& refused) {
    return {{}, PictureProblem::NotValid, false, refused.what()};
  }
  return LoadPictureBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(content.data()),
                                                  static_cast<qsizetype>(content.size())));
}

}  // namespace tesnik
