/*
 * Shades and caches glyph images for drawing. Image keys each glyph by entry, colour and screen
 * size, and keeps one shaded image per key in shaded_. It rebuilds that image through Shade when
 * the texture rectangle or the top and bottom shades differ from the ones it was made with. Shade
 * stretches the texture rectangle of picture_ over the glyph with Samples, then runs each texel
 * through per-row lookup tables. SetPicture empties the cache, since every kept image was cut from
 * the old picture.
 */
#include "ui/preview/shaded_glyph_cache.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/game_colours.h"

namespace tesnik {

namespace {

constexpr float kTexels = 256.0f;
// The cache is emptied whole when it reaches this many entries; no single entry is evicted.
constexpr std::size_t kMostKept = 8192;  // beyond it the cache starts again

// The picture pixel under the centre of each destination pixel along one side, or -1
// outside the picture.
std::vector<int> Samples(float from, float to, int count, int pictureSide) {
  // For each of count destination pixels, the picture pixel under its centre. Example: from 0, to
  // 16, count 32 and a 512-pixel side give step 0.5 and toPixels 2, so pixel 0 maps to floor(0.25
  // * 2) = 0 and pixel 1 to floor(0.75 * 2) = 1. When from > to the step is negative and the
  // samples run backwards, mirroring the glyph.
  std::vector<int> samples(static_cast<std::size_t>(count));
  const float step = (to - from) / static_cast<float>(count);
  const float toPixels = static_cast<float>(pictureSide) / kTexels;
  for (int i = 0; i < count; ++i) {
    const int pixel = static_cast<int>(std::floor((from + (static_cast<float>(i) + 0.5f) * step) * toPixels));
    samples[static_cast<std::size_t>(i)] = pixel >= 0 && pixel < pictureSide ? pixel : -1;
  }
  return samples;
}

}  // namespace

void ShadedGlyphCache::SetPicture(const QImage& picture) {
  // The picture is held unpremultiplied, so shading sees each texel's true colour.
  picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_ARGB32);
  // Every kept image was cut from the old picture.
  shaded_.clear();
}

const QImage& ShadedGlyphCache::Image(const GamePlacedGlyph& glyph) {
  // std::abs keeps the size the same for a screen rectangle given with its edges reversed.
  const int width = std::abs(glyph.screen.right - glyph.screen.left);
  const int height = std::abs(glyph.screen.bottom - glyph.screen.top);
  // The returned reference to none_ is a null image, so callers can test isNull() instead of a
  // pointer.
  if (picture_.isNull() || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return none_;
  // Entry, colour, width and height are packed at bit offsets 0, 8, 16 and 32. Example: entry 5,
  // colour 2, width 10 and height 12 give 5 + 512 + 655360 + (12 << 32). The check against
  // kLargestSide above keeps width below 65536, so it stays clear of height's bits.
  const std::uint64_t key = static_cast<std::uint64_t>(glyph.entry) | static_cast<std::uint64_t>(glyph.colour) << 8 |
                            static_cast<std::uint64_t>(width) << 16 | static_cast<std::uint64_t>(height) << 32;
  auto found = shaded_.find(key);
  if (found != shaded_.end()) {
    Shaded& kept = found->second;
    // The returned reference lives inside shaded_; a later Image call that empties the cache, or a
    // call to SetPicture, destroys it.
    if (kept.texture == glyph.texture && kept.top == glyph.top && kept.bottom == glyph.bottom) return kept.image;
    kept = {glyph.texture, glyph.top, glyph.bottom, Shade(glyph, width, height)};
    return kept.image;
  }
  // Emptying before the insert keeps the map at kMostKept entries at most.
  if (shaded_.size() >= kMostKept) shaded_.clear();
  return shaded_.emplace(key, Shaded{glyph.texture, glyph.top, glyph.bottom, Shade(glyph, width, height)})
      .first->second.image;
}

QImage ShadedGlyphCache::Shade(const GamePlacedGlyph& glyph, int width, int height) const {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A null image comes back unshaded and Image keeps it, so the glyph is not drawn.
  if (image.isNull()) return image;  // no memory for it: the glyph is left out
  const TextureRect& t = glyph.texture;
  const std::vector<int> columns = Samples(t.left, t.right, width, picture_.width());
  const std::vector<int> rows = Samples(t.top, t.bottom, height, picture_.height());
  // Cleared by any pixel that falls outside the picture or whose alpha is not 255.
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    // The game's shading of this row (the corners' splits interpolated down the glyph), as a
    // table from texel to shaded texel per channel.
    std::array<std::array<std::uint8_t, 256>, 3> shade{};
    // Each channel's split for row y comes from that channel's top and bottom values at y of
    // height.
    const std::array<ChannelSplit, 3> splits = {SplitBetween(glyph.top.r, glyph.bottom.r, y, height),
                                                SplitBetween(glyph.top.g, glyph.bottom.g, y, height),
                                                SplitBetween(glyph.top.b, glyph.bottom.b, y, height)};
    // With 3 x 256 table entries per row, every pixel costs three lookups instead of three
    // ShadeTexel calls.
    for (std::size_t c = 0; c < 3; ++c) {
      for (int texel = 0; texel < 256; ++texel) {
        shade[c][static_cast<std::size_t>(texel)] = ShadeTexel(static_cast<std::uint8_t>(texel), splits[c]);
      }
    }
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const int row = rows[static_cast<std::size_t>(y)];
    const auto* in = row < 0 ? nullptr : reinterpret_cast<const QRgb*>(picture_.constScanLine(row));
    for (int x = 0; x < width; ++x) {
      const int column = columns[static_cast<std::size_t>(x)];
      if (in == nullptr || column < 0) {
        out[x] = 0;  // outside the picture: the ground shows
        opaque = false;
        continue;
      }
      const QRgb texel = in[column];
      opaque = opaque && qAlpha(texel) == 255;
      // Shading works on the unpremultiplied colour, and premultiplying comes last so the result
      // matches the image's premultiplied format.
      out[x] = qPremultiply(qRgba(shade[0][static_cast<std::size_t>(qRed(texel))],
                                  shade[1][static_cast<std::size_t>(qGreen(texel))],
                                  shade[2][static_cast<std::size_t>(qBlue(texel))], qAlpha(texel)));
    }
  }
  // Without transparency the glyph is copied, not blended, onto the screen: far faster.
  if (opaque) image.convertTo(QImage::Format_RGB32);
  return image;
}

}  // namespace tesnik
