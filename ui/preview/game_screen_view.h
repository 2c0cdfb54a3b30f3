#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/preview/game_text_preview.h"
#include "ui/preview/shaded_glyph_cache.h"

class QPainter;

namespace tesnik {

// The player's screen as the preview shows it, at a whole number of screen pixels per game
// pixel. The widget paints only what a change names: the glyphs of those rectangles, drawn
// from their shaded pictures; glyphs that merely moved across are moved on the widget as they
// are. Boxes and the selected entry's outline are drawn over the glyphs, never into the
// game's screen, which is drawn whole only when asked for (Save image).
class GameScreenView : public QWidget {
  Q_OBJECT

 public:
  static const QColor kGround;  // behind the glyphs, through the picture's transparency
  static constexpr int kLargestZoom = 4;

  explicit GameScreenView(const GameTextPreview& preview, QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  void SetZoom(int zoom);
  void SetShowBoxes(bool show);
  // Draws again what a handler of the preview changed.
  void Redraw(const PreviewRedraw& redraw);

  int Zoom() const { return zoom_; }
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

  const GameTextPreview& preview_;
  mutable ShadedGlyphCache glyphs_;
  QSize screen_;  // game pixels
  int zoom_ = 1;
  bool showBoxes_ = false;
};

}  // namespace tesnik
