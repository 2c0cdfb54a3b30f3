/*
 * Checks how a sheet becomes a 256 by 256 font page. FontPageFromPicture first applies the
 * transparency choices to an opaque picture, clearing the alpha of ground-coloured or black pixels
 * while keeping their colour bytes, and then scales. ScaledToFontPage resizes with nearest or
 * smooth filtering, and pixels are 32-bit values with alpha in the top byte. A picture that
 * already has alpha passes through untouched, and an empty one is refused.
 */
#include "game/font_page_export.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/font_page.h"

namespace tesnik {
namespace {

constexpr std::uint32_t kGround = 0xFF204060u;
constexpr std::uint32_t kInk = 0xFFF0E0D0u;
constexpr std::uint32_t kBlack = 0xFF000000u;

// An opaque sheet: ground with an ink square and a black square.
Picture Sheet(int side) {
  // The fields are width, height, pixels row by row, and whether the alpha byte counts.
  Picture sheet{side, side, std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, kGround), false};
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) sheet.pixels[static_cast<std::size_t>(y * side + x)] = kInk;
    for (int x = 8; x < 12; ++x) sheet.pixels[static_cast<std::size_t>(y * side + x)] = kBlack;
  }
  return sheet;
}

std::uint32_t At(const Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
}

TEST(FontPageExportTest, TheChoicesMakeGroundOrBlackTransparentKeepingTheirColour) {
  // Ground keeps its colour with alpha 0, black becomes 0x00000000, and the ink square stays
  // opaque in every case.
  const struct {
    bool ground;
    bool black;
    std::uint32_t groundPixel, inkPixel, blackPixel;
  } cases[] = {
      {true, false, kGround & 0x00FFFFFFu, kInk, kBlack},
      {false, true, kGround, kInk, 0x00000000u},
      {false, false, kGround, kInk, kBlack},
      {true, true, kGround & 0x00FFFFFFu, kInk, 0x00000000u},
  };
  for (const auto& c : cases) {
    FontPageChoices choices;
    choices.groundTransparent = c.ground;
    choices.blackTransparent = c.black;
    const Picture page = FontPageFromPicture(Sheet(256), choices, kGround);
    EXPECT_EQ(At(page, 0, 0), c.groundPixel) << c.ground << c.black;
    EXPECT_EQ(At(page, 3, 3), c.inkPixel) << c.ground << c.black;
    EXPECT_EQ(At(page, 9, 3), c.blackPixel) << c.ground << c.black;
  }
}

TEST(FontPageExportTest, APictureWithAlphaKeepsItWhateverTheChoices) {
  Picture sheet = Sheet(256);
  sheet.hasAlpha = true;
  sheet.pixels[1] = 0x40FFFFFFu;
  FontPageChoices choices;
  choices.blackTransparent = true;
  // The black square stays opaque although blackTransparent is set.
  EXPECT_EQ(FontPageFromPicture(sheet, choices, kGround), sheet);
}

TEST(FontPageExportTest, AnOpaquePictureWithoutChoicesIsOpaque) {
  Picture sheet = Sheet(256);
  sheet.pixels[0] = 0x00123456u;  // a picture without alpha may carry anything in the alpha byte
  FontPageChoices choices;
  choices.groundTransparent = false;
  // The alpha byte of an opaque picture is replaced by 0xFF rather than read.
  EXPECT_EQ(At(FontPageFromPicture(sheet, choices, kGround), 0, 0), 0xFF123456u);
}

TEST(FontPageExportTest, NearestScalingTakesThePixelUnderEachCentre) {
  // 512 x 128: each page pixel covers 2 x 0.5 source pixels.
  Picture wide{512, 128, {}, true};
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 512; ++x) wide.pixels.push_back(static_cast<std::uint32_t>(y << 16 | x));
  }
  const Picture page = ScaledToFontPage(wide, ScaleFilter::Nearest);
  ASSERT_EQ(page.width, 256);
  ASSERT_EQ(page.height, 256);
  // Each page pixel samples the source under its centre: page (0,0) has centre (0.5,0.5), which
  // maps to source (1, 0.25), so x=1, y=0; page (10,21) maps to (21, 10.75), giving 10 << 16 | 21.
  EXPECT_EQ(At(page, 0, 0), 0x00000001u);
  EXPECT_EQ(At(page, 1, 1), 0x00000003u);
  EXPECT_EQ(At(page, 255, 255), static_cast<std::uint32_t>(127 << 16 | 511));
  EXPECT_EQ(At(page, 10, 21), static_cast<std::uint32_t>(10 << 16 | 21));
  EXPECT_TRUE(page.hasAlpha);
}

TEST(FontPageExportTest, SmoothScalingKeepsFlatAreasAndBlendsEdges) {
  Picture sheet{512, 512, std::vector<std::uint32_t>(512 * 512, 0xFF000000u), false};
  for (int y = 0; y < 512; ++y) {
    for (int x = 256; x < 512; ++x) sheet.pixels[static_cast<std::size_t>(y * 512 + x)] = 0xFFFFFFFFu;
  }
  const Picture page = ScaledToFontPage(sheet, ScaleFilter::Smooth);
  ASSERT_EQ(page.width, 256);
  EXPECT_EQ(At(page, 10, 100), 0xFF000000u);
  EXPECT_EQ(At(page, 200, 100), 0xFFFFFFFFu);
  // The border at source column 256 lands at page column 128; the smooth filter lets some white
  // into column 127 and less into 126.
  const std::uint32_t edge = At(page, 127, 100) & 0xFF;
  EXPECT_GT(edge, 0u);
  EXPECT_LT(At(page, 126, 100) & 0xFF, edge);
}

TEST(FontPageExportTest, SmoothScalingDoesNotBleedTheColourOfTransparentPixels) {
  // Transparent red beside opaque green: the blend may fade the green, never redden it where
  // anything shows.
  Picture sheet{128, 128, std::vector<std::uint32_t>(128 * 128, 0x00FF0000u), true};
  for (int y = 0; y < 128; ++y) {
    for (int x = 64; x < 128; ++x) sheet.pixels[static_cast<std::size_t>(y * 128 + x)] = 0xFF00FF00u;
  }
  const Picture page = ScaledToFontPage(sheet, ScaleFilter::Smooth);
  int blended = 0;
  for (int x = 120; x < 136; ++x) {
    const std::uint32_t pixel = At(page, x, 50);
    // Fully transparent pixels may have any colour and are skipped; visible ones must carry no
    // red, and at least one must be partly transparent to prove a blend.
    if (pixel >> 24 == 0) continue;
    EXPECT_EQ(pixel & 0x00FF0000u, 0u) << x;
    blended += pixel >> 24 != 0xFF ? 1 : 0;
  }
  EXPECT_GT(blended, 0);
  EXPECT_EQ(At(page, 200, 50), 0xFF00FF00u);
}

TEST(FontPageExportTest, TransparencyIsChosenOnThePictureBeforeItIsScaled) {
  FontPageChoices choices;
  choices.scale = ScaleFilter::Nearest;
  // Default choices make the ground transparent; doubling 128 to 256 maps page (6,6) back to
  // source (3,3), so the choice made at source size reaches the scaled page.
  const Picture page = FontPageFromPicture(Sheet(128), choices, kGround);
  EXPECT_EQ(At(page, 0, 0), kGround & 0x00FFFFFFu);
  EXPECT_EQ(At(page, 6, 6), kInk);  // source pixel (3, 3)
}

TEST(FontPageExportTest, AnEmptyPictureIsRefused) {
  // A picture without pixels is refused even when it claims a 4 by 4 size.
  EXPECT_THROW(ScaledToFontPage(Picture{}, ScaleFilter::Smooth), std::invalid_argument);
  EXPECT_THROW(ScaledToFontPage(Picture{4, 4, {}, false}, ScaleFilter::Nearest), std::invalid_argument);
}

}  // namespace
}  // namespace tesnik
