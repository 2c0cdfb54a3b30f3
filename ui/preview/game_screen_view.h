#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/preview/game_text_preview.h"
#include "ui/preview/shaded_glyph_cache.h"

class QPainter;

namespace tesnik {

// The player's screen as the preview shows it, at a scale of widget pixels per game pixel. At
// a whole scale (1 to 4) the widget paints only what a change names: the glyphs of those
// rectangles, drawn from their shaded pictures; glyphs that merely moved across are moved on
// the widget as they are. At any other scale the game's screen is drawn whole and shown
// scaled, smoothly below 1. Boxes and the selected entry's outline are drawn over the glyphs,
// never into the game's screen, which is drawn whole only when asked for (Save image) or
// scaled.
class GameScreenView : public QWidget {
  Q_OBJECT

 public:
  static const QColor kGround;  // behind the glyphs, through the picture's transparency
  static constexpr int kLargestZoom = 4;

  explicit GameScreenView(const GameTextPreview& preview, QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  // Widget pixels per game pixel, from 1/16 to kLargestZoom.
  void SetScale(double scale);
  void SetShowBoxes(bool show);
  // Draws again what a handler of the preview changed.
  void Redraw(const PreviewRedraw& redraw);

  double Scale() const { return scale_; }
  bool ShowsBoxes() const { return showBoxes_; }
  // The game's screen, one pixel per game pixel, drawn now.
  QImage ScreenImage() const;

  // Called with the entry of the glyph the user clicked.
  std::function<void(int entry)> onGlyphClicked;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Shift(const ScreenShift& shift);
  void PaintGlyphs(QPainter& painter, const QRegion& region);
  QRect OnWidget(const GameRect& rect) const;
  // The game pixel under a widget pixel.
  int ToGame(int widget) const;
  bool Whole() const { return zoom_ > 0; }

  const GameTextPreview& preview_;
  mutable ShadedGlyphCache glyphs_;
  QSize screen_;  // game pixels
  double scale_ = 1.0;
  int zoom_ = 1;  // the scale when it is whole, else 0
  mutable QImage scaled_;  // the screen drawn whole for a scale that is not whole; null when stale
  bool showBoxes_ = false;
};

}  // namespace tesnik
