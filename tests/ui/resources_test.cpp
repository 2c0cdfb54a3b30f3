/*
 * Checks the built-in pictures and cursors from the ui resources. Each picture is loaded through a
 * lambda, then checked for its size and for a colour count above one and up to a cap. The font
 * sheet is read as a 16 by 16 grid of 16-pixel cells: the rows holding ink show which entries are
 * drawn and where their baseline lies. Each cursor is read back through its bitmap and mask,
 * turned into one-bit images, to check its hot spot, its inverting-only pixels, the faces' shared
 * upper part, caching and the arrow fallback.
 */
#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

#include "core/glyph_catalogue.h"
#include "ui/control_state.h"
#include "ui/cursors.h"
#include "ui/resources.h"

namespace tesnik {
namespace {

// The set keeps each distinct QRgb once, so a picture of one flat colour gives 1.
int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

struct PictureCase {
  const char* name;
  std::function<QImage()> load;
  QSize size;
  // maxColours caps DistinctColours: 16 for the sheet, logo and magnifier, and 256 for the icon
  // rendered at 32 pixels.
  int maxColours;
};

TEST(BuiltInPictures, LoadWithTheirSizesAndColourDepths) {
  const PictureCase cases[] = {
      {"font sheet", [] { return BuiltInFontSheet(); }, {256, 256}, 16},
      {"logo", [] { return Logo().toImage(); }, {25, 25}, 16},
      {"magnifier face", [] { return MagnifierFace().toImage(); }, {12, 13}, 16},
      {"window icon", [] { return WindowIcon().pixmap(32, 32).toImage(); }, {32, 32}, 256},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = c.load();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    const int colours = DistinctColours(image);
    EXPECT_GT(colours, 1) << "a blank picture";
    EXPECT_LE(colours, c.maxColours);
  }
}

TEST(BuiltInPictures, WindowIconHasOne32PixelImage) {
  const QIcon icon = WindowIcon();
  ASSERT_FALSE(icon.isNull());
  // A list holding only 32 by 32 means the icon carries a single image rather than several sizes.
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
}

// The rows of the sheet's cell that hold dark ink, as [first, last]; {-1, -1} when empty.
std::pair<int, int> InkRows(const QImage& sheet, int cell) {
  // Cell 37, for example, is column 37 % 16 = 5 and row 37 / 16 = 2, so its top-left pixel is (80,
  // 32).
  const int left = 16 * (cell % 16), top = 16 * (cell / 16);
  int first = -1, last = -1;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // A pixel darker than mid grey counts as ink. The break moves on to the next row, since one
      // inked pixel is enough to mark a row.
      if (qGray(sheet.pixel(left + x, top + y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST(BuiltInPictures, FontSheetShowsEveryCharacterOnTheGrid) {
  const QImage sheet = BuiltInFontSheet();
  ASSERT_EQ(sheet.size(), QSize(256, 256));
  EXPECT_GT(qGray(sheet.pixel(255, 255)), 200) << "the ground is light";
  for (int cell = 0; cell < 256; ++cell) {
    const bool inked = InkRows(sheet, cell).first >= 0;
    // Every cell below GlyphTable::kCount must hold ink, and every cell from there on must stay
    // blank.
    EXPECT_EQ(inked, cell < GlyphTable::kCount) << "cell " << cell;
  }
  // Letters without descenders share one baseline: their ink ends on row 11 of the cell.
  for (const char* letters : {"AHZ", "aemxz", "0158", "!?"}) {
    for (const char* c = letters; *c != '\0'; ++c) {
      int index = -1;
      for (int i = 0; i < GlyphTable::kCount; ++i) {
        // A single-character caption is the character followed by a space, so "A" is matched as "A
        // ". If two captions match, the last one wins.
        if (GlyphCatalogue::Caption(i) == std::string{*c, ' '}) index = i;
      }
      ASSERT_GE(index, 0) << *c;
      EXPECT_EQ(InkRows(sheet, index).second, 11) << *c;
    }
  }
}

// Bits of a cursor's bitmap or mask: true where the bitmap holds colour 1.
QImage Bits(const QBitmap& bitmap) { return bitmap.toImage().convertToFormat(QImage::Format_Mono); }
// Colour 1 of a QBitmap converts to black, so a dark pixel is a set bit.
bool IsSet(const QImage& bits, int x, int y) { return qGray(bits.pixel(x, y)) < 128; }

struct CursorCase {
  int id;
  QPoint hotSpot;
};

TEST(ResourceCursors, AreThirtyTwoPixelBitmapsWithTheirHotSpots) {
  const CursorCase cases[] = {
      {kMagnifierArrowCursor, {0, 0}}, {kInvertingPixelCursor, {0, 0}},
      {kInvertingArrowCursor, {0, 0}}, {kFaceClosedCursor, {15, 15}},
      {kFaceOpenCursor, {15, 15}},     {kFaceSqueezedCursor, {15, 15}},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.id);
    const QCursor cursor = ResourceCursor(c.id);
    // Qt::BitmapCursor shows the cursor was built from a bitmap and mask rather than a standard
    // shape.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor.mask().size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
    // The pointers point with a pixel they draw; the faces' hot spot is inside the face.
    const QImage bitmap = Bits(cursor.bitmap()), mask = Bits(cursor.mask());
    EXPECT_TRUE(IsSet(bitmap, c.hotSpot.x(), c.hotSpot.y()) ||
                IsSet(mask, c.hotSpot.x(), c.hotSpot.y()));
  }
}

TEST(ResourceCursors, InvertingCursorsOnlyInvert) {
  struct Case {
    int id;
    QSize extent;  // of the inverted pixels, from the top-left corner
  };
  for (const Case& c : {Case{kInvertingPixelCursor, {1, 1}}, Case{kInvertingArrowCursor, {8, 8}}}) {
    SCOPED_TRACE(c.id);
    const QCursor cursor = ResourceCursor(c.id);
    const QImage bitmap = Bits(cursor.bitmap()), mask = Bits(cursor.mask());
    QSize extent(0, 0);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // The mask stays clear everywhere, so each set bitmap pixel inverts the screen under it
        // and none is drawn opaquely.
        EXPECT_FALSE(IsSet(mask, x, y)) << x << "," << y;
        // The extent grows to the furthest set pixel plus one. A single pixel at (0, 0) gives 1 by
        // 1, and an arrow reaching (7, 7) gives 8 by 8.
        if (IsSet(bitmap, x, y)) extent = extent.expandedTo(QSize(x + 1, y + 1));
      }
    }
    EXPECT_EQ(extent, c.extent);
  }
}

int CountSet(const QImage& bits) {
  int count = 0;
  for (int y = 0; y < bits.height(); ++y) {
    for (int x = 0; x < bits.width(); ++x) count += IsSet(bits, x, y) ? 1 : 0;
  }
  return count;
}

TEST(ResourceCursors, TalkingFacesDifferOnlyByTheMouth) {
  const QImage closed = Bits(ResourceCursor(kFaceClosedCursor).bitmap());
  const QImage open = Bits(ResourceCursor(kFaceOpenCursor).bitmap());
  const QImage squeezed = Bits(ResourceCursor(kFaceSqueezedCursor).bitmap());
  // Rows 0 to 18 hold the face and eyes, with the mouth below. Closed and open must match there,
  // while squeezed must differ.
  EXPECT_EQ(closed.copy(0, 0, 32, 19), open.copy(0, 0, 32, 19)) << "same face and eyes";
  EXPECT_GT(CountSet(open), CountSet(closed)) << "the open mouth is taller";
  EXPECT_NE(closed.copy(0, 0, 32, 19), squeezed.copy(0, 0, 32, 19)) << "squeezed eyes";
}

TEST(ResourceCursors, AreBuiltOnce) {
  // Equal cache keys from two calls mean the second call returned the pixmap built by the first,
  // not a fresh one.
  EXPECT_EQ(ResourceCursor(kFaceOpenCursor).bitmap().cacheKey(),
            ResourceCursor(kFaceOpenCursor).bitmap().cacheKey());
}

TEST(ResourceCursors, UnknownIdsGiveTheArrow) {
  // kDefaultCursor and ids without a resource all fall back to Qt::ArrowCursor.
  for (int id : {int{kDefaultCursor}, 1, 100, 107, -1}) {
    EXPECT_EQ(ResourceCursor(id).shape(), Qt::ArrowCursor) << id;
  }
}

}  // namespace
}  // namespace tesnik
