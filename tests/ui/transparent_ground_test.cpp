// The transparent ground: which ground a picture gets (the choice, the default from its ink,
// none for an opaque picture), the settings' words, and a picture laid over its ground.
#include "ui/transparent_ground.h"

#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <vector>

#include "ui/scaled_picture.h"

namespace tesnik {
namespace {

constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A 4 x 4 picture of `ground` with `ink` in its top-left 2 x 2 pixels.
struct SmallPicture {
  SmallPicture(std::uint32_t ground, std::uint32_t ink, bool hasAlpha = true) : pixels(16, ground), hasAlpha(hasAlpha) {
    for (int i : {0, 1, 4, 5}) pixels[static_cast<std::size_t>(i)] = ink;
  }
  PixelView View() const { return {4, 4, pixels.data(), 4, hasAlpha}; }
  std::vector<std::uint32_t> pixels;
  bool hasAlpha;
};

TEST(TransparentGround, ThePictureGetsTheChosenGroundElseTheOneThatContrastsWithItsInk) {
  using enum GroundChoice;
  struct Case {
    const char* what;
    SmallPicture picture;
    std::optional<GroundChoice> chosen;
    std::optional<GroundChoice> expected;
  };
  const Case cases[] = {
      {"white ink on clear", {kClear, kWhite}, std::nullopt, Dark},
      {"black ink on clear", {kClear, kBlack}, std::nullopt, Light},
      {"light grey ink, half clear", {0x80C0C0C0u, 0xFFD0D0D0u}, std::nullopt, Dark},
      // Faint dark pixels weigh less than opaque white ink.
      {"white ink with a faint black haze", {0x20000000u, kWhite}, std::nullopt, Dark},
      {"nothing but clear pixels", {kClear, kClear}, std::nullopt, Checkerboard},
      {"white ink, the user chose light", {kClear, kWhite}, Light, Light},
      {"black ink, the user chose the checkerboard", {kClear, kBlack}, Checkerboard, Checkerboard},
      // An opaque picture shows as it is, whatever the choice.
      {"no alpha channel", {0x00FFFFFFu, kBlack, false}, std::nullopt, std::nullopt},
      {"no alpha channel, dark chosen", {0x00FFFFFFu, kBlack, false}, Dark, std::nullopt},
      {"alpha channel, every pixel opaque", {kWhite, kBlack}, Dark, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GroundFor(c.chosen, InkOf(c.picture.View())), c.expected) << c.what;
  }
  EXPECT_EQ(InkOf(PixelView{}), PictureInk::Opaque);
}

TEST(TransparentGround, GroundsHaveTheirColoursAndTheCheckerboardAlternatesByCells) {
  EXPECT_EQ(GroundColourAt(GroundChoice::Dark, 100, 7), kDarkGroundColour);
  EXPECT_EQ(GroundColourAt(GroundChoice::Light, 3, 300), kLightGroundColour);
  const int cell = kCheckerCell;
  EXPECT_EQ(GroundColourAt(GroundChoice::Checkerboard, 0, 0), GroundColourAt(GroundChoice::Checkerboard, cell - 1, cell - 1));
  EXPECT_NE(GroundColourAt(GroundChoice::Checkerboard, cell - 1, 0), GroundColourAt(GroundChoice::Checkerboard, cell, 0));
  EXPECT_NE(GroundColourAt(GroundChoice::Checkerboard, 0, cell - 1), GroundColourAt(GroundChoice::Checkerboard, 0, cell));
  EXPECT_EQ(GroundColourAt(GroundChoice::Checkerboard, 0, 0), GroundColourAt(GroundChoice::Checkerboard, cell, cell));
}

TEST(TransparentGround, SettingsKeepEachChoiceByAWordAndAnUnknownWordIsNoChoice) {
  for (GroundChoice ground : kGroundChoices) EXPECT_EQ(GroundNamed(GroundName(ground)), ground);
  EXPECT_EQ(GroundName(GroundChoice::Dark), "dark");
  EXPECT_EQ(GroundNamed(""), std::nullopt);
  EXPECT_EQ(GroundNamed("Dark"), std::nullopt);
  EXPECT_EQ(GroundNamed("purple"), std::nullopt);
}

// The scaled picture: an opaque picture pixel for pixel as it is stretched, a transparent one
// over its ground, half-transparent pixels blended with it.
TEST(TransparentGround, ScaledPictureLaysOnlyATransparentPictureOverItsGround) {
  QImage opaque(8, 8, QImage::Format_RGB32);
  opaque.fill(0xFF336699u);
  opaque.setPixel(1, 1, 0xFF000000u);
  QImage withAlpha = opaque.convertToFormat(QImage::Format_ARGB32);  // alpha, but every pixel opaque
  for (const QImage& picture : {opaque, withAlpha}) {
    ScaledPicture scaled(QSize(16, 16));
    const QImage stretched = picture.scaled(16, 16).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(scaled.Of(picture).toImage().convertToFormat(QImage::Format_RGB32), stretched);
    ASSERT_TRUE(scaled.ChooseGround(GroundChoice::Dark));
    EXPECT_FALSE(scaled.ChooseGround(GroundChoice::Dark));
    EXPECT_EQ(scaled.Of(picture).toImage().convertToFormat(QImage::Format_RGB32), stretched);
  }

  QImage page(8, 8, QImage::Format_ARGB32);
  page.fill(kClear);
  page.setPixel(0, 0, kWhite);
  page.setPixel(2, 0, 0x80FFFFFFu);  // half-transparent white
  ScaledPicture scaled(QSize(16, 16));
  QImage drawn = scaled.Of(page).toImage();
  EXPECT_EQ(drawn.pixel(1, 1) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(drawn.pixel(9, 9) & 0xFFFFFFu, kDarkGroundColour);  // white ink: dark by default
  const int blended = qRed(drawn.pixel(4, 0));
  EXPECT_NEAR(blended, (0x20 * 127 + 0xFF * 128) / 255, 2);

  ASSERT_TRUE(scaled.ChooseGround(GroundChoice::Checkerboard));
  drawn = scaled.Of(page).toImage();
  EXPECT_EQ(drawn.pixel(9, 0) & 0xFFFFFFu, GroundColourAt(GroundChoice::Checkerboard, 9, 0));
  EXPECT_EQ(drawn.pixel(9, 9) & 0xFFFFFFu, GroundColourAt(GroundChoice::Checkerboard, 9, 9));
  EXPECT_NE(drawn.pixel(9, 0), drawn.pixel(9, 9));
}

}  // namespace
}  // namespace tesnik
