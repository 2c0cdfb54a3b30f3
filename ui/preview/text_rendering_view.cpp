/*
 * Paints a TextLayout at an integer zoom. Glyph source rectangles are cut from a zoomed copy of
 * the picture that ScaledPicture provides, and drawn at their destinations over a plain
 * background. On top come the writing lines and glyph boxes when boxes are shown, red outlines for
 * missing boxes, and a yellow outline around every character with the selected index. SetLayout
 * repaints only the changed lines while the size stays the same. Paint serves both the screen and
 * Render, which makes the image for saving. Clicks are turned back into canvas units and looked up
 * with GlyphAt.
 */
#include "ui/preview/text_rendering_view.h"

#include <vector>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/qt_glue.h"

namespace tesnik {

namespace {
const QColor kBoxColour(0, 200, 255);
const QColor kWritingLineColour(0, 220, 0);
const QColor kMissingColour(255, 0, 0);
const QColor kSelectionColour(255, 230, 0);

// Negative sizes count as 0 and fractions round up. Example: 10.3 units at zoom 3 give ceil(30.9)
// = 31, and the result is capped at kMaxSide.
int PixelSide(double units, int zoom) {
  return std::clamp(static_cast<int>(std::ceil(std::max(units, 0.0) * zoom)), 0, TextRenderingView::kMaxSide);
}
}  // namespace

const QColor TextRenderingView::kBackground(72, 72, 72);

TextRenderingView::TextRenderingView(QWidget* parent)
    : QWidget(parent), scaled_(std::make_unique<ScaledPicture>(QSize(kCanvasUnits * zoom_, kCanvasUnits * zoom_))) {
  // Paint fills every exposed rectangle with the background itself, so Qt need not erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
}

void TextRenderingView::SetLayout(TextLayout layout) {
  const QSize before = PixelSize();
  // The region is worked out before the move, because it needs both the old and the new layout.
  const QRegion changed = ChangedRegion(layout_, layout);
  layout_ = std::move(layout);
  const QSize after = PixelSize();
  if (after != before) {
    // A new size means the widget is resized and repainted whole.
    setFixedSize(after);
    update();
    return;
  }
  // A store changes a few glyphs, and those after them on their line: only they repaint.
  if (!changed.isEmpty()) update(changed);
}

QRegion TextRenderingView::ChangedRegion(const TextLayout& before, const TextLayout& after) const {
  // Entries are compared by position. When the counts or the writing lines differ, positions no
  // longer pair up, and the whole widget repaints.
  if (before.glyphs.size() != after.glyphs.size() || before.missing.size() != after.missing.size() ||
      before.writingLines != after.writingLines) {
    return QRegion(rect());
  }
  // Each changed rectangle at its old and new place, with the selection's outline around it.
  const auto pixels = [this](const LayoutRect& r) {
    // The 2 pixels of margin cover the selection outline, which is drawn 1 pixel outside a glyph.
    return QRect(ToPixel(r.left * zoom_), ToPixel(r.top * zoom_), ToPixel(r.width * zoom_),
                 ToPixel(r.height * zoom_))
        .adjusted(-2, -2, 2, 2);
  };
  // One rectangle a line: a moved glyph moves the rest of its line, and a region of many
  // small rectangles costs more to build and clip than it saves.
  std::vector<QRect> lines;
  const auto add = [&lines](int line, const QRect& rect) {
    // The line number indexes the vector directly; a negative one is ignored.
    if (line < 0) return;
    if (static_cast<std::size_t>(line) >= lines.size()) lines.resize(static_cast<std::size_t>(line) + 1);
    lines[static_cast<std::size_t>(line)] |= rect;
  };
  for (std::size_t i = 0; i < after.glyphs.size(); ++i) {
    // Each changed entry repaints both where it was and where it is now.
    if (before.glyphs[i] == after.glyphs[i]) continue;
    add(before.glyphs[i].line, pixels(before.glyphs[i].destination));
    add(after.glyphs[i].line, pixels(after.glyphs[i].destination));
  }
  for (std::size_t i = 0; i < after.missing.size(); ++i) {
    if (before.missing[i] == after.missing[i]) continue;
    add(before.missing[i].line, pixels(before.missing[i].destination));
    add(after.missing[i].line, pixels(after.missing[i].destination));
  }
  QRegion changed;
  for (const QRect& rect : lines) {
    if (!rect.isEmpty()) changed += rect;
  }
  return changed;
}

void TextRenderingView::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void TextRenderingView::SetZoom(int zoom) {
  // The factor is kept to 1 to 4. The zoomed picture is rebuilt for the new size, and the widget
  // is resized to match.
  zoom = std::clamp(zoom, 1, 4);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  scaled_ = std::make_unique<ScaledPicture>(QSize(kCanvasUnits * zoom_, kCanvasUnits * zoom_));
  setFixedSize(PixelSize());
  update();
}

void TextRenderingView::SetShowBoxes(bool show) {
  if (show == showBoxes_) return;
  showBoxes_ = show;
  update();
}

void TextRenderingView::SetSelectedIndex(int index) {
  if (index == selectedIndex_) return;
  selectedIndex_ = index;
  update();
}

QSize TextRenderingView::PixelSize() const {
  return {PixelSide(layout_.width, zoom_), PixelSide(layout_.height, zoom_)};
}

QSize TextRenderingView::sizeHint() const { return PixelSize(); }

QImage TextRenderingView::Render() {
  const QSize size = PixelSize();
  // An empty size gives a null image, as does a failed allocation below. SaveImage checks both.
  if (size.isEmpty()) return {};
  // RGB32 without alpha suffices, because Paint first covers the whole image with the opaque
  // background.
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};  // out of memory
  QPainter painter(&image);
  Paint(painter, image.rect());
  return image;
}

void TextRenderingView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The event rectangle is the bounding box of the region. Clipping to the region keeps the
  // full-width writing lines out of parts that were not exposed.
  painter.setClipRegion(event->region());
  Paint(painter, event->rect());
}

void TextRenderingView::Paint(QPainter& painter, const QRect& exposed) {
  const auto pixels = [this](const LayoutRect& r) {
    return QRect(ToPixel(r.left * zoom_), ToPixel(r.top * zoom_), ToPixel(r.width * zoom_), ToPixel(r.height * zoom_));
  };
  // The background first, so that transparent parts of the picture always look the same.
  painter.fillRect(exposed, kBackground);

  const QPixmap& picture = scaled_->Of(picture_);
  // Without a picture the glyphs are left out, but the boxes and outlines are still drawn.
  if (!picture.isNull()) {
    for (const PlacedGlyph& glyph : layout_.glyphs) {
      const QRect destination = pixels(glyph.destination);
      if (destination.isEmpty() || !destination.intersects(exposed)) continue;
      const QRect source = pixels(glyph.source);
      // Parts of the rectangle outside the picture stay background.
      const QRect inside = source & picture.rect();
      if (inside.isEmpty()) continue;
      // When the source starts outside the picture, the destination moves by the clipped amount.
      // Example: a source starting 4 pixels left of the picture is drawn 4 pixels right of its
      // destination's left edge, and those 4 pixels stay background.
      painter.drawPixmap(destination.topLeft() + (inside.topLeft() - source.topLeft()), picture, inside);
    }
  }

  painter.setBrush(Qt::NoBrush);
  if (showBoxes_) {
    // Pen width 0 is a cosmetic one-pixel pen at every zoom.
    painter.setPen(QPen(kWritingLineColour, 0));
    for (double y : layout_.writingLines) {
      const int row = ToPixel(y * zoom_);
      painter.drawLine(exposed.left(), row, exposed.right(), row);
    }
    painter.setPen(QPen(kBoxColour, 0));
    for (const PlacedGlyph& glyph : layout_.glyphs) {
      const QRect destination = pixels(glyph.destination);
      // The shrink keeps the outline on the rectangle's own edge pixels, since drawRect draws one
      // pixel past the right and bottom.
      if (!destination.isEmpty() && destination.intersects(exposed)) painter.drawRect(destination.adjusted(0, 0, -1, -1));
    }
  }
  painter.setPen(QPen(kMissingColour, 0));
  for (const MissingBox& box : layout_.missing) {
    const QRect destination = pixels(box.destination);
    // Missing boxes are outlined whether or not boxes are shown.
    if (destination.intersects(exposed)) painter.drawRect(destination.adjusted(0, 0, -1, -1));
  }
  if (selectedIndex_ >= 0) {
    // Around the selected character, outside its pixels, so the glyph itself stays readable.
    painter.setPen(QPen(kSelectionColour, 0));
    for (const PlacedGlyph& glyph : layout_.glyphs) {
      // Moving the top-left out by 1 makes drawRect's extra right and bottom pixel land just
      // outside the glyph as well.
      if (glyph.index == selectedIndex_) painter.drawRect(pixels(glyph.destination).adjusted(-1, -1, 0, 0));
    }
    for (const MissingBox& box : layout_.missing) {
      if (box.index == selectedIndex_) painter.drawRect(pixels(box.destination).adjusted(-1, -1, 0, 0));
    }
  }
}

void TextRenderingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The click position is divided by the zoom to give canvas units, the space GlyphAt works in.
  const QPointF at = event->position() / zoom_;
  const std::optional<int> index = layout_.GlyphAt(at.x(), at.y());
  if (index && onGlyphClicked) Guarded(this, [&] { onGlyphClicked(*index); });
}

}  // namespace tesnik
