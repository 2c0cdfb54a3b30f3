#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/preview/text_layout.h"
#include "ui/scaled_picture.h"

class QPainter;

namespace tesnik {

// The text preview's rendering: each laid-out glyph cut from the reference picture, at a
// whole number of screen pixels per canvas unit, over a plain background.
class TextRenderingView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxSide = 8192;  // pixels; beyond it the rendering is cut off
  static const QColor kBackground;

  explicit TextRenderingView(QWidget* parent = nullptr);

  void SetLayout(TextLayout layout);
  void SetPicture(const QImage& picture);
  void SetZoom(int zoom);
  void SetShowBoxes(bool show);
  void SetSelectedIndex(int index);

  const TextLayout& Layout() const { return layout_; }
  int Zoom() const { return zoom_; }
  // The whole rendering as a picture, as the window shows it; null when there is nothing
  // to show or no memory for it.
  QImage Render();

  // Called with the table index of the glyph the user clicked.
  std::function<void(int index)> onGlyphClicked;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QSize PixelSize() const;
  // The pixels whose drawing differs between two layouts of the same size.
  QRegion ChangedRegion(const TextLayout& before, const TextLayout& after) const;
  void Paint(QPainter& painter, const QRect& exposed);

  TextLayout layout_;
  QImage picture_;
  int zoom_ = 2;
  bool showBoxes_ = false;
  int selectedIndex_ = -1;
  std::unique_ptr<ScaledPicture> scaled_;  // the picture at 256 x 256 units times the zoom
};

}  // namespace tesnik
