// The window's picture path (QImage) and the command line's (stb) give the same pixels, with
// the same alpha, for BMP, PNG and GIF sheets, so the same font.pc.
#include "ui/picture_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "game/font_page.h"
#include "game/font_page_export.h"
#include "game/picture_file.h"
#include "picture/picture_codec.h"
#include "ui/picture_file.h"

namespace tesnik {
namespace {

// Writes `count` bytes of the value, low byte first.
void Put(QByteArray& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A 3 x 2 BMP (rows stored bottom first) with a version 5 header when `alphaMask` is given.
QByteArray Bmp(int depth, const std::vector<std::uint32_t>& pixels, std::uint32_t alphaMask = 0, bool v5 = false) {
  QByteArray rows;
  // BMP stores rows from the bottom, so row 1 of `pixels` is written first.
  for (int y = 1; y >= 0; --y) {
    // depth/8 bytes a pixel, little-endian, so 0xRRGGBB becomes B, G, R; at 24 bits a row's 9
    // bytes are padded to 12.
    for (int x = 0; x < 3; ++x) Put(rows, pixels[static_cast<std::size_t>(y * 3 + x)], depth / 8);
    while (rows.size() % 4 != 0) rows.append('\0');
  }
  const std::uint32_t header = v5 ? 124 : 40;
  QByteArray bmp("BM");
  Put(bmp, 14 + header + static_cast<std::uint32_t>(rows.size()), 4);
  Put(bmp, 0, 4);
  Put(bmp, 14 + header, 4);
  Put(bmp, header, 4);
  Put(bmp, 3, 4);
  Put(bmp, 2, 4);
  Put(bmp, 1, 2);
  Put(bmp, static_cast<std::uint32_t>(depth), 2);
  // Compression 3 with a V5 header makes the masks below count; 0 leaves a 32-bit pixel's fourth
  // byte unused.
  Put(bmp, v5 ? 3 : 0, 4);  // bit fields in the version 5 header
  Put(bmp, static_cast<std::uint32_t>(rows.size()), 4);
  // Horizontal and vertical resolution, colours used and colours important, all zero.
  for (int i = 0; i < 4; ++i) Put(bmp, 0, 4);
  if (v5) {
    // Red, green, blue and alpha masks; an alpha mask of 0 gives a V5 file with no alpha.
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, alphaMask}) Put(bmp, mask, 4);
    Put(bmp, 0x73524742, 4);  // 'sRGB'
    // The 40 + 16 + 4 = 60 bytes written so far are padded to the 124 of a V5 header.
    bmp.append(QByteArray(124 - 60, '\0'));
  }
  return bmp + rows;
}

// A GIF of 4 x 2 pixels over a 4-colour palette, colour `transparent` marked so when >= 0.
// Its LZW codes are 3 bits wide throughout: a clear code before every two pixels keeps the
// table from growing.
QByteArray Gif(const std::vector<int>& indices, int transparent) {
  QByteArray gif("GIF89a");
  // A 4 x 2 screen with a global table of 4 colours.
  gif.append(QByteArray("\x04\x00\x02\x00\x81\x00\x00", 7));
  for (const std::uint32_t colour : {0x204060u, 0xF0E0D0u, 0x000000u, 0xFF00FFu}) {
    gif.append(static_cast<char>(colour >> 16)).append(static_cast<char>(colour >> 8 & 0xFF)).append(static_cast<char>(colour & 0xFF));
  }
  // The graphic control extension with its transparent flag set and `transparent` as the index.
  if (transparent >= 0) gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6)).append(static_cast<char>(transparent)).append('\0');
  // The image descriptor for 4 x 2 with no local table, then a minimum code size of 2: clear is 4,
  // end is 5.
  gif.append(QByteArray("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00\x02", 11));
  std::vector<int> codes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // After a clear, the first code adds no table entry and the second adds entry 6; a third would
    // add entry 7, bringing the next to 8, and codes would widen to 4 bits.
    if (i % 2 == 0) codes.push_back(4);
    codes.push_back(indices[i]);
  }
  codes.push_back(5);
  QByteArray data;
  std::uint32_t bits = 0;
  int used = 0;
  for (const int code : codes) {
    // Codes are packed from the low bit, 3 at a time; 8 pixels give 4 clears + 8 + end = 13 codes,
    // 39 bits, 5 bytes.
    bits |= static_cast<std::uint32_t>(code) << used;
    used += 3;
    while (used >= 8) {
      data.append(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      used -= 8;
    }
  }
  if (used > 0) data.append(static_cast<char>(bits & 0xFF));
  // All the data fits in one sub-block under 255 bytes; then the block terminator and the trailer.
  gif.append(static_cast<char>(data.size())).append(data).append('\0').append(';');
  return gif;
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Fills a 3 x 2 image row by row from the list, which must hold 6 colours.
QImage Argb(std::initializer_list<QRgb> pixels, QImage::Format format) {
  QImage image(3, 2, format);
  auto it = pixels.begin();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, *it++);
  }
  return image;
}

QImage Palette() {
  QImage image(3, 2, QImage::Format_Indexed8);
  // Alphas of 0, 255 and 0x80 in the table make Qt's PNG writer add a transparency chunk, so the
  // file has alpha.
  image.setColorTable({qRgba(0x20, 0x40, 0x60, 0), qRgb(0xF0, 0xE0, 0xD0), qRgba(0x10, 0x20, 0x30, 0x80)});
  for (int y = 0; y < 2; ++y) {
    // (x+y)%3 uses all three colours across the 6 pixels.
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, static_cast<uint>((x + y) % 3));
  }
  return image;
}

TEST(PictureImageTest, WindowAndCommandLineReadTheSamePixelsAndAlpha) {
  const std::vector<std::uint32_t> colours{0x204060, 0xF0E0D0, 0x000000, 0x204060, 0x112233, 0xFFFFFF};
  const std::vector<std::uint32_t> withAlpha{0x00204060, 0xFFF0E0D0, 0x80000000, 0x7F204060, 0x01112233, 0xFFFFFFFF};
  // The fourth byte varies here but is not alpha in a plain 32-bit BMP or a V5 with a zero alpha
  // mask, so both readers must ignore it.
  const std::vector<std::uint32_t> unusedByte{0x80204060, 0x00F0E0D0, 0x12000000, 0xFF204060, 0x00112233, 0x33FFFFFF};
  const struct {
    const char* name;
    QByteArray bytes;
    bool hasAlpha;
  } cases[] = {
      {"sheet.bmp", Bmp(24, colours), false},
      {"plain32.bmp", Bmp(32, unusedByte), false},  // the fourth byte is unused
      {"v5alpha.bmp", Bmp(32, withAlpha, 0xFF000000u, true), true},
      {"v5noalpha.bmp", Bmp(32, unusedByte, 0, true), false},
      {"rgb.png", Png(Argb({0xFF204060, 0xFFF0E0D0, 0xFF000000, 0xFF204060, 0xFF112233, 0xFFFFFFFF}, QImage::Format_RGB32)), false},
      {"rgba.png", Png(Argb({0x00204060, 0xFFF0E0D0, 0x80000000, 0x7F204060, 0x01112233, 0xFFFFFFFF}, QImage::Format_ARGB32)), true},
      {"palette.png", Png(Palette()), true},  // tRNS
      {"opaque.gif", Gif({0, 1, 2, 0, 3, 1, 0, 0}, -1), false},
      {"clear.gif", Gif({0, 1, 2, 0, 3, 1, 0, 0}, 0), true},
      {"unused.gif", Gif({0, 1, 2, 0, 0, 1, 0, 0}, 3), false},  // transparent colour, no such pixel
  };
  QTemporaryDir folder;
  for (const auto& c : cases) {
    const std::string path = folder.filePath(QString::fromLatin1(c.name)).toLocal8Bit().toStdString();
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), c.bytes.size());
    // The window's path goes through the file loader and then PictureFromImage; the command line
    // reads the file directly.
    const LoadedPicture loaded = LoadPictureFile(path);
    ASSERT_TRUE(loaded.Loaded()) << c.name;
    const Picture window = PictureFromImage(loaded.picture);
    const Picture commandLine = ReadPictureFile(path);
    EXPECT_EQ(commandLine.hasAlpha, c.hasAlpha) << c.name;
    EXPECT_EQ(window.hasAlpha, c.hasAlpha) << c.name;
    // Both paths must give the same pixels and the same alpha flag, which also makes "unused.gif",
    // whose clear colour no pixel uses, opaque.
    EXPECT_EQ(window.pixels, commandLine.pixels) << c.name;
    // And so the same font.pc, with each path's own ground.
    const auto page = [](const Picture& picture) {
      // Each page is built from its own picture's ground colour, so any difference in pixels would
      // show in the encoded page too.
      return EncodeFontPage(FontPageFromPicture(picture, FontPageChoices{}, SheetGroundColour(picture)));
    };
    EXPECT_EQ(page(window), page(commandLine)) << c.name;
  }
}

TEST(PictureImageTest, ImageAndPictureConvertBothWays) {
  // A fully clear red pixel must come back unchanged, so the conversion keeps colour under alpha
  // 0.
  const Picture picture{2, 1, {0x00FF0000u, 0x80102030u}, true};
  const QImage image = ImageFromPicture(picture);
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(PictureFromImage(image), picture);
  const Picture opaque{1, 2, {0xFF010203u, 0xFFFFFFFFu}, false};
  // A picture without alpha becomes RGB32 and converts back to an equal Picture.
  EXPECT_EQ(ImageFromPicture(opaque).format(), QImage::Format_RGB32);
  EXPECT_EQ(PictureFromImage(ImageFromPicture(opaque)), opaque);
  // An empty picture gives a null image, and a null image gives an empty picture.
  EXPECT_TRUE(ImageFromPicture(Picture{}).isNull());
  EXPECT_EQ(PictureFromImage(QImage()), Picture{});
}

}  // namespace
}  // namespace tesnik
