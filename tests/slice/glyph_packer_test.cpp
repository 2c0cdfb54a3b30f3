#include "slice/glyph_packer.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

GlyphSizes AllOf(PixelSize size) {
  GlyphSizes sizes;
  sizes.fill(size);
  return sizes;
}

// Every placed glyph lies gap pixels inside the page and gap pixels from every other one,
// and the glyphs follow the entry order row by row.
void ExpectGapsAndOrder(const PackedPage& page, const GlyphSizes& sizes, int gap) {
  const PixelBox* previous = nullptr;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    const auto& box = page.boxes[static_cast<std::size_t>(i)];
    if (!box) continue;
    ASSERT_TRUE(sizes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(box->Width(), sizes[static_cast<std::size_t>(i)]->width) << i;
    EXPECT_EQ(box->Height(), sizes[static_cast<std::size_t>(i)]->height) << i;
    EXPECT_GE(box->left, gap) << i;
    EXPECT_GE(box->top, gap) << i;
    EXPECT_LE(box->right, GlyphPacker::kPageSize - 1 - gap) << i;
    EXPECT_LE(box->bottom, GlyphPacker::kPageSize - 1 - gap) << i;
    for (int j = 0; j < i; ++j) {
      const auto& other = page.boxes[static_cast<std::size_t>(j)];
      if (!other) continue;
      const bool apart = box->left > other->right + gap || other->left > box->right + gap ||
                         box->top > other->bottom + gap || other->top > box->bottom + gap;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
    if (previous) {
      const bool sameRow = box->top == previous->top;
      EXPECT_TRUE(sameRow ? box->left > previous->right : box->top > previous->bottom) << i;
    }
    previous = &*box;
  }
}

struct FitCase {
  PixelSize size;  // of all 106 glyphs
  int gap;
  bool fits;
  std::optional<int> firstMisfit;
};

TEST(GlyphPacker, PacksAsManyGlyphsAsThePageHolds) {
  const FitCase cases[] = {
      {{1, 1}, 1, true, std::nullopt},
      {{12, 16}, 1, true, std::nullopt},   // 19 a row, 6 rows of 17 pixels
      {{18, 18}, 1, true, std::nullopt},   // 13 a row, 9 rows of 19 pixels
      {{19, 19}, 1, true, std::nullopt},   // 12 a row, 9 rows: the last ends at row 179
      {{22, 22}, 1, true, std::nullopt},   // 11 a row, 10 rows: the last ends at row 229
      {{23, 23}, 1, false, 100},           // 10 a row: the 11th row starts at 241
      {{24, 24}, 1, false, 100},
      {{20, 20}, 3, true, std::nullopt},   // 11 a row with 3 pixels between, 10 rows
      {{21, 21}, 3, false, 100},           // 10 a row, 10 rows end at row 239, the 11th at 243
      {{254, 1}, 1, true, std::nullopt},   // one a row, the border kept on both sides
      {{255, 1}, 1, false, 0},
      {{1, 254}, 1, true, std::nullopt},   // all in one row
      {{127, 254}, 1, false, 1},           // the second glyph needs a second row
      {{1, 255}, 1, false, 0},
  };
  for (const FitCase& c : cases) {
    const GlyphSizes sizes = AllOf(c.size);
    const PackedPage page = GlyphPacker(c.gap).Pack(sizes);
    EXPECT_EQ(page.fits, c.fits) << c.size.width << "x" << c.size.height;
    EXPECT_EQ(page.firstMisfit, c.firstMisfit) << c.size.width << "x" << c.size.height;
    ExpectGapsAndOrder(page, sizes, c.gap);
  }
}

TEST(GlyphPacker, SkipsAbsentGlyphsAndKeepsMixedSizesApart) {
  GlyphSizes sizes;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    if (i % 7 == 3) continue;                                   // characters the font lacks
    sizes[static_cast<std::size_t>(i)] = PixelSize{3 + (i * 5) % 17, 6 + (i * 11) % 19};
  }
  sizes[10] = PixelSize{0, 12};  // nothing to cut
  const PackedPage page = GlyphPacker().Pack(sizes);
  EXPECT_TRUE(page.fits);
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    EXPECT_EQ(page.boxes[static_cast<std::size_t>(i)].has_value(), i % 7 != 3 && i != 10) << i;
  }
  EXPECT_EQ(page.boxes[0], (PixelBox{1, 1, 3, 6}));
  EXPECT_EQ(page.boxes[1], (PixelBox{5, 1, 12, 17}));  // one pixel after the first
  ExpectGapsAndOrder(page, sizes, 1);
}

TEST(GlyphPacker, FindsTheLargestSizeThatFits) {
  const GlyphPacker packer;
  int calls = 0;
  // A font whose glyphs grow with the size, some wider than tall.
  const auto sizesOf = [&calls](int size) {
    ++calls;
    GlyphSizes sizes;
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      sizes[static_cast<std::size_t>(i)] = PixelSize{size * (2 + i % 3) / 3, size};
    }
    return sizes;
  };
  int expected = 0;
  for (int size = 1; size <= 200; ++size) {
    if (packer.Pack(sizesOf(size)).fits) expected = size;
  }
  calls = 0;
  EXPECT_EQ(packer.LargestFittingSize(1, 200, sizesOf), expected);
  EXPECT_LE(calls, 8);
  EXPECT_GT(expected, 10);
  EXPECT_EQ(packer.LargestFittingSize(1, expected, sizesOf), expected);
  EXPECT_EQ(packer.LargestFittingSize(expected + 1, 200, sizesOf), std::nullopt);
  EXPECT_EQ(packer.LargestFittingSize(5, 4, sizesOf), std::nullopt);
  EXPECT_EQ(packer.LargestFittingSize(7, 7, sizesOf), 7);
}

}  // namespace
}  // namespace tesnik
