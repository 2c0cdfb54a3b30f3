#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "ui/preview/game_text_preview.h"
#include "ui/preview/shaded_glyph_cache.h"

class QPainter;

namespace tesnik {

// The player's screen as the preview shows it: one picture of W x H game pixels, kept up to
// date piece by piece (only the rectangles a change names are drawn again), shown at a whole
// number of screen pixels per game pixel. Boxes and the selected entry's outline are drawn
// over it on the widget, never into the game's screen.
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
  // The game's screen, one pixel per game pixel.
  const QImage& ScreenImage() const { return screen_; }

  // Called with the entry of the glyph the user clicked.
  std::function<void(int entry)> onGlyphClicked;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawScreen(const QRect& area);
  void Shift(const ScreenShift& shift);
  QRect OnWidget(const GameRect& rect) const;

  const GameTextPreview& preview_;
  ShadedGlyphCache glyphs_;
  QImage screen_;
  int zoom_ = 1;
  bool showBoxes_ = false;
};

}  // namespace tesnik
