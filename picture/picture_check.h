#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tesnik {

// The largest picture read, by its sides and by its decoded size: 16384 x 16384 at 4 bytes a
// pixel is 1 GiB; a PNG of 16 bits a channel is decoded at 8 bytes a pixel, so holds half as many.
// The window and the command line both judge a picture by this rule, in the same words.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxDecodedPictureBytes = std::uint64_t{kMaxPictureSide} * kMaxPictureSide * 4;

enum class PictureVerdict {
  Sound,      // nothing found against it: the decoder judges the rest
  EndsEarly,  // the data stops before its end marker: a decoder fills in the rest
  Refused,    // cut short, declaring more pixels than its bytes can hold, or unsafe to decode
  TooLarge,   // a side over kMaxPictureSide
};

struct PictureCheck {
  PictureVerdict verdict = PictureVerdict::Sound;
  std::string reason{};  // a line that says why, for every verdict but Sound
};

// Checks a BMP, PNG, GIF or JPEG from its headers and structure before anything is decoded, so
// that a few bytes declaring a huge picture cost no memory:
// - the size from the header (a top-down BMP's negative height taken as its height), against
//   kMaxPictureSide; a side of 0 or a negative width is refused;
// - the least the pixels take in the file: a BMP's uncompressed rows all there, a PNG's
//   compressed data at zlib's highest ratio, a GIF's codes of 12 bits yielding at most 4096
//   pixels each, a JPEG's first scan coding each block of its first component with a bit;
// - a PNG's chunks all within the file up to IEND, a GIF's blocks up to its trailer and a
//   JPEG's segments up to its end marker (EndsEarly when the picture data stops short);
// - a JPEG's Huffman tables holding at most 256 codes each.
// A run-length encoded BMP is refused unless `rleBmpRead`, and then its runs must reach the end
// of the picture. Anything else is Sound.
PictureCheck CheckPictureBytes(std::span<const std::uint8_t> bytes, bool rleBmpRead);

// The size rule alone, for a picture whose size is known another way (a format the check above
// does not know): Refused for a side of 0 or less, TooLarge over the limits above, else Sound.
PictureCheck CheckPictureSize(std::int64_t width, std::int64_t height, int bytesPerPixel = 4);

}  // namespace tesnik
