/*
 * Checks DecodePicture on BMP, GIF, PNG and JPEG input and EncodePng on output, using pictures
 * built in memory. Bmp and Jpeg wrap headers around the given rows or scan bytes, Gif makes a
 * one-pixel image, and PngDeclaring rewrites the sides a PNG declares. Results are compared whole:
 * width, height, pixels as 0xAARRGGBB, and whether alpha is present. Refusals must be
 * PictureRefused; RefusalOf turns one into its text so tests can look for the reason, such as
 * sides the bytes cannot hold or a file that ends early.
 */
#include "picture/picture_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

// Writes the low count bytes of value, least significant first, which is the byte order BMP
// headers use.
void Put(Bytes& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A BMP with the given information header size (40, or 108 for a version 4 header with masks),
// stored bottom row first as BMPs are.
Bytes Bmp(int width, int height, std::uint32_t headerSize, int bpp, std::uint32_t compression, const Bytes& rows,
          std::array<std::uint32_t, 4> masks = {}) {
  Bytes bmp{'B', 'M'};
  // Pixel rows start after the 14-byte file header and the information header.
  const std::uint32_t offset = 14 + headerSize;
  // The file size field counts the headers plus the rows.
  Put(bmp, offset + static_cast<std::uint32_t>(rows.size()), 4);
  // These are the two 2-byte reserved fields, left at zero.
  Put(bmp, 0, 4);
  Put(bmp, offset, 4);
  Put(bmp, headerSize, 4);
  Put(bmp, static_cast<std::uint32_t>(width), 4);
  Put(bmp, static_cast<std::uint32_t>(height), 4);
  Put(bmp, 1, 2);
  Put(bmp, static_cast<std::uint32_t>(bpp), 2);
  Put(bmp, compression, 4);
  // The image size field is set to the byte count of the rows as given.
  Put(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  for (int i = 0; i < 4; ++i) Put(bmp, 0, 4);  // resolutions, colours used and important
  if (headerSize >= 108) {
    for (const std::uint32_t mask : masks) Put(bmp, mask, 4);
    // After the four masks, the rest of the version 4 header is filled with zeros up to
    // headerSize.
    bmp.resize(14 + headerSize, 0);  // colour space, end points and gammas
  }
  // Rows are appended as given, so callers add the padding that rounds each row up to 4 bytes; a
  // 1-pixel 24-bit row is 3 bytes plus 1.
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
    // Width, height, every pixel and the alpha flag must all match.
    EXPECT_EQ(DecodePicture(c.bytes), c.expected) << c.name;
  }
}

TEST(PictureCodecTest, PngKeepsEveryPixelAndItsAlpha) {
  // Partial alpha must not change the colour channels; for example 0x80FF8040 must keep FF, 80 and
  // 40 at alpha 80.
  Picture picture{3, 2, {0x00000000u, 0x80FF8040u, 0xFF010203u, 0x7F7F7F7Fu, 0x01FEFDFCu, 0xFFFFFFFFu}, true};
  const Bytes png = EncodePng(picture);
  EXPECT_EQ(DecodePicture(png), picture);
  // Encoding the same picture again must give identical bytes.
  EXPECT_EQ(EncodePng(picture), png);  // the same bytes each time

  const Picture opaque{2, 1, {0xFF102030u, 0xFFFFFFFFu}, false};
  // A picture without alpha must come back with the flag still false.
  EXPECT_EQ(DecodePicture(EncodePng(opaque)), opaque);
}

TEST(PictureCodecTest, RefusesWhatIsNoPicture) {
  EXPECT_THROW(DecodePicture(Bytes{}), PictureRefused);
  // A hundred 'A' bytes match no format's signature.
  EXPECT_THROW(DecodePicture(Bytes(100, 0x41)), PictureRefused);
  Bytes cut = kRgbPng;
  cut.resize(40);
  EXPECT_THROW(DecodePicture(cut), PictureRefused);
  // The header alone decides that 20000 pixels are too wide; nothing is decoded.
  EXPECT_THROW(DecodePicture(Bmp(20000, 1, 40, 24, 0, Bytes(60000, 0))), PictureRefused);
  // An empty picture is refused with std::invalid_argument rather than PictureRefused.
  EXPECT_THROW(EncodePng(Picture{}), std::invalid_argument);
}

// The structure of a grey baseline JPEG: its frame, a DC table of `codes` codes (spread over
// the code lengths) and `entropy` bytes of scan data.
Bytes Jpeg(int width, int height, int codes, std::size_t entropy) {
  // The file starts with the start-of-image marker and a baseline frame header of length 11 at
  // 8-bit precision, followed by the sides, height first and big-endian.
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8};
  for (const int side : {height, width}) jpeg.insert(jpeg.end(), {static_cast<std::uint8_t>(side >> 8), static_cast<std::uint8_t>(side)});
  jpeg.insert(jpeg.end(), {1, 1, 0x11, 0});
  // The table length counts its own 2 bytes, the class and id byte, 16 code-length counts and one
  // value for each code.
  const int length = 2 + 1 + 16 + codes;
  jpeg.insert(jpeg.end(), {0xFF, 0xC4, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 0x00});
  // Codes are spread over the 16 counts at most 255 each, so 300 codes give counts of 255, 45 and
  // fourteen zeros.
  for (int i = 0, left = codes; i < 16; ++i) {
    const int count = std::min(left, 255);
    jpeg.push_back(static_cast<std::uint8_t>(count));
    left -= count;
  }
  jpeg.insert(jpeg.end(), static_cast<std::size_t>(codes), 0);
  // The scan header is for one component, and its entropy bytes and the end-of-image marker
  // follow.
  jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
  jpeg.insert(jpeg.end(), entropy, 0);
  jpeg.insert(jpeg.end(), {0xFF, 0xD9});
  return jpeg;
}

// The PNG with the width and height of its header replaced.
Bytes PngDeclaring(Bytes png, std::uint32_t width, std::uint32_t height) {
  // The sides sit big-endian at bytes 16 to 19 and 20 to 23, after the 8-byte signature and the
  // length and type of the header chunk.
  for (int i = 0; i < 4; ++i) {
    png[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    png[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  return png;
}

std::string RefusalOf(const Bytes& bytes) {
  try {
    DecodePicture(bytes);
  } catch (const PictureRefused& refused) {
    return refused.what();
  }
  // "decoded" contains none of the expected reasons, so a picture that decodes fails the reason
  // check.
  return "decoded";
}

TEST(PictureCodecTest, RefusesFromTheHeadersWhatItsBytesCannotHoldOrIsCutShort) {
  Bytes gifBomb = Gif(false);
  // The logical screen width and height become 0x4000, that is 16384, little-endian.
  gifBomb[6] = gifBomb[8] = 0;
  gifBomb[7] = gifBomb[9] = 0x40;  // a 16384 x 16384 screen
  Bytes halfBmp = Bmp(16, 16, 40, 24, 0, Bytes(16 * 48, 0x80));
  // Rows of 16 pixels at 3 bytes are 48 bytes each; removing 16 x 24 bytes leaves 8 of the 16
  // rows.
  halfBmp.resize(halfBmp.size() - 16 * 24);
  Bytes cutGif = Gif(false);
  cutGif.resize(cutGif.size() - 3);
  Bytes cutPng = kRgbPng;
  cutPng.resize(40);
  // Compression 1 is refused by name instead of being decoded.
  const Bytes rle8 = Bmp(2, 1, 40, 8, 1, Bytes{2, 0, 0, 1});
  const struct {
    const char* name;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"top-down BMP, 4194303 rows", Bmp(127, -4194303, 40, 24, 0, {}), "127 x 4194303 pixels (2032 MiB decoded)"},
      {"PNG header declaring the largest sides", PngDeclaring(kRgbPng, 0xFFFFFFFFu, 0xFFFFFFFFu),
       "4294967295 x 4294967295 pixels (7036874414"},
      {"BMP header declaring 16384 x 16384", Bmp(16384, 16384, 40, 24, 0, {}), "The BMP ends early"},
      {"GIF header declaring 16384 x 16384", gifBomb, "cannot hold the 16384 x 16384 pixels"},
      {"JPEG header declaring 16384 x 16384", Jpeg(16384, 16384, 12, 300), "cannot hold the 16384 x 16384 pixels"},
      {"PNG header declaring 16384 x 16384", PngDeclaring(kRgbPng, 16384, 16384), "cannot hold the 16384 x 16384"},
      {"half a BMP", halfBmp, "The BMP ends early"},
      {"BMP of an unknown compression without its rows", Bmp(4096, 4096, 40, 24, 0x12345, {}), "The BMP ends early"},
      {"BMP of 0 bits a pixel", Bmp(4096, 4096, 40, 0, 0, {}), "0 bits a pixel"},
      {"a GIF without its last sub-block", cutGif, "The GIF ends early"},
      {"a PNG cut in its data", cutPng, "The PNG ends early: its chunk at byte 33 runs past"},
      {"JPEG table of 300 codes", Jpeg(8, 8, 300, 16), "Huffman table declares 300 codes"},
      {"RLE8 BMP", rle8, "run-length encoded (RLE8)"},
      {"BMP 0 pixels wide", Bmp(0, 4, 40, 24, 0, Bytes(16, 0)), "0 x 4 pixels: it has no pixels"},
      {"BMP of negative width", Bmp(-5, 4, 40, 24, 0, Bytes(64, 0)), "negative width (-5 pixels)"},
  };
  // Reasons are matched as substrings, so the rest of each message may vary. As an example of the
  // first case, 127 x 4194303 pixels at 4 bytes each is 2130705924 bytes, about 2032 MiB.
  for (const auto& c : cases) {
    const std::string reason = RefusalOf(c.bytes);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
  }
  // A negative width must be reported as negative, not as a size that is too large.
  EXPECT_EQ(RefusalOf(Bmp(-5, 4, 40, 24, 0, Bytes(64, 0))).find("too large"), std::string::npos);
}

TEST(PictureCodecTest, TopDownBmpIsReadTopRowFirst) {
  // In a top-down BMP the first stored row is the top one; each 2-pixel row is 6 bytes plus 2 of
  // padding.
  const Bytes rows{0, 0, 0xFF, 0, 0xFF, 0, 0, 0,  // red, green, padding
                   0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
  const Picture picture = DecodePicture(Bmp(2, -2, 40, 24, 0, rows));
  EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}));
}

}  // namespace
}  // namespace tesnik
