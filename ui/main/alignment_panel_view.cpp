/*
 * Draws the alignment panel from the main window logic's controls and passes presses and moves on
 * to that logic. Sync takes a Drawn record of everything the panel shows and compares it with the
 * last one. It then repaints only the old and new rectangles of the parts that differ. paintEvent
 * redraws every part back to front from the logic's current controls, limited to that repainted
 * area. The preview picture is scaled and cached by preview_, and a change of its ground repaints
 * the preview box too.
 */
#include "ui/main/alignment_panel_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/main/main_window_logic.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {
constexpr BgrColour kPanelGround = 0x00E0E0E0;
constexpr BgrColour kFixedBarColour = 0x008080FF;
constexpr BgrColour kRuler1Colour = 0x00FF8080;
constexpr BgrColour kRuler2Colour = 0x00FF80FF;
constexpr BgrColour kReadoutColour = 0x00909090;
// Both rulers share the fixed bar's left, width and height and differ from it only in their top,
// which the logic supplies in pixels.
constexpr int kBarLeft = 60, kBarWidth = 2370, kBarHeight = 15, kFixedBarTop = 570;  // twips
constexpr int kReadoutLeft = 60, kReadoutTop = 930;                                   // twips

// Each of the four values is rounded on its own, so the width is not derived from rounded edges.
QRect PixelRect(float left, float top, float width, float height) {
  return QRect(ToPixel(left), ToPixel(top), ToPixel(width), ToPixel(height));
}
}  // namespace

AlignmentPanelView::AlignmentPanelView(MainWindowLogic& logic, QWidget* parent) : MouseSurface(parent), logic_(logic) {
  setFocusPolicy(Qt::StrongFocus);
  // The paint fills rect() before anything else, which keeps the promise that every pixel is
  // drawn.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
}

AlignmentPanelView::Drawn AlignmentPanelView::Current() const {
  const MainWindowControls& c = logic_.Controls();
  // A null picture gives key 0, so going from one null image to another counts as no change.
  return {c.glyphPreview.Left, c.glyphPreview.Top, c.glyphPreview.Width, c.glyphPreview.Height, c.previewPictureLeft,
          c.previewPictureTop, c.ruler1Top, c.ruler2Top,
          c.previewPicture.isNull() ? 0 : c.previewPicture.cacheKey(), c.baselineReadout};
}

QRect AlignmentPanelView::PreviewRect(const Drawn& drawn) const {
  return PixelRect(drawn.previewLeft, drawn.previewTop, drawn.previewWidth, drawn.previewHeight);
}

// The twips are turned into whole pixels before the float conversion, as paintEvent does, so the
// repainted area matches the painted bar exactly.
QRect AlignmentPanelView::RulerRect(float top) const {
  return PixelRect(static_cast<float>(TwipsToPixels(kBarLeft)), top, static_cast<float>(TwipsToPixels(kBarWidth)),
                   static_cast<float>(TwipsToPixels(kBarHeight)));
}

QRect AlignmentPanelView::ReadoutRect() const {
  // The whole line under the readout's text, with room for glyphs reaching past the font's box.
  const QFontMetrics metrics(WindowFont(9.75, true));
  // The font must stay the one paintEvent uses, or the repainted line could miss part of the text.
  return QRect(0, TwipsToPixels(kReadoutTop) - 2, width(), metrics.height() + 4);
}

void AlignmentPanelView::Sync() {
  const Drawn now = Current();
  // The defaulted comparison covers every field, including the readout's text.
  if (now == drawn_) return;
  // Each part that moved or changed is repainted at its old and its new place; the paint
  // draws every part back to front, clipped to what changed.
  QRegion changed;
  if (now.previewLeft != drawn_.previewLeft || now.previewTop != drawn_.previewTop ||
      now.previewWidth != drawn_.previewWidth || now.previewHeight != drawn_.previewHeight ||
      now.imageLeft != drawn_.imageLeft || now.imageTop != drawn_.imageTop || now.pictureKey != drawn_.pictureKey) {
    // The old rectangle is repainted too, so the ground covers the place the preview left.
    changed += PreviewRect(drawn_);
    changed += PreviewRect(now);
  }
  if (now.ruler1 != drawn_.ruler1) {
    changed += RulerRect(drawn_.ruler1);
    changed += RulerRect(now.ruler1);
  }
  if (now.ruler2 != drawn_.ruler2) {
    changed += RulerRect(drawn_.ruler2);
    changed += RulerRect(now.ruler2);
  }
  if (now.readout != drawn_.readout) changed += ReadoutRect();
  // An empty region repaints nothing. drawn_ then becomes the base for the next comparison.
  update(changed);
  // ChooseGround repaints the preview at drawn_, so drawn_ must follow every Sync.
  drawn_ = now;
}

void AlignmentPanelView::paintEvent(QPaintEvent*) {
  const MainWindowControls& c = logic_.Controls();
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(kPanelGround));

  // Back to front: the preview, the fixed bar, ruler 1, ruler 2, then the readout.
  const QRect preview = PixelRect(c.glyphPreview.Left, c.glyphPreview.Top, c.glyphPreview.Width, c.glyphPreview.Height);
  if (!preview.isEmpty()) {
    painter.save();
    // The clip keeps an offset or oversized picture from drawing outside the preview box.
    painter.setClipRect(preview);
    painter.fillRect(preview, palette().color(QPalette::Base));
    const QPixmap& pixmap = preview_.Of(c.previewPicture);
    if (!pixmap.isNull()) {
      painter.drawPixmap(preview.topLeft() + QPoint(ToPixel(c.previewPictureLeft), ToPixel(c.previewPictureTop)), pixmap);
    }
    painter.restore();
  }
  const int barLeft = TwipsToPixels(kBarLeft);
  const int barWidth = TwipsToPixels(kBarWidth);
  const int barHeight = TwipsToPixels(kBarHeight);
  painter.fillRect(QRect(barLeft, TwipsToPixels(kFixedBarTop), barWidth, barHeight), ToQColor(kFixedBarColour));
  painter.fillRect(PixelRect(static_cast<float>(barLeft), c.ruler1Top, static_cast<float>(barWidth),
                             static_cast<float>(barHeight)), ToQColor(kRuler1Colour));
  painter.fillRect(PixelRect(static_cast<float>(barLeft), c.ruler2Top, static_cast<float>(barWidth),
                             static_cast<float>(barHeight)), ToQColor(kRuler2Colour));

  painter.setFont(WindowFont(9.75, true));
  painter.setPen(ToQColor(kReadoutColour));
  const QFontMetrics metrics(painter.font());
  // The point is the text's baseline, so adding the ascent puts the top of the text at
  // kReadoutTop.
  painter.drawText(QPoint(TwipsToPixels(kReadoutLeft), TwipsToPixels(kReadoutTop) + metrics.ascent()),
                   ToQString(c.baselineReadout));
}

void AlignmentPanelView::ChooseGround(std::optional<GroundChoice> chosen) {
  // The preview is repainted only when preview_ reports that the choice made a difference.
  if (preview_.ChooseGround(chosen)) update(PreviewRect(drawn_));
}

QPointF AlignmentPanelView::ToScale(const QPointF& position) const {
  // The panel has a pixel scale and no border.
  return {std::floor(position.x()), std::floor(position.y())};
}

void AlignmentPanelView::Press(int button, int shift, float x, float y) {
  // The coordinates are handed over as received.
  logic_.PanelPressed(button, shift, x, y);
}

void AlignmentPanelView::Move(int button, int shift, float x, float y) {
  logic_.PanelMoved(button, shift, x, y);
}

}  // namespace tesnik
