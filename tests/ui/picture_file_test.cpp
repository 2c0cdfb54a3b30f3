// Loading picture files: cut-short BMPs of every kind, JPEG and GIF that end early, the size
// limit, things that are no regular file, names outside the local encoding, transparency.
#include "ui/picture_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fifo_files.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/canvas_view.h"
#include "ui/transparent_ground.h"

namespace tesnik {
namespace {

// Writes the low byte first, as BMP stores every number.
void Put16(QByteArray& bytes, std::uint32_t value) {
  bytes.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8 & 0xFF));
}
// Writes the low half first, keeping all four bytes in little-endian order.
void Put32(QByteArray& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// A BMP with a BITMAPINFOHEADER (or a V4 header for `v4`), a grey palette for depths up
// to 8, bit-field masks when given, then `pixels`.
QByteArray Bmp(int width, int height, int depth, std::uint32_t compression, const QByteArray& pixels,
               const QByteArray& masks = {}, bool v4 = false) {
  // A V4 header is 108 bytes and holds its masks inside; the 40-byte header is followed by them.
  const std::uint32_t headerSize = v4 ? 108 : 40;
  QByteArray palette;
  if (depth <= 8) {
    // 2^depth grey entries, with i*255/(n-1) copied into blue, green and red; at depth 1 that
    // gives 0x000000 and 0xFFFFFF. Depths above 8 get no palette.
    for (int i = 0; i < (1 << depth); ++i) Put32(palette, (i * 255 / ((1 << depth) - 1)) * 0x010101u);
  }
  // Pixel data starts after the 14-byte file header, the info header, any masks outside it and the
  // palette.
  const std::uint32_t offset = 14 + headerSize + (v4 ? 0 : masks.size()) + palette.size();
  QByteArray bytes("BM");
  // The file size is taken from the pixels actually passed, so a cut file is consistent here and
  // only its width and height claim more.
  Put32(bytes, offset + pixels.size());
  Put32(bytes, 0);
  Put32(bytes, offset);
  Put32(bytes, headerSize);
  Put32(bytes, width);
  // A negative height, passed through uint32, makes a top-down BMP.
  Put32(bytes, height);
  Put16(bytes, 1);
  Put16(bytes, depth);
  // Compression 0 is plain, 1 is RLE8, 2 is RLE4 and 3 is bit fields, as the cases use them.
  Put32(bytes, compression);
  Put32(bytes, pixels.size());
  // 2835 pixels a metre for both resolutions, about 72 dpi.
  Put32(bytes, 2835);
  Put32(bytes, 2835);
  Put32(bytes, 0);
  Put32(bytes, 0);
  if (v4) {
    bytes.append(masks);
    // Pads the masks with zeros to fill the 68 bytes after the V4 header's first 40.
    bytes.append(QByteArray(static_cast<qsizetype>(108 - 40) - masks.size(), '\0'));
  } else {
    bytes.append(masks);
  }
  return bytes + palette + pixels;
}

QByteArray RowsOf(int width, int height, int depth, char fill = '\x55') {
  // Rows are padded to whole 4-byte words. For example, 9 pixels at 1 bit take (9+31)/32*4 = 4
  // bytes, and 5 pixels at 24 bits take 151/32*4 = 16.
  const int rowBytes = (width * depth + 31) / 32 * 4;
  return QByteArray(rowBytes * height, fill);
}

// The bytes are taken by value because the buffer reads from this local copy for the length of the
// call.
LoadedPicture LoadBytes(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return LoadPictureFrom(buffer);
}

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (int value : values) bytes.append(static_cast<char>(value));
  return bytes;
}

// The CRC of a PNG chunk.
quint32 Crc32(const QByteArray& bytes) {
  // The reflected CRC-32 that PNG uses: start with all ones, take each byte from the low bit, and
  // invert at the end.
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// A GIF of 2 x 1 pixels: blue, then colour 1, which is transparent when `transparent`.
QByteArray TwoPixelGif(bool transparent) {
  QByteArray bytes("GIF89a");
  // A 2 x 1 screen; the flags byte 0x81 turns on a global table of 2^(1+1) = 4 colours.
  bytes += Bytes({2, 0, 1, 0, 0x81, 0, 0});                          // screen, 4-colour table
  bytes += Bytes({0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0});          // blue, red, black, black
  // The graphic control extension: its flag 1 marks a transparent index, here colour 1.
  if (transparent) bytes += Bytes({0x21, 0xF9, 4, 1, 0, 0, 1, 0});  // colour 1 transparent
  bytes += Bytes({',', 0, 0, 0, 0, 2, 0, 1, 0, 0});                 // image 2 x 1
  // The minimum code size is 2, so clear is 4, end is 5 and each code is 3 bits; one sub-block of
  // 2 data bytes, then a zero terminator.
  bytes += Bytes({2, 2, 0x44, 0x0A, 0});                             // codes: clear 0 1 end
  bytes += ';';
  return bytes;
}

// Each cut file keeps headers that claim the full picture but holds fewer bytes than they need: a
// whole row short, one byte short, no pixels at all, or, for "headers", 30 bytes that end inside
// the info header.
TEST(PictureFileTest, BmpWithPixelDataCutShortIsRefusedAtEveryDepth) {
  // Bit-field masks for the 16-bit case with compression 3, placed after the 40-byte header.
  const QByteArray masks16 = Bytes({0, 0xF8, 0, 0, 0xE0, 7, 0, 0, 0x1F, 0, 0, 0});
  const struct {
    const char* name;
    QByteArray complete;
    QByteArray cut;
  } cases[] = {
      {"1 bit", Bmp(9, 3, 1, 0, RowsOf(9, 3, 1)), Bmp(9, 3, 1, 0, RowsOf(9, 2, 1))},
      {"4 bits", Bmp(5, 3, 4, 0, RowsOf(5, 3, 4)), Bmp(5, 3, 4, 0, RowsOf(5, 3, 4).chopped(1))},
      {"8 bits", Bmp(5, 3, 8, 0, RowsOf(5, 3, 8)), Bmp(5, 3, 8, 0, RowsOf(5, 1, 8))},
      {"16 bits", Bmp(5, 3, 16, 0, RowsOf(5, 3, 16)), Bmp(5, 3, 16, 0, RowsOf(5, 2, 16))},
      {"16 bit fields", Bmp(5, 3, 16, 3, RowsOf(5, 3, 16), masks16),
       Bmp(5, 3, 16, 3, RowsOf(5, 2, 16), masks16)},
      {"24 bits", Bmp(5, 3, 24, 0, RowsOf(5, 3, 24)), Bmp(5, 3, 24, 0, RowsOf(5, 3, 24).chopped(4))},
      {"32 bits", Bmp(5, 3, 32, 0, RowsOf(5, 3, 32)), Bmp(5, 3, 32, 0, {})},
      {"top-down", Bmp(5, -3, 24, 0, RowsOf(5, 3, 24)), Bmp(5, -3, 24, 0, RowsOf(5, 1, 24))},
      // RLE8: a run of 4, end of line, a literal of 4, end of picture.
      {"RLE8", Bmp(4, 2, 8, 1, Bytes({4, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 1})),
       Bmp(4, 2, 8, 1, Bytes({4, 1, 0, 0, 0, 4, 1, 2}))},
      // RLE4: a literal of 3 (2 bytes), end of line, a run of 4, end of picture.
      {"RLE4", Bmp(4, 2, 4, 2, Bytes({0, 3, 0x12, 0x30, 0, 0, 4, 0x56, 0, 1})),
       Bmp(4, 2, 4, 2, Bytes({0, 3, 0x12, 0x30, 0, 0}))},
      {"headers", Bmp(5, 3, 24, 0, RowsOf(5, 3, 24)), Bmp(5, 3, 24, 0, {}).left(30)},
  };
  for (const auto& c : cases) {
    const LoadedPicture complete = LoadBytes(c.complete);
    EXPECT_TRUE(complete.Loaded()) << c.name;
    EXPECT_FALSE(complete.incomplete) << c.name;
    EXPECT_FALSE(complete.picture.isNull()) << c.name;
    // Unlike JPEG and GIF below, a BMP cut short gives no partial picture: it is refused and the
    // picture is null.
    const LoadedPicture cut = LoadBytes(c.cut);
    EXPECT_EQ(cut.problem, PictureProblem::NotValid) << c.name;
    EXPECT_TRUE(cut.picture.isNull()) << c.name;
  }
}

// A gradient gives the JPEG detail to lose, so half its bytes leave a picture that is visibly
// incomplete.
TEST(PictureFileTest, JpegAndGifEndingEarlyLoadDeterministicallyAndAreMarkedIncomplete) {
  QImage source(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) source.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
  }
  QByteArray jpeg;
  QBuffer out(&jpeg);
  out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&out, "JPG"));
  QByteArray gif = TwoPixelGif(false);

  for (const QByteArray& complete : {jpeg, gif}) {
    const LoadedPicture whole = LoadBytes(complete);
    ASSERT_TRUE(whole.Loaded());
    EXPECT_FALSE(whole.incomplete);
  }
  // Half the JPEG, and the GIF without its closing ';'.
  for (const QByteArray& cut : {jpeg.left(jpeg.size() / 2), gif.chopped(1)}) {
    const LoadedPicture first = LoadBytes(cut);
    ASSERT_TRUE(first.Loaded());
    EXPECT_TRUE(first.incomplete);
    // Two loads of the same cut bytes must give identical pixels, so whatever fills the missing
    // part cannot vary from run to run.
    EXPECT_EQ(first.picture, LoadBytes(cut).picture);  // nothing left to chance
  }
}

TEST(PictureFileTest, JpegDeclaringMorePixelsThanItsBytesHoldIsRefusedWithTheReason) {
  QImage source(8, 8, QImage::Format_RGB32);
  source.fill(Qt::gray);
  QByteArray jpeg;
  QBuffer out(&jpeg);
  out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&out, "JPG"));
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  ASSERT_GT(frame, 0);
  // Five bytes past the start-of-frame marker skip the marker, the length and the precision byte,
  // landing on height and then width, each two bytes big-endian.
  jpeg.replace(frame + 5, 4, QByteArray("\x40\x00\x40\x00", 4));  // 16384 x 16384

  const LoadedPicture loaded = LoadBytes(jpeg);
  EXPECT_EQ(loaded.problem, PictureProblem::NotValid);
  // The reason is checked in its words, not only the problem kind.
  EXPECT_NE(loaded.reason.find("cannot hold the 16384 x 16384 pixels"), std::string::npos) << loaded.reason;
}

TEST(PictureFileTest, PicturesUpTo16384PixelsASideLoadAndLargerOnesAreTooLarge) {
  // 16384 pixels at 1 bit make a row of 2048 bytes, so the size limit is reached with a small
  // file.
  EXPECT_EQ(LoadBytes(Bmp(16384, 1, 1, 0, RowsOf(16384, 1, 1))).picture.width(), 16384);
  EXPECT_EQ(LoadBytes(Bmp(1, 16384, 1, 0, RowsOf(1, 16384, 1))).picture.height(), 16384);
  // The size is taken from the header: no pixel data is needed to refuse.
  for (const QByteArray& header : {Bmp(16385, 1, 24, 0, {}), Bmp(1, 16385, 24, 0, {}),
                                   Bmp(100000, 100000, 32, 0, {})}) {
    // 100000 x 100000 is refused by the same rule, before any size is multiplied out from it.
    EXPECT_EQ(LoadBytes(header).problem, PictureProblem::TooLarge);
  }
  // 6000 x 6000 at 4 bytes a pixel is over Qt's default limit of 128 MB: as PNG, small.
  const int side = 6000;
  // Each PNG row is a filter byte plus 3 bytes a pixel, all zero: 6000 * 18001 = 108,006,000
  // bytes, which compress to a small file.
  QByteArray raw(static_cast<qsizetype>(side) * (1 + side * 3), '\0');
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  const auto chunk = [&png](const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray length;
    // Chunk lengths are big-endian, and the CRC covers the type and the data, not the length.
    for (int shift : {24, 16, 8, 0}) length.append(static_cast<char>(data.size() >> shift & 0xFF));
    const quint32 crc = Crc32(body);
    QByteArray tail;
    for (int shift : {24, 16, 8, 0}) tail.append(static_cast<char>(crc >> shift & 0xFF));
    png += length + body + tail;
  };
  QByteArray header;
  for (int shift : {24, 16, 8, 0}) header.append(static_cast<char>(side >> shift & 0xFF));
  // Width and height are equal, so the four bytes are doubled.
  header += header;
  header += Bytes({8, 2, 0, 0, 0});  // 8 bits, RGB
  chunk("IHDR", header);
  // qCompress puts a 4-byte length before the zlib stream; mid(4) drops it.
  chunk("IDAT", qCompress(raw, 9).mid(4));  // the zlib stream without Qt's length prefix
  chunk("IEND", {});
  // Frees the raw rows before the load, which needs 6000 * 6000 * 4 = 144,000,000 bytes, above
  // 134,217,728.
  raw.clear();
  const LoadedPicture large = LoadBytes(png);
  ASSERT_TRUE(large.Loaded());
  EXPECT_EQ(large.picture.size(), QSize(side, side));
}

class PictureFolder : public ::testing::Test {
 protected:
  // Joins the folder path, in the local 8-bit encoding, to a name given as raw bytes.
  std::string PathOf(const std::string& name) const { return folder.path().toLocal8Bit().toStdString() + "/" + name; }
  TestFolder folder;
};

TEST_F(PictureFolder, AnythingButARegularFileIsRefusedWithoutOpeningIt) {
  const std::string pipe = PathOf("pipe.bmp");
  // MakeFifo must succeed exactly where kFifos says FIFOs exist.
  ASSERT_EQ(test::MakeFifo(pipe), test::kFifos);
  // An empty name gives the folder itself, which is a directory.
  std::vector<std::string> paths = {PathOf(""), PathOf("missing.bmp")};
  // A FIFO and /dev/zero are added only where FIFOs exist; opening a FIFO to read waits for a
  // writer and /dev/zero never ends, so both must be refused before any read.
  if (test::kFifos) paths.insert(paths.end(), {pipe, "/dev/zero"});
  for (const std::string& path : paths) {
    EXPECT_EQ(LoadPictureFile(path).problem, PictureProblem::NotValid) << path;
  }
}

TEST_F(PictureFolder, NameThatIsNotValidInTheLocalEncodingOpens) {
  // 0xFF 0xFE is not valid UTF-8, so the name cannot round-trip through a text encoding.
  const std::string path = PathOf("\xff\xfe.bmp");
  const QByteArray bytes = Bmp(3, 2, 24, 0, RowsOf(3, 2, 24));
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
  // Confirms the file exists under the raw name before the loader is asked for it.
  ASSERT_TRUE(std::filesystem::is_regular_file(path));
  const LoadedPicture loaded = LoadPictureFile(path);
  ASSERT_TRUE(loaded.Loaded());
  EXPECT_EQ(loaded.picture.size(), QSize(3, 2));
}

// A font.pc: 256 x 256 pixels as bytes B, G, R, A from the top; `pixel(x, y)` gives each.
template <typename PixelAt>
QByteArray FontPage(PixelAt pixel) {
  QByteArray bytes;
  for (int y = 0; y < 256; ++y) {
    // 256 * 256 pixels of 4 bytes each, 262,144 bytes; Put32 writes 0xAARRGGBB as B, G, R, A.
    for (int x = 0; x < 256; ++x) Put32(bytes, pixel(x, y));
  }
  return bytes;
}

TEST_F(PictureFolder, PcFileIsReadAsFontPictureWithItsAlphaWhateverTheCase) {
  // Alpha is x, green is y and blue is 0x40; at (200, 3) that gives 0xC8000340.
  const QByteArray page = FontPage([](int x, int y) { return static_cast<std::uint32_t>(x << 24 | y << 8 | 0x40); });
  // Each spelling of the extension must be read as a font picture.
  for (const char* name : {"font.pc", "FONT.PC", "font.Pc"}) {
    const std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary).write(page.data(), page.size());
    const LoadedPicture loaded = LoadPictureFile(path);
    ASSERT_TRUE(loaded.Loaded()) << name;
    EXPECT_EQ(loaded.picture.format(), QImage::Format_ARGB32) << name;
    EXPECT_TRUE(loaded.picture.hasAlphaChannel()) << name;
    // A fully clear pixel keeps its colour bits, so the alpha is not multiplied into the colour.
    EXPECT_EQ(loaded.picture.pixel(0, 0), 0x00000040u) << name;
    EXPECT_EQ(loaded.picture.pixel(200, 3), 0xC8000340u) << name;
    EXPECT_EQ(loaded.picture.pixel(255, 255), 0xFF00FF40u) << name;
  }
}

TEST_F(PictureFolder, PcFileOfAnotherSizeIsRefusedWithTheReason) {
  const struct {
    const char* name;
    qsizetype size;
    const char* reason;
  } cases[] = {{"small.pc", 1000, "not a font picture: 1,000 bytes, 262,144 expected"},
               {"empty.PC", 0, "not a font picture: 0 bytes, 262,144 expected"},
               {"long.pc", 262145, "not a font picture: 262,145 bytes, 262,144 expected"}};
  for (const auto& c : cases) {
    const std::string path = PathOf(c.name);
    // The content does not matter here; only the byte count is judged.
    std::ofstream(path, std::ios::binary).write(QByteArray(c.size, '\x7F').data(), c.size);
    const LoadedPicture loaded = LoadPictureFile(path);
    EXPECT_EQ(loaded.problem, PictureProblem::NotValid) << c.name;
    EXPECT_TRUE(loaded.picture.isNull()) << c.name;
    EXPECT_EQ(loaded.reason, c.reason) << c.name;
  }
  // By the name alone: a PNG called .pc is no font picture, and a font.pc called .bmp is no BMP.
  const QByteArray page = FontPage([](int, int) { return 0xFF102030u; });
  std::ofstream(PathOf("page.bmp"), std::ios::binary).write(page.data(), page.size());
  // A font page named .bmp is judged as a BMP and refused with no reason text, unlike a .pc file
  // of the wrong size.
  EXPECT_EQ(LoadPictureFile(PathOf("page.bmp")).problem, PictureProblem::NotValid);
  EXPECT_TRUE(LoadPictureFile(PathOf("page.bmp")).reason.empty());
}

// Transparent parts show the ground the picture gets (light behind this blue ink), whatever was
// drawn there before.
class TransparentPicture : public MainWindowFixture {};

TEST_F(TransparentPicture, CanvasDrawsItOverItsOwnGround) {
  // Four masks for the V4 header, the last of them for alpha, with compression 3.
  const QByteArray alphaMasks = Bytes({0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF});
  const QByteArray bluePixels = Bytes({0xFF, 0, 0, 0xFF, 0, 0, 0, 0});  // opaque blue, clear
  // The left half opaque blue, the right half clear (of a colour that would show).
  const QByteArray fontPage = FontPage([](int x, int) { return x < 128 ? 0xFF0000FFu : 0x00FF0000u; });
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"alpha.bmp", Bmp(2, 1, 32, 3, bluePixels, alphaMasks, true)},
               {"transparent.gif", TwoPixelGif(true)},
               {"font.pc", fontPage}};
  QTemporaryDir folder;
  CanvasView view(logic, nullptr);
  // The view is its inner area plus a border on each side.
  view.resize(CanvasView::kInner + 2 * CanvasView::kBorder, CanvasView::kInner + 2 * CanvasView::kBorder);
  for (const auto& c : cases) {
    const std::string path = folder.filePath(QString::fromLatin1(c.name)).toLocal8Bit().toStdString();
    std::ofstream(path, std::ios::binary).write(c.bytes.data(), c.bytes.size());
    const LoadedPicture loaded = LoadPictureFile(path);
    ASSERT_TRUE(loaded.Loaded()) << c.name;
    ASSERT_TRUE(loaded.picture.hasAlphaChannel()) << c.name;
    // Each case replaces the document's picture and syncs the view to it before rendering.
    logic.Document().SetPicture(loaded.picture, path);
    view.Sync();
    // Stale content in place, as the window's backing store holds the previous picture.
    QImage screen(view.size(), QImage::Format_RGB32);
    // The red stands in for the previous frame, so any pixel left unpainted would show red.
    screen.fill(Qt::red);
    QPainter painter(&screen);
    view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    const QRect inner = view.contentsRect();
    // Points a quarter and three quarters across the middle row fall in the picture's left and
    // right halves: blue where opaque, the light ground where clear.
    const QPoint left = inner.topLeft() + QPoint(inner.width() / 4, inner.height() / 2);
    const QPoint right = inner.topLeft() + QPoint(inner.width() * 3 / 4, inner.height() / 2);
    EXPECT_EQ(QColor(screen.pixel(left)), QColor(Qt::blue)) << c.name;
    EXPECT_EQ(QColor(screen.pixel(right)), QColor::fromRgb(kLightGroundColour)) << c.name;
  }
}

}  // namespace
}  // namespace tesnik
