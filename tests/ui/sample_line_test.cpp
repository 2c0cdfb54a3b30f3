#include "ui/sheet/sample_line.h"

#include <QFont>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include "ui/sheet/font_sheet.h"

namespace tesnik {
namespace {

ParameterTexts ParametersOf(const FontSheet& sheet) {
  ParameterTexts parameters;
  for (const auto& [field, value] : sheet.parameters) parameters[field] = value;
  return parameters;
}

// The rows of the sample where a glyph left light pixels on the dark ground.
std::pair<int, int> InkRows(const QImage& picture) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (qGray(picture.pixel(x, y)) > 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

// A legacy sheet of DejaVu Sans at 40 pixels comes out on the game's 640 x 480 screen at about
// the font's own size: "H" is about as tall as the font's capitals.
TEST(SampleLine, ALegacySheetShowsItsGlyphsAtTheFontsSizeOnTheGamesScreen) {
  FontSheetSettings settings;
  settings.family = "DejaVu Sans";
  settings.pixelSize = 40;
  settings.target = SheetTarget::Legacy;
  const FontSheet sheet = GenerateFontSheet(settings);
  ASSERT_TRUE(sheet.fits);
  const SampleLine sample = RenderSampleLine(sheet.picture, sheet.Table(), ParametersOf(sheet), U"HH");
  ASSERT_FALSE(sample.picture.isNull()) << sample.failure;
  const auto [first, last] = InkRows(sample.picture);
  ASSERT_GE(first, 0);
  QFont font("DejaVu Sans");
  font.setPixelSize(40);
  const double capHeight = QFontMetricsF(font).capHeight();
  EXPECT_NEAR(last - first + 1, capHeight, 3.0);
}

TEST(SampleLine, ATableThePatchRefusesGivesTheReason) {
  ParameterTexts parameters;
  parameters.Resolution1 = "0";
  const SampleLine sample = RenderSampleLine(QImage(), GlyphTable{}, parameters, U"H");
  EXPECT_TRUE(sample.picture.isNull());
  EXPECT_FALSE(sample.failure.empty());
}

}  // namespace
}  // namespace tesnik
