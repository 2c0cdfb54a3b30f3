#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "slice/detect_slicer.h"
#include "slice/grid_slicer.h"

namespace tesnik {
namespace {

class FontSheetSlicing : public testing::Test {
 protected:
  void SetUp() override {
    sheet_ = QImage(QStringLiteral(TESNIK_FONT_SHEET)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(sheet_.size(), QSize(256, 256));
  }
  PixelView View() const {
    return {sheet_.width(), sheet_.height(), reinterpret_cast<const std::uint32_t*>(sheet_.constBits()),
            static_cast<int>(sheet_.bytesPerLine() / 4), false};
  }
  // The ink of cell i counted directly: any channel more than 24 below the white ground.
  UnitRect CellInk(int i) const {
    UnitRect ink{256, 256, -1, -1};
    for (int y = 16 * (i / 16); y < 16 * (i / 16) + 16; ++y) {
      for (int x = 16 * (i % 16); x < 16 * (i % 16) + 16; ++x) {
        const QRgb p = sheet_.pixel(x, y);
        if (qRed(p) < 231 || qGreen(p) < 231 || qBlue(p) < 231) {
          ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                 std::max(ink.bottom, y)};
        }
      }
    }
    return ink;
  }
  QImage sheet_;
};

TEST_F(FontSheetSlicing, GridAndDetectBothGiveEveryCellsInk) {
  const SliceResult grid = SliceGrid(View(), GridSettings{}, {});
  const SliceResult detect = SliceDetect(View(), DetectSettings{}, {});
  EXPECT_TRUE(grid.problems.empty()) << grid.problems.front();
  EXPECT_TRUE(detect.problems.empty()) << detect.problems.front();
  ASSERT_EQ(grid.proposals.size(), 106u);
  ASSERT_EQ(detect.proposals.size(), 106u);
  for (int i = 0; i < 106; ++i) {
    const std::string name = CharacterName(i);
    EXPECT_EQ(grid.proposals[i].index, i);
    EXPECT_EQ(detect.proposals[i].index, i);
    EXPECT_EQ(grid.proposals[i].rect, CellInk(i)) << name;
    EXPECT_EQ(detect.proposals[i].rect, CellInk(i)) << name;
    EXPECT_EQ(detect.proposals[i].baseline, grid.proposals[i].baseline) << name;
  }
}

TEST_F(FontSheetSlicing, LettersOfEveryRowStandOnTheMarker) {
  // Letters sit on pixel row 11 of their cell, so the writing line of sheet row r is unit row
  // W = 16 r + 11 and every glyph gets b = T - W - 8. Row 6 holds symbols, not letters.
  const SliceResult grid = SliceGrid(View(), GridSettings{}, {});
  ASSERT_EQ(grid.proposals.size(), 106u);
  for (int i = 0; i < 96; ++i) {
    const Proposal& p = grid.proposals[i];
    ASSERT_TRUE(p.baseline) << CharacterName(i);
    EXPECT_EQ(*p.baseline, p.rect.top - (16 * (i / 16) + 11) - 8) << CharacterName(i);
  }
}

}  // namespace
}  // namespace tesnik
