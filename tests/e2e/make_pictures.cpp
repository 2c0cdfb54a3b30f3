// Writes the reference pictures of the end-to-end walk into a folder: a BMP and a JPEG through
// QImage, and a GIF assembled byte by byte, since Qt reads GIF but cannot write it. Each
// picture is split into two plain halves, so the walk can tell on screen which one the editor
// shows, and that it is not shown mirrored. On success it prints, as JSON, each file with the
// colours expected at a quarter and at three quarters of its width and height.
//
// Two more modes serve the walk's sheet from a font, computed here from Qt's own font metrics
// so that the walk does not take the editor's word for them:
//   --glyphs <family> <pixel size> <characters>  prints each character's rectangle as the
//       sheet's table must hold it (width and height as a preset stores them, less one; the
//       top's offset from the writing position, 2 below the line as the game's "A")
//   --ink <picture> <x,y,width,height>...  prints the picture's size and, for each rectangle,
//       whether ink reaches its top row, its bottom row and what lies outside it around
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Picture {
  const char* file;
  QColor first;   // top half, or left half
  QColor second;  // bottom half, or right half
};

// Top and bottom halves for the BMP and the GIF, left and right halves for the JPEG.
constexpr int kSide = 64;
constexpr int kGifSide = 16;
const Picture kBmp{"reference.bmp", QColor(200, 40, 40), QColor(40, 160, 40)};
const Picture kJpeg{"reference.jpg", QColor(40, 40, 200), QColor(230, 230, 230)};
const Picture kGif{"reference.gif", QColor(20, 20, 120), QColor(250, 160, 0)};

QImage Halves(const Picture& picture, bool leftAndRight) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool first = (leftAndRight ? x : y) < kSide / 2;
      image.setPixelColor(x, y, first ? picture.first : picture.second);
    }
  }
  return image;
}

// LZW data that a GIF decoder reads as the given colour indexes (0 or 1). With a minimum code
// size of 2 the codes are 3 bits wide until the table reaches 8 entries; a clear code before
// every pair of pixels keeps it below that, so every pixel is a plain literal code.
QByteArray GifCodes(const std::vector<int>& indexes) {
  constexpr int kClear = 4, kEnd = 5, kWidth = 3;
  QByteArray bytes;
  unsigned bits = 0;
  int count = 0;
  auto put = [&](int code) {
    bits |= static_cast<unsigned>(code) << count;
    count += kWidth;
    while (count >= 8) {
      bytes.append(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i % 2 == 0) put(kClear);
    put(indexes[i]);
  }
  put(kEnd);
  if (count > 0) bytes.append(static_cast<char>(bits & 0xFF));
  return bytes;
}

QByteArray Gif(const Picture& picture) {
  auto le16 = [](QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
  };
  QByteArray gif("GIF89a");
  le16(gif, kGifSide);
  le16(gif, kGifSide);
  gif.append(static_cast<char>(0x80));  // a global colour table of 2 entries
  gif.append('\0');                     // background colour index
  gif.append('\0');                     // no pixel aspect ratio
  for (const QColor& colour : {picture.first, picture.second}) {
    gif.append(static_cast<char>(colour.red()));
    gif.append(static_cast<char>(colour.green()));
    gif.append(static_cast<char>(colour.blue()));
  }
  gif.append(',');  // image descriptor: the whole screen, not interlaced
  le16(gif, 0);
  le16(gif, 0);
  le16(gif, kGifSide);
  le16(gif, kGifSide);
  gif.append('\0');
  gif.append('\x02');  // minimum code size
  std::vector<int> indexes;
  for (int y = 0; y < kGifSide; ++y) {
    for (int x = 0; x < kGifSide; ++x) indexes.push_back(y < kGifSide / 2 ? 0 : 1);
  }
  const QByteArray codes = GifCodes(indexes);
  for (qsizetype at = 0; at < codes.size(); at += 255) {
    const QByteArray block = codes.mid(at, 255);
    gif.append(static_cast<char>(block.size()));
    gif.append(block);
  }
  gif.append('\0');  // end of the image data
  gif.append(';');   // trailer
  return gif;
}

QJsonArray Rgb(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

// The point at a quarter of width and height lies in the first half, whichever way the
// picture is split; the point at three quarters in the second.
QJsonObject Describe(const Picture& picture, const QString& path) {
  return {{"path", path}, {"quarter", Rgb(picture.first)}, {"three_quarters", Rgb(picture.second)}};
}

// Unhinted, as a sheet is drawn for scaling.
int Glyphs(const QString& family, int pixelSize, const QString& characters) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  if (QFontInfo(font).family() != family) {
    std::fprintf(stderr, "the font %s is not installed\n", family.toLocal8Bit().constData());
    return 1;
  }
  const QFontMetricsF metrics(font);
  const QRawFont raw = QRawFont::fromFont(font);
  QJsonObject glyphs;
  for (const QChar c : characters) {
    const QRectF ink = metrics.boundingRect(c);
    const quint32 glyph = raw.glyphIndexesForString(QString(c)).front();
    const qreal advance = raw.advancesForGlyphIndexes(QList<quint32>{glyph}).front().x();
    // The game advances the pen by the rectangle's width: the advance, or the ink where it
    // reaches further.
    const long width = std::max(std::lround(advance), std::lround(std::ceil(ink.right())));
    const long height = std::lround(std::ceil(ink.bottom()) - std::floor(ink.top()));
    glyphs.insert(QString(c), QJsonObject{{"width", static_cast<int>(width - 1)},
                                          {"height", static_cast<int>(height - 1)},
                                          {"baseline", static_cast<int>(std::floor(ink.top())) + 2},
                                          {"from_pen", ink.left() >= 0}});
  }
  std::puts(QJsonDocument(glyphs).toJson(QJsonDocument::Compact).constData());
  return 0;
}

bool RowHasInk(const QImage& picture, int y, int left, int right) {
  if (y < 0 || y >= picture.height()) return false;
  for (int x = std::max(left, 0); x <= right && x < picture.width(); ++x) {
    if (qAlpha(picture.pixel(x, y)) > 0) return true;
  }
  return false;
}

int Ink(const QString& path, const QStringList& rects) {
  const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
  if (picture.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", path.toLocal8Bit().constData());
    return 1;
  }
  QJsonArray found;
  for (const QString& text : rects) {
    const QStringList v = text.split(',');
    const int x = v.value(0).toInt(), y = v.value(1).toInt(), w = v.value(2).toInt(), h = v.value(3).toInt();
    found.append(QJsonObject{{"top", RowHasInk(picture, y, x, x + w - 1)},
                             {"bottom", RowHasInk(picture, y + h - 1, x, x + w - 1)},
                             {"above", RowHasInk(picture, y - 1, x, x + w - 1)},
                             {"below", RowHasInk(picture, y + h, x, x + w - 1)}});
  }
  std::puts(QJsonDocument(QJsonObject{{"width", picture.width()}, {"height", picture.height()}, {"rects", found}})
                .toJson(QJsonDocument::Compact)
                .constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && QByteArray(argv[1]) == "--glyphs") {
    QGuiApplication app(argc, argv);
    return Glyphs(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), QString::fromUtf8(argv[4]));
  }
  if (argc >= 3 && QByteArray(argv[1]) == "--ink") {
    QGuiApplication app(argc, argv);
    QStringList rects;
    for (int i = 3; i < argc; ++i) rects.append(QString::fromLatin1(argv[i]));
    return Ink(QString::fromLocal8Bit(argv[2]), rects);
  }
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString bmp = folder.absoluteFilePath(kBmp.file);
  const QString jpeg = folder.absoluteFilePath(kJpeg.file);
  const QString gifPath = folder.absoluteFilePath(kGif.file);
  QFile gif(gifPath);
  const bool written = Halves(kBmp, false).save(bmp, "BMP") &&
                       Halves(kJpeg, true).save(jpeg, "JPG", 100) &&
                       gif.open(QIODevice::WriteOnly) && gif.write(Gif(kGif)) > 0;
  gif.close();
  // The GIF must read back as drawn, or the walk would test this writer rather than the editor.
  const QImage check(gifPath);
  if (!written || check.isNull() || check.pixelColor(0, 0) != kGif.first ||
      check.pixelColor(kGifSide - 1, kGifSide - 1) != kGif.second) {
    std::fprintf(stderr, "could not write the reference pictures into %s\n", argv[1]);
    return 1;
  }
  const QJsonArray pictures = {Describe(kBmp, bmp), Describe(kJpeg, jpeg), Describe(kGif, gifPath)};
  std::puts(QJsonDocument(pictures).toJson(QJsonDocument::Compact).constData());
  return 0;
}
