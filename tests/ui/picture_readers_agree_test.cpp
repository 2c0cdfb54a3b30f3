// The window's picture reader and the command line's (font-pc) take and refuse the same
// pictures by the same rule, and say why in the same words: honest pictures as large as the
// rule allows, headers over it, and pictures cut short.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "game/picture_file.h"
#include "tests/temp_folder.h"
#include "ui/picture_file.h"
#include "ui/picture_image.h"

namespace tesnik {
namespace {

void PutLe(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutBe(Bytes& bytes, std::uint32_t value) {
  for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Codes of growing width packed from the low bit, as GIF's LZW data is.
class CodeWriter {
 public:
  void Put(std::uint32_t code, int width) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    for (count_ += width; count_ >= 8; count_ -= 8, bits_ >>= 8) bytes.push_back(static_cast<std::uint8_t>(bits_));
  }
  void Flush() {
    if (count_ > 0) bytes.push_back(static_cast<std::uint8_t>(bits_));
  }
  Bytes bytes;

 private:
  std::uint64_t bits_ = 0;
  int count_ = 0;
};

// A GIF of `width` x `height` pixels of its first colour (20 40 60), at LZW's best: each code
// one pixel longer than the last, a clear code whenever the table is full.
Bytes PlainGif(int width, int height) {
  constexpr int kCodeSize = 2;
  constexpr std::uint32_t kClear = 1 << kCodeSize, kEnd = kClear + 1;
  CodeWriter codes;
  std::uint64_t left = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  int codeWidth = kCodeSize + 1;
  std::uint32_t next = kEnd + 1;
  std::uint64_t run = 0;
  codes.Put(kClear, codeWidth);
  while (left > 0) {
    if (next == 4096) {
      codes.Put(kClear, codeWidth);
      codeWidth = kCodeSize + 1;
      next = kEnd + 1;
      run = 0;
      continue;
    }
    const std::uint64_t length = run == 0 ? 1 : std::min(run + 1, left);
    // The string of `length` pixels: a colour, the entry the decoder adds now, or an earlier one.
    const auto code = static_cast<std::uint32_t>(length == 1 ? 0 : length == run + 1 ? next : kEnd + length - 1);
    codes.Put(code, codeWidth);
    left -= length;
    if (run > 0 && ++next == (1u << codeWidth) && codeWidth < 12) ++codeWidth;
    run = length;
  }
  codes.Put(kEnd, codeWidth);
  codes.Flush();
  Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
  PutLe(gif, static_cast<std::uint32_t>(width), 2);
  PutLe(gif, static_cast<std::uint32_t>(height), 2);
  gif.insert(gif.end(), {0x80, 0, 0, 0x20, 0x40, 0x60, 0xFF, 0xFF, 0xFF, ','});
  PutLe(gif, 0, 4);
  PutLe(gif, static_cast<std::uint32_t>(width), 2);
  PutLe(gif, static_cast<std::uint32_t>(height), 2);
  gif.insert(gif.end(), {0, kCodeSize});
  for (std::size_t at = 0; at < codes.bytes.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, codes.bytes.size() - at);
    gif.push_back(static_cast<std::uint8_t>(length));
    gif.insert(gif.end(), codes.bytes.begin() + static_cast<std::ptrdiff_t>(at),
               codes.bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  gif.insert(gif.end(), {0, ';'});
  return gif;
}

std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0);
  }
  return ~crc;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
  PutBe(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBe(png, Crc32(png, start));
}

// A zlib stream of `count` zero bytes in one block of fixed codes: a literal 0, then copies of
// 258 bytes from one back (the deflate's highest ratio), then the end of the block.
Bytes ZlibZeros(std::uint64_t count) {
  CodeWriter bits;
  // Fixed codes are sent from their highest bit: reversed into GIF's order here.
  const auto huffman = [&bits](std::uint32_t code, int width) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < width; ++i) reversed |= (code >> i & 1) << (width - 1 - i);
    bits.Put(reversed, width);
  };
  bits.Put(0b011, 3);  // the last block, fixed codes
  huffman(0x30, 8);    // literal 0
  std::uint64_t left = count - 1;
  while (left >= 258 + 3 || left == 258) {
    huffman(0b11000101, 8);  // length 258
    huffman(0, 5);           // distance 1
    left -= 258;
  }
  for (; left > 0; --left) huffman(0x30, 8);
  huffman(0, 7);  // end of block
  bits.Flush();
  Bytes zlib{0x78, 0xDA};
  zlib.insert(zlib.end(), bits.bytes.begin(), bits.bytes.end());
  // Adler-32 of zeros: the first sum stays 1, the second grows by 1 a byte.
  PutBe(zlib, static_cast<std::uint32_t>(count % 65521) << 16 | 1);
  return zlib;
}

// A PNG of black pixels at `depth` bits a channel, RGBA; with `withData` false, its header alone.
Bytes BlackPng(int width, int height, int depth, bool withData = true) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBe(header, static_cast<std::uint32_t>(width));
  PutBe(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {static_cast<std::uint8_t>(depth), 6, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  if (withData) {
    const std::uint64_t row = 1 + static_cast<std::uint64_t>(width) * 4 * depth / 8;
    PutChunk(png, "IDAT", ZlibZeros(row * static_cast<std::uint64_t>(height)));
  }
  PutChunk(png, "IEND", {});
  return png;
}

// A 24-bit BMP of black rows, `rows` of them in the file.
Bytes BlackBmp(int width, int height, int rows) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  Bytes bmp{'B', 'M'};
  PutLe(bmp, 54 + rowBytes * static_cast<std::uint32_t>(rows), 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 54, 4);
  PutLe(bmp, 40, 4);
  PutLe(bmp, static_cast<std::uint32_t>(width), 4);
  PutLe(bmp, static_cast<std::uint32_t>(height), 4);
  PutLe(bmp, 1, 2);
  PutLe(bmp, 24, 2);
  for (int i = 0; i < 6; ++i) PutLe(bmp, 0, 4);
  bmp.resize(bmp.size() + rowBytes * static_cast<std::size_t>(rows), 0);
  return bmp;
}

// A grey baseline JPEG's frame and tables declaring `width` x `height`, with a few bytes of scan.
Bytes JpegHeader(int width, int height) {
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8};
  for (const int side : {height, width}) jpeg.insert(jpeg.end(), {static_cast<std::uint8_t>(side >> 8), static_cast<std::uint8_t>(side)});
  jpeg.insert(jpeg.end(), {1, 1, 0x11, 0, 0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 0x3F, 0, 0, 0, 0, 0xFF, 0xD9});
  return jpeg;
}

struct Verdict {
  bool read = false;
  int width = 0;
  int height = 0;
  std::string reason;  // why it was refused
};

using PictureReadersAgree = testing::TempFolder;

TEST_F(PictureReadersAgree, TheWindowAndTheCommandLineTakeAndRefuseTheSamePicturesInTheSameWords) {
  const struct {
    const char* name;
    Bytes bytes;
    bool read;
  } cases[] = {
      // Qt's own GIF reader stops one pixel short of this.
      {"GIF of 16384 x 16384", PlainGif(16384, 16384), true},
      {"PNG of 16 bits a channel", BlackPng(300, 200, 16), true},
      // 1 GiB and a row at 8 bytes a pixel: Qt refused it for its allocation, stb decoded it.
      {"PNG of 16 bits a channel over 1 GiB", BlackPng(16384, 8193, 16), false},
      {"PNG header of 16 bits a channel over 1 GiB", BlackPng(16384, 16384, 16, false), false},
      {"BMP", BlackBmp(30, 20, 20), true},
      {"BMP cut short", BlackBmp(30, 20, 12), false},
      {"BMP header over the side", BlackBmp(16385, 1, 0), false},
      {"PNG header over the side", BlackPng(1, 16385, 8, false), false},
      {"GIF header over the side", Bytes{'G', 'I', 'F', '8', '9', 'a', 0x01, 0x40, 1, 0, 0, 0, 0}, false},
      {"JPEG header over the side", JpegHeader(16385, 8), false},
      {"JPEG declaring more than its bytes hold", JpegHeader(16384, 16384), false},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = folder_ / "picture";
    testing::WriteBytes(path, c.bytes);

    LoadedPicture loaded = LoadPictureFile(path.string());
    const Verdict window{loaded.Loaded(), loaded.picture.width(), loaded.picture.height(), loaded.reason};
    Verdict line;
    Picture decoded;
    try {
      decoded = ReadPictureFile(path);
      line = {true, decoded.width, decoded.height, {}};
    } catch (const std::exception& refused) {
      line.reason = refused.what();
    }
    EXPECT_EQ(window.read, c.read) << c.name << ": " << window.reason;
    EXPECT_EQ(line.read, c.read) << c.name << ": " << line.reason;
    EXPECT_EQ(window.reason, line.reason) << c.name;
    EXPECT_EQ(window.width, line.width) << c.name;
    EXPECT_EQ(window.height, line.height) << c.name;
    if (c.read && std::string(c.name).starts_with("GIF")) {
      // One decoder for both: the same pixels, held as they are.
      ASSERT_EQ(loaded.picture.format(), decoded.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      EXPECT_EQ(std::memcmp(loaded.picture.constBits(), decoded.pixels.data(), decoded.pixels.size() * 4), 0);
    }
  }
}

// Values whose high byte is also their low byte (0x1212): where Qt rounds 16 bits to 8 and stb
// takes the high byte, both give the same 8 bits.
TEST_F(PictureReadersAgree, APngOfSixteenBitsAChannelGivesBothTheSamePixels) {
  for (const QImage::Format format : {QImage::Format_Grayscale16, QImage::Format_RGBX64, QImage::Format_RGBA64}) {
    QImage source(3, 2, format);
    for (int i = 0; i < 6; ++i) {
      const auto value = [i](int channel) { return static_cast<quint16>(0x0101 * ((i * 40 + channel * 70) % 256)); };
      source.setPixelColor(i % 3, i / 3, QColor(QRgba64::fromRgba64(value(0), value(1), value(2), value(3))));
    }
    const std::filesystem::path path = folder_ / "wide.png";
    ASSERT_TRUE(source.save(QString::fromStdString(path.string()), "PNG"));
    ASSERT_EQ(testing::ReadBytes(path).at(24), 16) << format;  // the header's bits a channel

    const LoadedPicture loaded = LoadPictureFile(path.string());
    ASSERT_TRUE(loaded.Loaded()) << format;
    const Picture decoded = ReadPictureFile(path);
    EXPECT_EQ(PictureFromImage(loaded.picture).pixels, decoded.pixels) << format;
    EXPECT_EQ(loaded.picture.hasAlphaChannel(), decoded.hasAlpha) << format;
  }
}

}  // namespace
}  // namespace tesnik
