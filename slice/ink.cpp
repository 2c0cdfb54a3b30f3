/*
 * Decides where ink is in a picture region. The most common border colour becomes the ground,
 * InkTest compares each pixel against it, and InkBounds uses both to shrink a region to the rows
 * and columns holding ink.
 */
#include "slice/ink.h"

#include <algorithm>
#include <vector>

namespace tesnik {

std::uint32_t BackgroundColour(const PixelView& view, const PixelBox& region) {
  if (view.Empty() || region.Empty()) return 0xFFFFFFFFu;
  // Without alpha the alpha byte is masked off, so pixels differing only there count as one
  // colour.
  const std::uint32_t mask = view.hasAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  std::vector<std::uint32_t> ring;
  ring.reserve(2 * static_cast<std::size_t>(region.Width() + region.Height()));
  for (int x = region.left; x <= region.right; ++x) {
    ring.push_back(view.At(x, region.top) & mask);
    if (region.bottom != region.top) ring.push_back(view.At(x, region.bottom) & mask);
  }
  // The corners were already taken with the top and bottom rows, so the side columns skip them.
  for (int y = region.top + 1; y < region.bottom; ++y) {
    ring.push_back(view.At(region.left, y) & mask);
    if (region.right != region.left) ring.push_back(view.At(region.right, y) & mask);
  }
  std::sort(ring.begin(), ring.end());
  // Ties go to the smallest value so the choice never depends on the scan order.
  std::uint32_t best = ring.front();
  std::size_t bestCount = 0;
  // After sorting, equal colours sit together. Each run i..j-1 is one colour, and only a strictly
  // longer run replaces the best.
  for (std::size_t i = 0; i < ring.size();) {
    std::size_t j = i;
    while (j < ring.size() && ring[j] == ring[i]) ++j;
    if (j - i > bestCount) {
      bestCount = j - i;
      best = ring[i];
    }
    i = j;
  }
  return view.hasAlpha ? best : (best | 0xFF000000u);
}

// Settings are clamped to a byte's range, and the ground is split into channels once.
InkTest::InkTest(const PixelView& view, const InkSettings& settings, std::uint32_t background)
    : hasAlpha_(view.hasAlpha),
      alphaThreshold_(std::clamp(settings.alphaThreshold, 0, 255)),
      tolerance_(std::clamp(settings.tolerance, 0, 255)),
      red_(static_cast<int>((background >> 16) & 0xFF)),
      green_(static_cast<int>((background >> 8) & 0xFF)),
      blue_(static_cast<int>(background & 0xFF)) {}

std::optional<PixelBox> InkBounds(const PixelView& view, const PixelBox& region,
                                  const InkSettings& settings) {
  if (view.Empty() || region.Empty()) return std::nullopt;
  const InkTest isInk(view, settings, BackgroundColour(view, region));
  // Starts inverted (right < left), so Empty() holds until the first ink row is included.
  PixelBox bounds{region.right + 1, region.bottom + 1, region.left - 1, region.top - 1};
  for (int y = region.top; y <= region.bottom; ++y) {
    const std::uint32_t* row = view.Row(y);
    int first = region.left;
    while (first <= region.right && !isInk(row[first])) ++first;
    if (first > region.right) continue;
    int last = region.right;
    while (!isInk(row[last])) --last;
    bounds.Include({first, y, last, y});
  }
  if (bounds.Empty()) return std::nullopt;
  return bounds;
}

}  // namespace tesnik
