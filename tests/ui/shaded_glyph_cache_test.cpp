#include "ui/preview/shaded_glyph_cache.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

// A glyph four rows high in colour 8, from step 0 at the top to step 15 at the bottom, over
// texels (255, 128, 0): the game samples row 1 at 1/4 of the way down, so it multiplies red by
// 228 and adds 36 (255 at most), green by 212 and adds 24.
TEST(ShadedGlyphCache, ShadesEachRowAsTheGameSplitsItsCorners) {
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(qRgb(255, 128, 0));
  ShadedGlyphCache cache;
  cache.SetPicture(picture);
  GamePlacedGlyph glyph;
  glyph.screen = {0, 0, 1, 4};
  glyph.texture = {0.0f, 0.0f, 1.0f, 4.0f};
  glyph.colour = 8;
  glyph.top = ShadeStep(8, 0);
  glyph.bottom = ShadeStep(8, 15);
  const QImage& image = cache.Image(glyph);
  ASSERT_EQ(image.size(), QSize(1, 4));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 128 + 32, 0));  // the top row is the top corners' own
  EXPECT_EQ(image.pixel(0, 1), qRgb(255, 128 * 212 / 255 + 24, 0));
}

}  // namespace
}  // namespace tesnik
