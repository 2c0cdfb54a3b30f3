#include "game/font_page.h"

#include <system_error>

#include "core/safe_file.h"
#include "game/file_bytes.h"
#include "patch/executable_check.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPixelCount = static_cast<std::size_t>(kFontPageSide) * kFontPageSide;

FontPageRefused WrongSize(std::uintmax_t size) {
  return FontPageRefused("not a font picture: " + GroupedNumber(size) + " bytes, " + GroupedNumber(kFontPageBytes) +
                         " expected");
}

}  // namespace

Picture DecodeFontPage(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kFontPageBytes) throw WrongSize(bytes.size());
  Picture page{kFontPageSide, kFontPageSide, std::vector<std::uint32_t>(kPixelCount), true};
  const std::uint8_t* in = bytes.data();
  for (std::uint32_t& pixel : page.pixels) {
    pixel = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
            static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    in += 4;
  }
  return page;
}

std::vector<std::uint8_t> EncodeFontPage(const Picture& page) {
  if (page.width != kFontPageSide || page.height != kFontPageSide || page.pixels.size() != kPixelCount) {
    throw std::invalid_argument("A font picture is 256 x 256 pixels.");
  }
  std::vector<std::uint8_t> bytes(kFontPageBytes);
  std::uint8_t* out = bytes.data();
  for (const std::uint32_t pixel : page.pixels) {
    out[0] = static_cast<std::uint8_t>(pixel);
    out[1] = static_cast<std::uint8_t>(pixel >> 8);
    out[2] = static_cast<std::uint8_t>(pixel >> 16);
    out[3] = static_cast<std::uint8_t>(pixel >> 24);
    out += 4;
  }
  return bytes;
}

Picture ReadFontPageFile(const fs::path& path) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size != kFontPageBytes) throw WrongSize(size);
  }
  return DecodeFontPage(ReadFileBytes(path, kFontPageBytes));
}

bool WriteFontPageFile(const fs::path& path, const Picture& page) {
  const std::vector<std::uint8_t> bytes = EncodeFontPage(page);
  const bool backupMade = WriteFileSafely(path, AsText(bytes), {.keepBackup = true});
  CheckFileHolds(path, bytes);
  return backupMade;
}

}  // namespace tesnik
