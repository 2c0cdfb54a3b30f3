#include "ui/preview/shaded_glyph_cache.h"

#include <gtest/gtest.h>

namespace tesnik {
namespace {

// A glyph four rows high in colour 8, from step 0 at the top to step 15 at the bottom, over
// texels (255, 128, 0): row 1 multiplies red by 215 and adds 30, green by 191 and adds 20.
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
  EXPECT_EQ(image.pixel(0, 1), qRgb(245, 128 * 191 / 255 + 20, 0));
}

}  // namespace
}  // namespace tesnik
