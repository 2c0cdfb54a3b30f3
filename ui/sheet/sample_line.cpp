/*
 * Draws a text the way the game would set it, as a picture. The game font is built from the table
 * and parameter texts, the text is laid out by GameTextLayout, and each placed glyph is painted
 * onto a picture. The picture covers the union of every glyph's screen quad plus a margin, with no
 * side over 4096, over a dark ground. Each glyph's texels are cut from the sheet, stretched over
 * its quad and tinted row by row between its top and bottom colours. When the font cannot be
 * built, only `failure` is filled; when no glyph has an extent, the picture stays null.
 */
#include "ui/sheet/sample_line.h"

#include <QPainter>
#include <algorithm>

#include "game/game_colours.h"
#include "game/game_string.h"
#include "game/game_text_layout.h"

namespace tesnik {

namespace {
constexpr int kMargin = 8;
constexpr int kLargestSide = 4096;
const QColor kGround(32, 32, 40);

// Steps from a to b by t and rounds to nearest; (b - a) is an int, so a falling step works too.
// For a=0, b=255, t=0.5: 127.5 + 0.5 gives 128. For a=200, b=100, t=0.5: 150.5 truncates to 150.
std::uint8_t Between(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(a + (b - a) * t + 0.5);
}

// The quad the game draws the glyph on, from its first corner to its second.
QRect QuadOf(const GamePlacedGlyph& glyph) {
  // Width and height are right-left and bottom-top, so a quad whose corners are not in that order
  // is empty and is skipped when drawing.
  return QRect(glyph.screen.left, glyph.screen.top, glyph.screen.right - glyph.screen.left,
               glyph.screen.bottom - glyph.screen.top);
}

// The glyph's texels stretched over its screen rectangle, each row shaded by the colour the
// game gives it between the top and the bottom edge.
QImage ShadedGlyph(const QImage& sheet, const GamePlacedGlyph& glyph, QSize size) {
  // The texels are scaled in premultiplied form and then converted to straight ARGB below, so
  // ShadeTexel works on colour channels that alpha has not scaled.
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter painter(&out);
    // Filtered scaling, so a stretched glyph is smoothed rather than blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF source(glyph.texture.left, glyph.texture.top, glyph.texture.right - glyph.texture.left,
                        glyph.texture.bottom - glyph.texture.top);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), sheet, source);
  }
  out.convertTo(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    // t runs from 0 on the first row to 1 on the last. On a 5-row glyph, row 2 gets t=0.5. A
    // one-row glyph takes the top colour alone.
    const double t = out.height() > 1 ? static_cast<double>(y) / (out.height() - 1) : 0.0;
    const Rgb shade{Between(glyph.top.r, glyph.bottom.r, t), Between(glyph.top.g, glyph.bottom.g, t),
                    Between(glyph.top.b, glyph.bottom.b, t)};
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = row[x];
      // Only the colour channels are shaded; the texel's alpha is kept as it is.
      row[x] = qRgba(ShadeTexel(static_cast<std::uint8_t>(qRed(p)), shade.r),
                     ShadeTexel(static_cast<std::uint8_t>(qGreen(p)), shade.g),
                     ShadeTexel(static_cast<std::uint8_t>(qBlue(p)), shade.b), qAlpha(p));
    }
  }
  return out;
}
}  // namespace

SampleLine RenderSampleLine(const QImage& sheet, const GlyphTable& table, const ParameterTexts& parameters,
                            const std::u32string& text, GameScreen screen) {
  SampleLine sample;
  const GameFontResult font = BuildGameFont(table, parameters, screen);
  // No font means no layout; the caller gets the builder's reason and a null picture.
  if (!font.font) {
    sample.failure = font.failure;
    return sample;
  }
  // The text goes to the layout as the game's bytes (EncodeTyped), with default text settings.
  const GameTextLayout layout(*font.font, EncodeTyped(text).bytes, GameTextSettings{});
  const std::vector<GamePlacedGlyph> placed = layout.Placements();
  QRect extent;
  for (const GamePlacedGlyph& glyph : placed) {
    // A default QRect is null, and uniting it with a quad gives that quad, so the first glyph
    // starts the extent.
    extent = extent.united(QuadOf(glyph));
  }
  // Nothing to show: a null picture with an empty failure.
  if (extent.isEmpty()) return sample;
  extent.adjust(-kMargin, -kMargin, kMargin, kMargin);
  // The picture is capped at 4096 a side from its top-left corner; a glyph wholly outside the cap
  // is skipped below.
  extent = extent.intersected(QRect(extent.topLeft(), QSize(kLargestSide, kLargestSide)));
  sample.picture = QImage(extent.size(), QImage::Format_ARGB32_Premultiplied);
  sample.picture.fill(kGround);
  QPainter painter(&sample.picture);
  // Shifts the layout's screen coordinates so the extent's corner lands at the picture's origin.
  painter.translate(-extent.topLeft());
  for (const GamePlacedGlyph& glyph : placed) {
    const QRect r = QuadOf(glyph);
    if (r.isEmpty() || !r.intersects(extent)) continue;
    painter.drawImage(r.topLeft(), ShadedGlyph(sheet, glyph, r.size()));
  }
  return sample;
}

}  // namespace tesnik
