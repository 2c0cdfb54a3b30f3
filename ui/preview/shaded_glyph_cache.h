#pragma once

#include <QImage>
#include <cstdint>
#include <unordered_map>

#include "game/game_text_layout.h"

namespace tesnik {

// Glyphs as the game draws them: the texture rectangle of the font picture stretched over
// the glyph's screen size, each texel shaded as the game shades its row (the top edge's step
// split into a multiplier and an addition, each interpolated into the bottom edge's), the
// picture's transparency kept. Each (entry, colour, size) is shaded once and kept until its
// texture or shades change or the picture does.
class ShadedGlyphCache {
 public:
  static constexpr int kLargestSide = 4096;  // game pixels; a larger glyph is not drawn

  // The reference picture; 256 x 256 texels are stretched over it.
  void SetPicture(const QImage& picture);
  bool HasPicture() const { return !picture_.isNull(); }

  // The glyph's pixels at its screen size (premultiplied ARGB, or RGB where it has no
  // transparency); null when it covers nothing.
  const QImage& Image(const GamePlacedGlyph& glyph);

 private:
  struct Shaded {
    TextureRect texture;
    Rgb top;
    Rgb bottom;
    QImage image;
  };
  QImage Shade(const GamePlacedGlyph& glyph, int width, int height) const;

  QImage picture_;  // ARGB32, not premultiplied: shading works on the texel's own colour
  std::unordered_map<std::uint64_t, Shaded> shaded_;
  QImage none_;
};

}  // namespace tesnik
