/*
 * Tests picture decoding and PNG encoding. BMPs are built by hand from little-endian header
 * fields, with two small GIFs and two fixed PNGs beside them, and DecodePicture must turn each
 * into the expected Picture: width, height, pixels as 0xAARRGGBB top row first, and a flag for
 * whether the reader reported alpha. EncodePng must round-trip every pixel and give the same bytes
 * each time. Malformed input must throw PictureRefused, and ReadPictureFile must choose the
 * decoder by content, reading .pc files as font pages.
 */
#include "game/picture_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// Appends the low count bytes of value, least significant first: Put(b, 0x12345678, 2) appends
// 0x78 then 0x56.
void Put(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP with the given information header size (40, or 108 for a version 4 header with masks),
// stored bottom row first as BMPs are.
Bytes Bmp(int width, int height, std::uint32_t headerSize, int bpp, std::uint32_t compression, const Bytes& rows,
          std::array<std::uint32_t, 4> masks = {}) {
  Bytes bmp{'B', 'M'};
  // Pixel data follows the 14-byte file header and the information header: byte 54 for a 40-byte
  // header, 122 for a 108-byte one.
  const std::uint32_t offset = 14 + headerSize;
  // The file size field counts both headers plus the row bytes.
  Put(bmp, offset + static_cast<std::uint32_t>(rows.size()), 4);
  Put(bmp, 0, 4);
  Put(bmp, offset, 4);
  Put(bmp, headerSize, 4);
  Put(bmp, static_cast<std::uint32_t>(width), 4);
  Put(bmp, static_cast<std::uint32_t>(height), 4);
  Put(bmp, 1, 2);
  Put(bmp, static_cast<std::uint32_t>(bpp), 2);
  // The cases pass 0 for plain pixels and 3 for the version 4 header whose masks say where each
  // channel lies.
  Put(bmp, compression, 4);
  Put(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  for (int i = 0; i < 4; ++i) Put(bmp, 0, 4);  // resolutions, colours used and important
  // 54 bytes are written by now; the masks bring that to 70, and the resize pads with zeros up to
  // 14 + 108 = 122.
  if (headerSize >= 108) {
    for (const std::uint32_t mask : masks) Put(bmp, mask, 4);
    bmp.resize(14 + headerSize, 0);  // colour space, end points and gammas
  }
  // Rows go in as given, so callers add the padding to 4 bytes themselves: the 1-pixel 24-bit case
  // passes 3 colour bytes and 1 pad byte per row.
  bmp.insert(bmp.end(), rows.begin(), rows.end());
  return bmp;
}

// 1 x 1 GIFs of a black pixel, once with index 0 marked transparent.
Bytes Gif(bool transparent) {
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF};
  if (transparent) gif.insert(gif.end(), {0x21, 0xF9, 0x04, 0x01, 0, 0, 0, 0});
  gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0x02, 0x02, 0x44, 0x01, 0, 0x3B});
  return gif;
}

// A 2 x 2 RGB PNG (red, green / blue, 0A141E) and a 2 x 1 palette PNG whose first entry has
// alpha 0 in its tRNS chunk, made with zlib.
const Bytes kRgbPng{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
                    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A,
                    0x73, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xC0,
                    0x00, 0xC2, 0x0C, 0xFF, 0xB9, 0x44, 0xE4, 0x00, 0x1A, 0x58, 0x03, 0x3A, 0x56, 0x63, 0xA2, 0x3C,
                    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
const Bytes kPalettePng{0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xC3,
                        0xFC, 0x8F, 0xB8, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4C, 0x54, 0x45, 0x01, 0x02, 0x03, 0x04,
                        0x05, 0x06, 0x95, 0x53, 0x6F, 0x48, 0x00, 0x00, 0x00, 0x01, 0x74, 0x52, 0x4E, 0x53, 0x00,
                        0x40, 0xE6, 0xD8, 0x66, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63,
                        0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xBF, 0x7A, 0x3F, 0x4A, 0x00, 0x00, 0x00,
                        0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The first BMP lists the bottom row first, so its first bytes (30 20 10, blue first) become the
// second pixel, 0xFF102030. Without masks the fourth byte of a 32-bit pixel is dropped and alpha
// is 0xFF. With an alpha mask, 0x80 and 0x00 are kept and the flag is set.
TEST(PictureCodecTest, DecodesEachFormatWithTheAlphaItsReaderReports) {
  const struct {
    const char* name;
    Bytes bytes;
    Picture expected;
  } cases[] = {
      {"24-bit BMP, rows from the top",
       Bmp(1, 2, 40, 24, 0, {0x30, 0x20, 0x10, 0, 0x60, 0x50, 0x40, 0}),
       {1, 2, {0xFF405060u, 0xFF102030u}, false}},
      {"32-bit BMP: the fourth byte is unused",
       Bmp(2, 1, 40, 32, 0, {0x30, 0x20, 0x10, 0x80, 0x60, 0x50, 0x40, 0x00}),
       {2, 1, {0xFF102030u, 0xFF405060u}, false}},
      {"32-bit BMP with an alpha mask",
       Bmp(2, 1, 108, 32, 3, {0x30, 0x20, 0x10, 0x80, 0x60, 0x50, 0x40, 0x00},
           {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}),
       {2, 1, {0x80102030u, 0x00405060u}, true}},
      {"GIF with a transparent index", Gif(true), {1, 1, {0x00000000u}, true}},
      {"GIF without one", Gif(false), {1, 1, {0xFF000000u}, false}},
      {"RGB PNG", kRgbPng, {2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF0A141Eu}, false}},
      {"palette PNG with tRNS", kPalettePng, {2, 1, {0x00010203u, 0xFF040506u}, true}},
  };
  for (const auto& c : cases) {
    // The name labels a failing case, since every case shares one expectation.
    EXPECT_EQ(DecodePicture(c.bytes), c.expected) << c.name;
  }
}

TEST(PictureCodecTest, PngKeepsEveryPixelAndItsAlpha) {
  // Alphas of 0, 0x7F, 0x80 and 0xFF together check that the encoder stores each alpha as it is.
  Picture picture{3, 2, {0x00000000u, 0x80FF8040u, 0xFF010203u, 0x7F7F7F7Fu, 0x01FEFDFCu, 0xFFFFFFFFu}, true};
  const Bytes png = EncodePng(picture);
  EXPECT_EQ(DecodePicture(png), picture);
  // Two separate encodes must match byte for byte, so the encoder's output can be compared
  // directly.
  EXPECT_EQ(EncodePng(picture), png);  // the same bytes each time

  // An opaque picture must come back with its alpha flag still false.
  const Picture opaque{2, 1, {0xFF102030u, 0xFFFFFFFFu}, false};
  EXPECT_EQ(DecodePicture(EncodePng(opaque)), opaque);
}

TEST(PictureCodecTest, RefusesWhatIsNoPicture) {
  // Empty input and 100 bytes of 'A' match no format, and a PNG cut to 40 bytes ends early.
  EXPECT_THROW(DecodePicture(Bytes{}), PictureRefused);
  EXPECT_THROW(DecodePicture(Bytes(100, 0x41)), PictureRefused);
  Bytes cut = kRgbPng;
  cut.resize(40);
  EXPECT_THROW(DecodePicture(cut), PictureRefused);
  // The header alone decides that 20000 pixels are too wide; nothing is decoded.
  EXPECT_THROW(DecodePicture(Bmp(20000, 1, 40, 24, 0, Bytes(60000, 0))), PictureRefused);
  // The encoder refuses a default-constructed Picture with std::invalid_argument, not
  // PictureRefused.
  EXPECT_THROW(EncodePng(Picture{}), std::invalid_argument);
}

using PictureFileTest = testing::TempFolder;

TEST_F(PictureFileTest, ReadsFilesAndTakesPcFilesAsFontPictures) {
  testing::WriteBytes(folder_ / "sheet.bmp", kRgbPng);
  // The file holds PNG bytes under a .bmp name, and it still decodes to the PNG's width of 2.
  EXPECT_EQ(ReadPictureFile(folder_ / "sheet.bmp").width, 2);  // by content, whatever the name
  // A .PC file of exactly kFontPageBytes bytes is read as a font page: with every byte 0x40, the
  // first pixel comes out 0x40404040.
  testing::WriteBytes(folder_ / "FONT.PC", Bytes(kFontPageBytes, 0x40));
  EXPECT_EQ(ReadPictureFile(folder_ / "FONT.PC").pixels.front(), 0x40404040u);
  std::ofstream(folder_ / "small.pc", std::ios::binary) << "abc";
  // A lower-case .pc is taken as a font page too, so its 3 bytes give FontPageRefused rather than
  // a picture error.
  EXPECT_THROW(ReadPictureFile(folder_ / "small.pc"), FontPageRefused);
  EXPECT_THROW(ReadPictureFile(folder_ / "missing.png"), std::runtime_error);
}

}  // namespace
}  // namespace tesnik
