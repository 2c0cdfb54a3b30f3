#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/safe_file.h"
#include "picture/picture.h"

namespace tesnik {

// A file that is no picture this build reads; what() is the reason line.
class PictureRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pictures outside Qt, decoded by stb_image: BMP, PNG, GIF (its first frame) and JPEG.
// hasAlpha follows what the window's reader reports for the same file: PNG with an alpha
// channel or a transparency chunk; a 32-bit BMP whose header names an alpha mask (a plain
// 32-bit BMP's fourth byte is unused and read as opaque); a GIF with a transparent pixel.
// Throws PictureRefused with the reason for what CheckPictureBytes (picture_check.h) finds
// against the bytes (a picture cut short, too large, or declaring more than its bytes hold;
// a run-length encoded BMP), and with stb's reason for anything else stb cannot read.
Picture DecodePicture(std::span<const std::uint8_t> bytes);

// The same for bytes their caller has judged with CheckPictureBytes itself: a GIF or JPEG that
// ends early is decoded as far as its data goes (stb reads what is missing as zeros), for the
// window, which shows it marked incomplete. The size is still checked.
Picture DecodeJudgedPicture(std::span<const std::uint8_t> bytes);

// No picture a font sheet comes from is near this; a larger file is refused before reading, by
// the window too.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 256ull * 1024 * 1024;

// A picture file decoded as above, whatever its name; a file larger than kMaxPictureFileBytes is
// refused before reading. Throws PictureRefused or std::runtime_error with a readable reason.
Picture DecodePictureFile(const std::filesystem::path& path);

// The picture as an 8-bit PNG (stb_image_write), RGBA with alpha and RGB without, the same
// bytes on every platform.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

// Writes the picture as PNG with WriteFileSafely (a temporary file renamed over the target,
// the backup as `options` asks), and reads it back. Returns whether a backup was made now.
// Throws std::runtime_error with a readable reason; the target is then left as it was.
bool WritePngFile(const std::filesystem::path& path, const Picture& picture, const SafeWriteOptions& options = {});

}  // namespace tesnik
