/*
 * Chooses overlay and halo colours from how light a picture's border is, and lays out caption
 * rectangles beside boxes so that none overlaps another or leaves the bounds. PlaceCaptions works
 * through the boxes in order, each caption seeing only those placed before it; a caption with no
 * room keeps an empty rectangle and empty text.
 */
#include "ui/main/overlay_look.h"

#include <algorithm>

namespace tesnik {

namespace {

constexpr int kLightGround = 128;  // lighter than this: the ground counts as light

bool Free(const QRect& rect, const QRect& bounds, const std::vector<PlacedCaption>& placed) {
  if (!bounds.contains(rect)) return false;
  return std::none_of(placed.begin(), placed.end(), [&](const PlacedCaption& other) {
    // Captions that were left out have empty rectangles and block nothing.
    return !other.rect.isEmpty() && other.rect.intersects(rect);
  });
}

// The first free place for `text` at `size` beside `box`, or an empty rectangle.
QRect FreePlace(const QRect& box, const QString& text, int size, const std::function<int(const QString&, int)>& widthOf,
                const QRect& bounds, const std::vector<PlacedCaption>& placed) {
  const int width = std::max(1, widthOf(text, size));
  // The height is the pixel size plus one: for a box whose top is 40 at size 9, the first
  // candidate spans rows 30 to 39, ending one row above the box.
  const int height = size + 1;
  const QRect places[] = {{box.left(), box.top() - height, width, height},
                          {box.left(), box.bottom() + 1, width, height},
                          {box.left() + 1, box.top() + 1, width, height}};
  for (const QRect& place : places) {
    if (Free(place, bounds, placed)) return place;
  }
  return {};
}

}  // namespace

QColor OverlayColour(OverlayKind kind, int groundLightness) {
  const bool light = groundLightness >= kLightGround;
  if (kind == OverlayKind::AllCuts) return light ? QColor(0, 90, 230, 170) : QColor(120, 220, 255, 200);
  return light ? QColor(220, 80, 0, 230) : QColor(255, 190, 40, 240);
}

QColor CaptionHalo(int groundLightness) {
  return groundLightness >= kLightGround ? QColor(255, 255, 255, 190) : QColor(0, 0, 0, 190);
}

int GroundLightness(const QImage& shown) {
  // A null or empty picture gives 255, which also keeps count above zero for the division below.
  if (shown.isNull() || shown.width() < 1 || shown.height() < 1) return 255;
  long long sum = 0;
  long long count = 0;
  const auto add = [&](int x, int y) {
    sum += qGray(shown.pixel(x, y));
    ++count;
  };
  // Corner pixels are added twice, once by each loop.
  for (int x = 0; x < shown.width(); ++x) {
    add(x, 0);
    add(x, shown.height() - 1);
  }
  for (int y = 0; y < shown.height(); ++y) {
    add(0, y);
    add(shown.width() - 1, y);
  }
  return static_cast<int>(sum / count);
}

std::vector<PlacedCaption> PlaceCaptions(const std::vector<QRect>& boxes, const std::vector<QString>& captions,
                                         const std::function<int(const QString&, int)>& widthOf, const QRect& bounds) {
  std::vector<PlacedCaption> placed;
  placed.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Each caption tries all three places at the full size, then all three at the small size.
    PlacedCaption caption{captions[i], kCaptionSize, {}};
    for (int size : {kCaptionSize, kSmallCaptionSize}) {
      caption.pixelSize = size;
      caption.rect = FreePlace(boxes[i], caption.text, size, widthOf, bounds, placed);
      if (!caption.rect.isEmpty()) break;
    }
    // Shortened from the end, down to its first letter, at the small size.
    for (qsizetype length = captions[i].size() - 1; caption.rect.isEmpty() && length > 0; --length) {
      // A five-letter caption tries four letters plus an ellipsis, then three, down to one, each
      // at the small size.
      caption.text = captions[i].left(length) + QChar(0x2026);
      caption.rect = FreePlace(boxes[i], caption.text, kSmallCaptionSize, widthOf, bounds, placed);
    }
    // With no room anywhere the text is cleared, but the caption still takes its slot, so the
    // result stays index-aligned with the boxes.
    if (caption.rect.isEmpty()) caption.text.clear();
    placed.push_back(caption);
  }
  return placed;
}

}  // namespace tesnik
