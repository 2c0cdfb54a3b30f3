#include "ui/bmp_check.h"

#include <QByteArray>
#include <QIODevice>
#include <cstdlib>

namespace tesnik {

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette
constexpr std::uint32_t kLargestHeaderSize = 124;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

std::uint32_t U16(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}

std::uint32_t U32(const QByteArray& bytes, qsizetype at) {
  return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

// Walks RLE runs from the data's start; true once the end-of-picture mark or the last row's
// end is reached, false when the data runs out first.
bool RleComplete(const QByteArray& data, bool fourBit, std::int64_t height) {
  qsizetype at = 0;
  std::int64_t row = 0;
  while (row < height) {
    if (at + 2 > data.size()) return false;
    const auto count = static_cast<std::uint8_t>(data[at]);
    const auto code = static_cast<std::uint8_t>(data[at + 1]);
    at += 2;
    if (count > 0) continue;  // a run of one value (two for RLE4)
    if (code == 0) {
      ++row;
    } else if (code == 1) {
      return true;
    } else if (code == 2) {
      if (at + 2 > data.size()) return false;
      row += static_cast<std::uint8_t>(data[at + 1]);
      at += 2;
    } else {
      // Literal pixels, padded to a 16-bit boundary.
      qsizetype bytes = fourBit ? (code + 1) / 2 : code;
      bytes += bytes % 2;
      if (at + bytes > data.size()) return false;
      at += bytes;
    }
  }
  return true;
}

}  // namespace

BmpVerdict CheckBmp(QIODevice& file, std::int64_t maxSide) {
  struct Rewind {
    QIODevice& file;
    ~Rewind() { file.seek(0); }
  } rewind{file};
  if (!file.seek(0)) return BmpVerdict::NotBmp;
  const QByteArray head = file.read(kFileHeaderSize + kLargestHeaderSize);
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') return BmpVerdict::NotBmp;
  if (head.size() < kFileHeaderSize + 4) return BmpVerdict::Damaged;
  const qint64 fileSize = file.size();
  const std::uint32_t headerSize = U32(head, kFileHeaderSize);
  if (headerSize < kCoreHeaderSize || kFileHeaderSize + headerSize > fileSize) return BmpVerdict::Damaged;
  const qsizetype info = kFileHeaderSize;
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && headerSize < 16) return BmpVerdict::Damaged;

  const std::int64_t width = core ? static_cast<std::int16_t>(U16(head, info + 4))
                                  : static_cast<std::int32_t>(U32(head, info + 4));
  const std::int64_t height = std::llabs(core ? static_cast<std::int16_t>(U16(head, info + 6))
                                              : static_cast<std::int32_t>(U32(head, info + 8)));
  const std::uint32_t depth = U16(head, info + (core ? 10 : 14));
  const std::uint32_t compression = core || headerSize < 20 ? kRgb : U32(head, info + 16);
  if (width > maxSide || height > maxSide) return BmpVerdict::TooLarge;
  if (width <= 0 || height <= 0) return BmpVerdict::Complete;  // Qt refuses these itself

  // The pixel data starts where the file header says, or else after headers and palette.
  std::int64_t dataStart = U32(head, 10);
  if (dataStart < kFileHeaderSize + headerSize) {
    const std::uint32_t used = headerSize >= 36 ? U32(head, info + 32) : 0;
    const std::int64_t colours = depth <= 8 ? (used != 0 ? used : std::int64_t{1} << depth) : 0;
    const std::int64_t masks = headerSize == 40 && compression == kBitFields        ? 12
                               : headerSize == 40 && compression == kAlphaBitFields ? 16
                                                                                    : 0;
    dataStart = kFileHeaderSize + headerSize + masks + colours * (core ? 3 : 4);
  }
  if (dataStart > fileSize) return BmpVerdict::Damaged;

  if (compression == kRle8 || compression == kRle4) {
    if (!file.seek(dataStart)) return BmpVerdict::Damaged;
    return RleComplete(file.readAll(), compression == kRle4, height) ? BmpVerdict::Complete
                                                                      : BmpVerdict::Damaged;
  }
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) {
    return BmpVerdict::Complete;  // JPEG or PNG inside: their decoders judge
  }
  // Rows are padded to 32 bits.
  const std::int64_t rowBytes = (width * depth + 31) / 32 * 4;
  if (rowBytes == 0) return BmpVerdict::Complete;  // a depth of 0: Qt refuses it itself
  return height <= (fileSize - dataStart) / rowBytes ? BmpVerdict::Complete : BmpVerdict::Damaged;
}

}  // namespace tesnik
