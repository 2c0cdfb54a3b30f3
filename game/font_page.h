#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "picture/picture.h"

namespace tesnik {

// font.pc, the font picture that the level editor's tools put into every level file: the game
// copies its 0x40000 bytes as they are into a 256 x 256 texture page of 32-bit pixels
// (LoadTextures in tomb4's specific/file.cpp, the font block after the texture pages), pixels
// it builds elsewhere as A << 24 | R << 16 | G << 8 | B (the RGBA macro of global/types.h).
// So each pixel is a little-endian 32-bit value, the bytes B, G, R, A, rows from the top;
// there is no header.
constexpr int kFontPageSide = 256;
constexpr std::size_t kFontPageBytes = 262144;

// A file that is not a font picture; what() is the reason line shown under the picture error,
// e.g. "not a font picture: 1,000 bytes, 262,144 expected".
class FontPageRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pixels of a font.pc's bytes, with their alpha (hasAlpha is always true). Throws
// FontPageRefused when there are not exactly kFontPageBytes.
Picture DecodeFontPage(std::span<const std::uint8_t> bytes);

// The font.pc bytes of a 256 x 256 picture, alpha as it is. Throws std::invalid_argument for
// any other size: scale it first (font_page_export.h).
std::vector<std::uint8_t> EncodeFontPage(const Picture& page);

// Reads a font.pc. Throws FontPageRefused for a file of another size (checked before reading)
// and std::runtime_error with a readable reason for anything but a regular file and when it
// cannot be read.
Picture ReadFontPageFile(const std::filesystem::path& path);

// Writes a 256 x 256 picture as font.pc: an existing file is first kept once as font.pc.bak,
// the bytes go to a temporary file beside the target that is renamed over it, and what was
// written is read back and compared. Returns whether a backup was made now. Throws
// std::runtime_error with a readable reason; the target is then left as it was.
bool WriteFontPageFile(const std::filesystem::path& path, const Picture& page);

}  // namespace tesnik
