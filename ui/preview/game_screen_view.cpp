#include "ui/preview/game_screen_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/qt_glue.h"

namespace tesnik {

namespace {

const QColor kBoxColour(0, 200, 255);
const QColor kSelectionColour(255, 230, 0);
const QColor kGapColour(255, 60, 60);
constexpr int kFar = 1 << 20;  // game pixels; anything beyond is off every screen and zoom
constexpr double kSmallestScale = 1.0 / 16;
constexpr double kRoundingSlack = 1e-9;  // 0.1 x 640 is a hair below 64 in doubles

int Near(int value) { return std::clamp(value, -kFar, kFar); }

bool Meets(const GameRect& r, const QRect& area) {
  return r.left < area.left() + area.width() && area.left() < r.right && r.top < area.top() + area.height() &&
         area.top() < r.bottom;
}

// The screen picture and the glyphs without transparency are RGB32: where they meet they are
// copied row by row, as the painter would, without the painter's cost for each of the many
// small glyphs of a line. Glyph rows are short: a plain loop beats a call to memcpy for each.
void CopyOpaque(QImage& screen, const QImage& glyph, QPoint at) {
  const QRect area = QRect(at, glyph.size()) & screen.rect();
  if (area.isEmpty()) return;
  auto* to = reinterpret_cast<QRgb*>(screen.bits());
  const auto* from = reinterpret_cast<const QRgb*>(glyph.constBits());
  const int screenStride = screen.bytesPerLine() / static_cast<int>(sizeof(QRgb));
  const int glyphStride = glyph.bytesPerLine() / static_cast<int>(sizeof(QRgb));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* source = from + static_cast<std::ptrdiff_t>(y - at.y()) * glyphStride + (area.left() - at.x());
    QRgb* target = to + static_cast<std::ptrdiff_t>(y) * screenStride + area.left();
    for (int x = 0; x < area.width(); ++x) target[x] = source[x];
  }
}

// The pixels QPainter::drawRect(rect) covers with a one-pixel cosmetic pen, filled: the
// rectangle's outline one pixel wider and higher than `rect`.
void Outline(QPainter& painter, const QRect& rect, const QColor& colour) {
  const QRect outer(rect.topLeft(), QSize(rect.width() + 1, rect.height() + 1));
  if (outer.width() <= 2 || outer.height() <= 2) {
    painter.fillRect(outer, colour);
    return;
  }
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), colour);
  painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), colour);
  painter.fillRect(QRect(outer.left(), outer.top() + 1, 1, outer.height() - 2), colour);
  painter.fillRect(QRect(outer.right(), outer.top() + 1, 1, outer.height() - 2), colour);
}

}  // namespace

const QColor GameScreenView::kGround(72, 72, 72);

GameScreenView::GameScreenView(const GameTextPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  Redraw({.all = true});
}

void GameScreenView::SetPicture(const QImage& picture) {
  glyphs_.SetPicture(picture);
  scaled_ = QImage();
  Redraw({.all = true});
}

void GameScreenView::SetScale(double scale) {
  scale = std::clamp(scale, kSmallestScale, static_cast<double>(kLargestZoom));
  if (scale == scale_) return;
  scale_ = scale;
  zoom_ = scale == std::floor(scale) ? static_cast<int>(scale) : 0;
  scaled_ = QImage();
  setFixedSize(sizeHint());
  update();
}

void GameScreenView::SetShowBoxes(bool show) {
  if (show == showBoxes_) return;
  showBoxes_ = show;
  update();
}

QSize GameScreenView::sizeHint() const {
  if (Whole()) return screen_ * zoom_;
  // Never wider than the room a fitting scale was worked out from.
  return QSize(static_cast<int>(std::floor(screen_.width() * scale_ + kRoundingSlack)),
               static_cast<int>(std::floor(screen_.height() * scale_ + kRoundingSlack)));
}

QRect GameScreenView::OnWidget(const GameRect& rect) const {
  const GameRect r = Normalised(rect);
  if (Whole()) {
    return QRect(QPoint(Near(r.left) * zoom_, Near(r.top) * zoom_),
                 QPoint(Near(r.right) * zoom_ - 1, Near(r.bottom) * zoom_ - 1));
  }
  const auto scaled = [this](int value, bool end) {
    const double at = Near(value) * scale_;
    return static_cast<int>(end ? std::ceil(at) - 1 : std::floor(at));
  };
  return QRect(QPoint(scaled(r.left, false), scaled(r.top, false)), QPoint(scaled(r.right, true), scaled(r.bottom, true)));
}

int GameScreenView::ToGame(int widget) const {
  if (Whole()) return widget >= 0 ? widget / zoom_ : -((-widget + zoom_ - 1) / zoom_);
  return static_cast<int>(std::floor(widget / scale_));
}

void GameScreenView::Redraw(const PreviewRedraw& redraw) {
  const GameScreen screen = preview_.Screen();
  const QSize size(screen.width, screen.height);
  if (redraw.all || size != screen_ || !Whole()) {
    if (size != screen_) {
      screen_ = size;
      setFixedSize(sizeHint());
    }
    scaled_ = QImage();
    update();
    return;
  }
  if (redraw.shift) Shift(*redraw.shift);
  // The selection's outline lies one pixel outside the glyphs.
  for (const GameRect& rect : redraw.rects) update(OnWidget(rect).adjusted(-1, -1, 1, 1));
}

void GameScreenView::Shift(const ScreenShift& shift) {
  const GameRect& r = shift.area;
  const QRect swept = OnWidget({std::min(r.left, r.left + shift.dx), r.top, std::max(r.right, r.right + shift.dx), r.bottom});
  // Qt paints what the move leaves bare, and all of it where it cannot move pixels.
  scroll(shift.dx * zoom_, 0, swept);
  // The selection's outline reaches one pixel above and below the glyphs.
  if (shift.holdsSelection) {
    update(QRect(swept.left(), swept.top() - 1, swept.width(), 1));
    update(QRect(swept.left(), swept.bottom() + 1, swept.width(), 1));
  }
}

QImage GameScreenView::ScreenImage() const {
  QImage image(screen_, QImage::Format_RGB32);
  if (image.isNull()) return image;  // no memory for it
  image.fill(kGround);
  if (!glyphs_.HasPicture()) return image;
  std::optional<QPainter> painter;  // only for glyphs with transparency, which are blended
  for (const auto& line : preview_.LineGlyphs()) {
    for (const GamePlacedGlyph& glyph : line) {
      const GameRect r = Normalised(glyph.screen);
      if (!Meets(r, image.rect())) continue;
      const QImage& shaded = glyphs_.Image(glyph);
      if (shaded.isNull()) continue;
      if (shaded.format() == QImage::Format_RGB32) {
        CopyOpaque(image, shaded, QPoint(r.left, r.top));
        continue;
      }
      if (!painter) painter.emplace(&image);
      painter->drawImage(QPoint(r.left, r.top), shaded);
    }
  }
  return image;
}

// The ground and the glyphs of the region, in drawing order: the painter keeps every stroke
// inside the region, so a glyph is drawn whole wherever it meets it.
void GameScreenView::PaintGlyphs(QPainter& painter, const QRegion& region) {
  const QRect bounds = region.boundingRect();
  if (!Whole()) {
    if (scaled_.isNull()) scaled_ = ScreenImage();
    painter.save();
    painter.setClipRegion(region);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1.0);
    painter.drawImage(QRect(QPoint(0, 0), sizeHint()), scaled_);
    painter.restore();
    return;
  }
  painter.fillRect(bounds, kGround);
  if (!glyphs_.HasPicture()) return;
  const QRect area(QPoint(bounds.left() / zoom_, bounds.top() / zoom_),
                   QPoint(bounds.right() / zoom_, bounds.bottom() / zoom_));
  const bool oneRectangle = region.rectCount() == 1;
  const auto& lines = preview_.LineGlyphs();
  const auto& lineBounds = preview_.LineBounds();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (!Meets(lineBounds[line], area)) continue;
    for (const GamePlacedGlyph& glyph : lines[line]) {
      const GameRect r = Normalised(glyph.screen);
      if (!Meets(r, area)) continue;
      const QRect onWidget(r.left * zoom_, r.top * zoom_, (r.right - r.left) * zoom_, (r.bottom - r.top) * zoom_);
      if (!oneRectangle && !region.intersects(onWidget)) continue;
      const QImage& shaded = glyphs_.Image(glyph);
      if (shaded.isNull()) continue;
      if (zoom_ == 1) {
        painter.drawImage(onWidget.topLeft(), shaded);
      } else {
        painter.drawImage(onWidget, shaded);
      }
    }
  }
}

void GameScreenView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGlyphs(painter, event->region() & QRect(QPoint(0, 0), sizeHint()));

  const QRect exposed = event->rect();
  const QRect area = QRect(QPoint(ToGame(exposed.left()), ToGame(exposed.top())),
                           QPoint(ToGame(exposed.right()), ToGame(exposed.bottom())))
                         .adjusted(-1, -1, 1, 1);
  const auto& bounds = preview_.LineBounds();
  // Where the game draws a record from outside the table: hatched, since what it draws is
  // unknown. Not part of the game's screen (Save image).
  const auto& gaps = preview_.LineGaps();
  for (std::size_t line = 0; line < gaps.size(); ++line) {
    if (gaps[line].empty() || !Meets(bounds[line], area)) continue;
    for (const GamePlacedGap& gap : gaps[line]) {
      if (!Meets(Normalised(gap.screen), area)) continue;
      const QRect onWidget = OnWidget(gap.screen);
      painter.fillRect(onWidget, QBrush(kGapColour, Qt::BDiagPattern));
      Outline(painter, onWidget.adjusted(0, 0, -1, -1), kGapColour);
    }
  }

  const int selected = preview_.Controls().selectedEntry;
  if (!showBoxes_ && selected < 0) return;
  const auto& lines = preview_.LineGlyphs();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (!Meets(bounds[line], area)) continue;
    for (const GamePlacedGlyph& glyph : lines[line]) {
      if (!Meets(Normalised(glyph.screen), area)) continue;
      const QRect onWidget = OnWidget(glyph.screen);
      if (showBoxes_) Outline(painter, onWidget.adjusted(0, 0, -1, -1), kBoxColour);
      // Around the glyph, outside its pixels, so that it stays readable.
      if (glyph.entry == selected) Outline(painter, onWidget.adjusted(-1, -1, 0, 0), kSelectionColour);
    }
  }
}

void GameScreenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const std::optional<int> entry = preview_.EntryAt(ToGame(at.x()), ToGame(at.y()));
  if (entry && onGlyphClicked) Guarded(this, [&] { onGlyphClicked(*entry); });
}

}  // namespace tesnik
