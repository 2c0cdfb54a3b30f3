/*
 * Converts between font.pc bytes and a 256 x 256 Picture, and reads and writes such files.
 * Decoding assembles each pixel from four little-endian bytes on any machine. Encoding and writing
 * first require the exact page size; on a little-endian machine they use the pixel memory as the
 * bytes themselves. Writing goes through the safe writer with a backup and then reads the file
 * back to compare.
 */
#include "game/font_page.h"

#include <bit>
#include <cstring>
#include <system_error>

#include "core/number_text.h"
#include "core/safe_file.h"
#include "core/file_read.h"
#include "picture/file_bytes.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// 256 × 256 = 65536 pixels, four bytes each, giving kFontPageBytes.
constexpr std::size_t kPixelCount = static_cast<std::size_t>(kFontPageSide) * kFontPageSide;

FontPageRefused WrongSize(std::uintmax_t size) {
  return FontPageRefused("not a font picture: " + GroupedNumber(size) + " bytes, " + GroupedNumber(kFontPageBytes) +
                         " expected");
}

void CheckPageSize(const Picture& page) {
  if (page.width != kFontPageSide || page.height != kFontPageSide || page.pixels.size() != kPixelCount) {
    throw std::invalid_argument("A font picture is 256 x 256 pixels.");
  }
}

// The page's bytes from `offset` on, as many as `out` holds. On a little-endian machine they
// are the pixels' own bytes.
void EncodeInto(const Picture& page, std::size_t offset, std::span<std::uint8_t> out) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out.data(), reinterpret_cast<const std::uint8_t*>(page.pixels.data()) + offset, out.size());
  } else {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::size_t at = offset + i;
      // Byte `at` is byte `at % 4` of pixel `at / 4`, counted from the low end. For example, byte
      // 5 is bits 8 to 15 of pixel 1, its G.
      out[i] = static_cast<std::uint8_t>(page.pixels[at / 4] >> (8 * (at % 4)));
    }
  }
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
  CheckPageSize(page);
  std::vector<std::uint8_t> bytes(kFontPageBytes);
  EncodeInto(page, 0, bytes);
  return bytes;
}

Picture ReadFontPageFile(const fs::path& path) {
  std::error_code error;
  // The size is checked before reading only for a regular file; anything else is left to
  // ReadWholeFile to refuse.
  if (fs::is_regular_file(path, error)) {
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size != kFontPageBytes) throw WrongSize(size);
  }
  return DecodeFontPage(ReadWholeFile(path, kFontPageBytes));
}

bool WriteFontPageFile(const fs::path& path, const Picture& page) {
  CheckPageSize(page);
  // On a little-endian machine the pixels are the file's bytes already: no copy of the page.
  std::vector<std::uint8_t> encoded;
  std::span<const std::uint8_t> bytes;
  if constexpr (std::endian::native == std::endian::little) {
    // The span points into the page's pixels, which the caller keeps alive for the whole call.
    bytes = {reinterpret_cast<const std::uint8_t*>(page.pixels.data()), kFontPageBytes};
  } else {
    encoded = EncodeFontPage(page);
    // `encoded` is declared outside the branch so the span still points at live bytes when they
    // are written and read back.
    bytes = encoded;
  }
  const bool backupMade = WriteFileSafely(path, AsText(bytes), {.keepBackup = true});
  CheckFileHolds(path, bytes);
  return backupMade;
}

}  // namespace tesnik
