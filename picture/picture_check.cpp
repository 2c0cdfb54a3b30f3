#include "picture/picture_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tesnik {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t Le16(Bytes b, std::size_t at) { return b[at] | static_cast<std::uint32_t>(b[at + 1]) << 8; }
std::uint32_t Le32(Bytes b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }
std::uint32_t Be16(Bytes b, std::size_t at) { return static_cast<std::uint32_t>(b[at]) << 8 | b[at + 1]; }
std::uint32_t Be32(Bytes b, std::size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

bool StartsWith(Bytes b, std::string_view magic) {
  if (b.size() < magic.size()) return false;
  for (std::size_t i = 0; i < magic.size(); ++i) {
    if (b[i] != static_cast<std::uint8_t>(magic[i])) return false;
  }
  return true;
}

PictureCheck Refused(std::string reason) { return {PictureVerdict::Refused, std::move(reason)}; }
PictureCheck EndsEarly(std::string reason) { return {PictureVerdict::EndsEarly, std::move(reason)}; }

std::string SizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The memory of a picture of that size; headers give sides up to 2^32 - 1, whose product does
// not fit 64 bits.
double DecodedBytes(std::int64_t width, std::int64_t height, int bytesPerPixel) {
  return static_cast<double>(width) * static_cast<double>(height) * bytesPerPixel;
}

std::string MiBText(double bytes) {
  return std::to_string(static_cast<std::uint64_t>(std::ceil(bytes / (1 << 20)))) + " MiB";
}

// The size every format shares: none at all, or more than is read.
std::optional<PictureCheck> CheckSize(std::int64_t width, std::int64_t height, int bytesPerPixel = 4) {
  if (width <= 0 || height <= 0) return Refused("The picture is " + SizeText(width, height) + ": it has no pixels.");
  const double decoded = DecodedBytes(width, height, bytesPerPixel);
  if (width > kMaxPictureSide || height > kMaxPictureSide || decoded > static_cast<double>(kMaxDecodedPictureBytes)) {
    const std::string depth = bytesPerPixel > 4 ? " of 16 bits a channel" : "";
    return PictureCheck{PictureVerdict::TooLarge,
                        "The picture is " + SizeText(width, height) + depth + " (" + MiBText(decoded) +
                            " decoded); at most " + SizeText(kMaxPictureSide, kMaxPictureSide) + " (" +
                            MiBText(static_cast<double>(kMaxDecodedPictureBytes)) + ") are read."};
  }
  return std::nullopt;
}

// A file whose bytes cannot hold the pixels its header declares, however well compressed.
PictureCheck TooShort(std::int64_t width, std::int64_t height, std::uint64_t bytes, std::uint64_t least) {
  return Refused("The file's " + std::to_string(bytes) + " bytes of picture data cannot hold the " +
                 SizeText(width, height) + " its header declares (at least " + std::to_string(least) +
                 " bytes).");
}

// BMP: a file header of 14 bytes, then the information header, whose first field is its size.
enum BmpCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::uint32_t kBmpCoreHeader = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette

// Walks a run-length encoded BMP's runs from the start of its pixel data; true once the
// end-of-picture mark or the last row's end is reached, false when the data runs out first.
bool BmpRunsComplete(Bytes data, bool fourBit, std::int64_t height) {
  std::size_t at = 0;
  std::int64_t row = 0;
  while (row < height) {
    if (at + 2 > data.size()) return false;
    const std::uint8_t count = data[at];
    const std::uint8_t code = data[at + 1];
    at += 2;
    if (count > 0) continue;  // a run of one value (two for RLE4)
    if (code == 0) {
      ++row;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {  // a move right and down
      if (at + 2 > data.size()) return false;
      row += data[at + 1];
      at += 2;
    } else {
      // Literal pixels, padded to a 16-bit boundary.
      std::size_t bytes = fourBit ? (code + 1u) / 2 : code;
      bytes += bytes % 2;
      if (at + bytes > data.size()) return false;
      at += bytes;
    }
  }
  return true;
}

PictureCheck CheckBmp(Bytes b, bool rleRead) {
  const PictureCheck cut = Refused("The BMP ends inside its headers.");
  if (b.size() < kBmpFileHeader + 4) return cut;
  const std::uint32_t headerSize = Le32(b, kBmpFileHeader);
  const bool core = headerSize == kBmpCoreHeader;
  if (kBmpFileHeader + headerSize > b.size()) return cut;
  if (!core && headerSize < 20) return {};  // no header the decoder knows: it refuses the file
  // The OS/2 header's sizes are unsigned; in the later headers a negative height is a picture
  // stored top row first.
  const std::int64_t width =
      core ? std::int64_t{Le16(b, 18)} : std::int64_t{static_cast<std::int32_t>(Le32(b, 18))};
  const std::int64_t height =
      core ? std::int64_t{Le16(b, 20)} : std::llabs(std::int64_t{static_cast<std::int32_t>(Le32(b, 22))});
  if (width < 0) return Refused("The BMP header gives a negative width (" + std::to_string(width) + " pixels).");
  if (auto size = CheckSize(width, height)) return *size;
  const std::uint32_t depth = Le16(b, core ? 24 : 28);
  const std::uint32_t compression = core ? kRgb : Le32(b, 30);
  const bool runs = compression == kRle8 || compression == kRle4;
  if (runs && !rleRead) {
    return Refused(std::string("This BMP is run-length encoded (RLE") + (compression == kRle8 ? "8" : "4") +
                   "), which only the editor's window reads; save it uncompressed for the command line.");
  }
  // stb reads every other compression as rows of pixels, and makes room for the picture before
  // it looks at the depth: the rows must all be there, whatever the header says.
  if (depth == 0) return Refused("The BMP gives 0 bits a pixel.");
  // The pixel data starts where the file header says, or else after headers and palette.
  std::int64_t dataStart = Le32(b, 10);
  if (dataStart < static_cast<std::int64_t>(kBmpFileHeader + headerSize)) {
    const std::uint32_t used = headerSize >= 36 ? Le32(b, 46) : 0;
    const std::int64_t colours = depth <= 8 ? (used != 0 ? used : std::int64_t{1} << depth) : 0;
    const std::int64_t masks = headerSize == 40 && compression == kBitFields        ? 12
                               : headerSize == 40 && compression == kAlphaBitFields ? 16
                                                                                    : 0;
    dataStart = static_cast<std::int64_t>(kBmpFileHeader + headerSize) + masks + colours * (core ? 3 : 4);
  }
  const std::int64_t size = static_cast<std::int64_t>(b.size());
  if (runs) {
    // The window's decoder leaves what runs it cannot read uninitialised: they must all be there.
    if (dataStart <= size &&
        BmpRunsComplete(b.subspan(static_cast<std::size_t>(dataStart)), compression == kRle4, height)) {
      return {};
    }
    return Refused("The BMP ends early: its run-length encoded pixels stop before the end of the picture.");
  }
  // Rows are padded to 32 bits.
  const std::int64_t rowBytes = (width * depth + 31) / 32 * 4;
  if (dataStart + rowBytes * height > size) {
    return Refused("The BMP ends early: its " + SizeText(width, height) + " need " +
                   std::to_string(rowBytes * height) + " bytes from byte " + std::to_string(dataStart) +
                   ", the file holds " + std::to_string(size) + ".");
  }
  return {};
}

// PNG: the signature, then chunks of a 4-byte length, a 4-byte type, the data and a CRC.
constexpr std::size_t kPngSignature = 8;
// zlib's deflate never packs more than 1032 bytes into one.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

PictureCheck CheckPng(Bytes b) {
  if (b.size() < kPngSignature + 8 + 13 || !std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
    return Refused("The PNG ends inside its header.");
  }
  const std::int64_t width = Be32(b, 16);
  const std::int64_t height = Be32(b, 20);
  const int bitDepth = b[24];
  // Both readers hold a picture of 16 bits a channel at 8 bytes a pixel while they decode it.
  if (auto size = CheckSize(width, height, bitDepth == 16 ? 8 : 4)) return *size;
  const int colourType = b[25];
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;

  std::uint64_t data = 0;
  bool end = false;
  std::size_t at = kPngSignature;
  while (!end && at + 12 <= b.size()) {
    const std::uint64_t length = Be32(b, at);
    const std::string_view type(reinterpret_cast<const char*>(b.data() + at + 4), 4);
    if (length > b.size() - at - 12) {
      return EndsEarly("The PNG ends early: its " + std::string(type) + " chunk at byte " + std::to_string(at) +
                       " runs past the end of the file.");
    }
    if (type == "IDAT") data += length;
    end = type == "IEND";
    at += 12 + static_cast<std::size_t>(length);
  }
  const std::uint64_t rows =
      static_cast<std::uint64_t>(height) * (1 + (static_cast<std::uint64_t>(width) * channels * bitDepth + 7) / 8);
  const std::uint64_t least = rows / kDeflateMaxRatio;
  if (data < least) return TooShort(width, height, data, least);
  if (!end && at < b.size()) {
    return EndsEarly("The PNG ends early: its chunk at byte " + std::to_string(at) + " runs past the end of the file.");
  }
  if (!end) return EndsEarly("The PNG ends early: the file stops before its end chunk (IEND).");
  return {};
}

// GIF: the screen descriptor, its colour table, then extensions and images of sub-blocks,
// ended by the trailer 0x3B.
constexpr std::size_t kGifScreenDescriptorEnd = 13;
// An LZW code of w bits names one of the first 2^w table entries, whose string is at most 2^w
// pixels long: at most 2^12 / 12 pixels a bit.
constexpr std::uint64_t kGifMostPixelsPerByte = 4096 * 8 / 12;

std::size_t GifColourTableBytes(std::uint8_t flags) { return flags & 0x80 ? 3 * (2u << (flags & 7)) : 0; }

// Skips a GIF's data sub-blocks; false when the file ends inside them.
bool SkipGifSubBlocks(Bytes b, std::size_t& at) {
  while (at < b.size()) {
    const std::uint8_t length = b[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

bool GifEndsEarly(Bytes b) {
  std::size_t at = kGifScreenDescriptorEnd + GifColourTableBytes(b[10]);
  while (at < b.size()) {
    const std::uint8_t block = b[at++];
    if (block == 0x3B) return false;
    if (block == 0x21) {  // extension: label, then sub-blocks
      ++at;
      if (!SkipGifSubBlocks(b, at)) return true;
    } else if (block == 0x2C) {  // image: descriptor, local table, code size, sub-blocks
      if (at + 9 > b.size()) return true;
      at += 9 + GifColourTableBytes(b[at + 8]) + 1;
      if (!SkipGifSubBlocks(b, at)) return true;
    } else {
      return false;  // not a block: the decoder judges
    }
  }
  return true;
}

PictureCheck CheckGif(Bytes b) {
  if (b.size() < kGifScreenDescriptorEnd) return Refused("The GIF ends inside its header.");
  const std::int64_t width = Le16(b, 6);
  const std::int64_t height = Le16(b, 8);
  if (auto size = CheckSize(width, height)) return *size;
  const std::uint64_t least = static_cast<std::uint64_t>(width * height) / kGifMostPixelsPerByte;
  if (b.size() < least) return TooShort(width, height, b.size(), least);
  if (GifEndsEarly(b)) return EndsEarly("The GIF ends early: the file stops before its trailer.");
  return {};
}

// JPEG: segments, each a marker FF xx and (but for SOI, EOI and the restart markers) a 2-byte
// length; entropy-coded data follows each start of scan (SOS) up to the next marker.
constexpr std::uint8_t kJpegEoi = 0xD9;
constexpr std::uint8_t kJpegSos = 0xDA;
constexpr std::uint8_t kJpegDht = 0xC4;
// The first scan of a component codes each of its blocks with one bit at least, and a
// component has at least one block in each unit of (8 x the largest sampling factor) pixels
// across and down.
constexpr std::int64_t kJpegBlockSide = 8;
constexpr std::size_t kHuffmanCounts = 16;
constexpr std::uint32_t kHuffmanMostCodes = 256;

bool JpegMarkerWithoutLength(std::uint8_t marker) {
  return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
}

bool JpegStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != kJpegDht && marker != 0xC8 && marker != 0xCC;
}

// A table's 16 code counts (by length) must add up to no more than the 256 values it holds.
std::optional<PictureCheck> CheckHuffmanTables(Bytes segment) {
  std::size_t at = 0;
  while (at < segment.size()) {
    if (at + 1 + kHuffmanCounts > segment.size()) return Refused("The JPEG's Huffman table is cut short.");
    std::uint32_t codes = 0;
    for (std::size_t i = 1; i <= kHuffmanCounts; ++i) codes += segment[at + i];
    if (codes > kHuffmanMostCodes) {
      return Refused("The JPEG's Huffman table declares " + std::to_string(codes) + " codes; a table holds at most " +
                     std::to_string(kHuffmanMostCodes) + ".");
    }
    at += 1 + kHuffmanCounts + codes;
  }
  return std::nullopt;
}

PictureCheck CheckJpeg(Bytes b) {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t unitWidth = kJpegBlockSide;
  std::int64_t unitHeight = kJpegBlockSide;
  bool frame = false;
  std::uint64_t entropy = 0;
  std::optional<PictureCheck> early;
  std::size_t at = 2;
  while (!early) {
    // Bytes before a marker and fill bytes are skipped, as the decoder skips them.
    while (at < b.size() && b[at] != 0xFF) ++at;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at >= b.size()) {
      early = EndsEarly("The JPEG ends early: the file stops before its end marker.");
      break;
    }
    const std::uint8_t marker = b[at++];
    if (marker == kJpegEoi) break;
    if (JpegMarkerWithoutLength(marker)) continue;
    if (at + 2 > b.size() || Be16(b, at) > b.size() - at) {
      early = EndsEarly("The JPEG ends early: its segment at byte " + std::to_string(at - 2) +
                        " runs past the end of the file.");
      break;
    }
    const std::size_t length = Be16(b, at);
    if (length < 2) return Refused("The JPEG's segment at byte " + std::to_string(at - 2) + " has no length.");
    const Bytes segment = b.subspan(at + 2, length - 2);
    at += length;
    if (marker == kJpegDht) {
      if (auto refused = CheckHuffmanTables(segment)) return *refused;
    } else if (JpegStartOfFrame(marker) && !frame && segment.size() >= 5) {
      frame = true;
      height = Be16(segment, 1);
      width = Be16(segment, 3);
      if (auto size = CheckSize(width, height)) return *size;
      // Each component: its id, its sampling factors (across in the high four bits), its table.
      const std::size_t components = segment.size() > 5 ? segment[5] : 0;
      for (std::size_t c = 0; c < components && 6 + 3 * c + 1 < segment.size(); ++c) {
        const std::uint8_t sampling = segment[6 + 3 * c + 1];
        unitWidth = std::max<std::int64_t>(unitWidth, kJpegBlockSide * std::clamp(sampling >> 4, 1, 4));
        unitHeight = std::max<std::int64_t>(unitHeight, kJpegBlockSide * std::clamp(sampling & 15, 1, 4));
      }
    } else if (marker == kJpegSos) {
      // Entropy-coded data: FF is followed by 00 (a stuffed byte) or a restart marker in it.
      const std::size_t start = at;
      while (at + 1 < b.size() &&
             !(b[at] == 0xFF && b[at + 1] != 0 && !(b[at + 1] >= 0xD0 && b[at + 1] <= 0xD7))) {
        ++at;
      }
      entropy += at - start;
    }
  }
  if (frame) {
    const auto blocks = static_cast<std::uint64_t>(((width + unitWidth - 1) / unitWidth) *
                                                   ((height + unitHeight - 1) / unitHeight));
    const std::uint64_t least = (blocks + 7) / 8;
    if (entropy < least) return TooShort(width, height, entropy, least);
  }
  return early.value_or(PictureCheck{});
}

}  // namespace

PictureCheck CheckPictureBytes(std::span<const std::uint8_t> bytes, bool rleBmpRead) {
  if (StartsWith(bytes, "BM")) return CheckBmp(bytes, rleBmpRead);
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return CheckPng(bytes);
  if (StartsWith(bytes, "GIF8")) return CheckGif(bytes);
  if (StartsWith(bytes, "\xFF\xD8")) return CheckJpeg(bytes);
  return {};
}

PictureCheck CheckPictureSize(std::int64_t width, std::int64_t height, int bytesPerPixel) {
  return CheckSize(width, height, bytesPerPixel).value_or(PictureCheck{});
}

}  // namespace tesnik
