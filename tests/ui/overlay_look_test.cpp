// The canvas overlay's look: colours that read on the ground in use, captions that never
// overlap.
#include "ui/main/overlay_look.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tesnik {
namespace {

// Contrast of two colours by their grey values.
int Contrast(const QColor& a, int ground) { return std::abs(qGray(a.rgb()) - ground); }

// Each ground is a whole image of one grey. The lightness read back must match that grey, and both
// overlay kinds and the caption halo are checked against it.
TEST(OverlayLook, ColoursContrastWithTheGround) {
  const struct {
    const char* name;
    QRgb ground;
  } cases[] = {{"white sheet", qRgb(255, 255, 255)},
               {"dark ground for white ink", qRgb(0x20, 0x20, 0x20)},
               {"black", qRgb(0, 0, 0)},
               {"mid grey", qRgb(120, 120, 120)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage shown(64, 64, QImage::Format_RGB32);
    shown.fill(c.ground);
    // The inverted pixel (0xDF grey on a 0x20 ground) must not shift the lightness that is read.
    shown.setPixel(30, 30, qRgb(255, 255, 255) ^ c.ground);  // ink inside does not count
    // The same lightness feeds every colour below, so each is chosen for this ground.
    const int lightness = GroundLightness(shown);
    EXPECT_EQ(lightness, qGray(c.ground));
    for (OverlayKind kind : {OverlayKind::AllCuts, OverlayKind::Proposals}) {
      // Contrast is the gap between grey values and must be at least 60; on white (255), an
      // overlay colour must be grey 195 or darker.
      EXPECT_GE(Contrast(OverlayColour(kind, lightness), lightness), 60);
    }
    // The cut colour must also stand apart from the halo drawn behind captions, by the same
    // margin.
    EXPECT_GE(Contrast(OverlayColour(OverlayKind::AllCuts, lightness), qGray(CaptionHalo(lightness).rgb())), 60);
  }
  // An empty image reads as white, 255.
  EXPECT_EQ(GroundLightness(QImage()), 255);
}

// Each letter 5 pixels wide at full size, 4 at the small one.
int Width(const QString& text, int size) { return static_cast<int>(text.size()) * (size == kCaptionSize ? 5 : 4); }

// Width measures each caption. At 5 pixels a letter, 15 letters take 75 pixels, so two such
// captions over boxes 20 pixels apart cannot both sit above.
TEST(OverlayLook, CaptionsMoveApartOrShrinkAndNeverOverlap) {
  const QRect bounds(0, 0, 512, 512);
  const struct {
    const char* name;
    std::vector<QRect> boxes;
    std::vector<QString> captions;
    std::vector<int> sizes;  // of each placed caption
  } cases[] = {
      {"apart: above each", {{10, 40, 30, 30}, {60, 40, 30, 30}}, {"A", "B"}, {kCaptionSize, kCaptionSize}},
      {"long neighbours: the second goes below",
       {{10, 40, 16, 30}, {30, 40, 16, 30}},
       {"Combining acute", "Combining grave"},
       {kCaptionSize, kCaptionSize}},
      {"at the top edge: below", {{10, 0, 30, 30}}, {"PSX Cross"}, {kCaptionSize}},
      {"a short one fits inside a tall box", {{10, 40, 16, 30}, {30, 40, 16, 30}, {50, 40, 16, 30}},
       {"Combining acute", "Combining grave", "x"}, {kCaptionSize, kCaptionSize, kCaptionSize}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // PlaceCaptions measures text only through Width, so the expected rects follow from that rule.
    const std::vector<PlacedCaption> placed = PlaceCaptions(c.boxes, c.captions, Width, bounds);
    ASSERT_EQ(placed.size(), c.boxes.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      // Every caption here has room, so none may be empty. Each must lie inside the bounds and
      // cross none placed before it.
      ASSERT_FALSE(placed[i].rect.isEmpty()) << i;
      EXPECT_TRUE(bounds.contains(placed[i].rect)) << i;
      EXPECT_EQ(placed[i].pixelSize, c.sizes[i]) << i;
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect)) << i << " " << j;
    }
  }
}

TEST(OverlayLook, ACaptionWithNoRoomIsShortenedOrLeftOut) {
  // Five boxes in a column, touching: room above the first and below the last only.
  std::vector<QRect> boxes;
  std::vector<QString> captions;
  // Each caption has 9 letters, 45 pixels at full size, over a box 10 pixels wide.
  for (int i = 0; i < 5; ++i) {
    boxes.emplace_back(100, 100 + 10 * i, 10, 10);
    captions.push_back(QStringLiteral("Caption %1").arg(i));
  }
  const std::vector<PlacedCaption> placed = PlaceCaptions(boxes, captions, Width, QRect(0, 0, 512, 512));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // A caption that finds no place comes back with an empty rect and empty text.
    if (placed[i].rect.isEmpty()) {
      EXPECT_TRUE(placed[i].text.isEmpty());
      continue;
    }
    // A shortened caption's rect is exactly as wide as its text at its pixel size, so the measure
    // and the drawn text agree.
    EXPECT_EQ(Width(placed[i].text, placed[i].pixelSize), placed[i].rect.width());
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(placed[i].rect.intersects(placed[j].rect));
  }
  // The first box has room above it, so its caption keeps all of its text.
  EXPECT_EQ(placed[0].text, "Caption 0");
}

}  // namespace
}  // namespace tesnik
