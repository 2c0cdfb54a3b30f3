#include "ui/main/canvas_view.h"

#include <QLabel>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "ui/main/main_window_logic.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {
constexpr BgrColour kCutRectColour = 0x00C0FFFF;
constexpr int kNoticeCorner = 3480;  // twips from the inner top-left corner
constexpr BgrColour kNoticeText = 0x000080FF;
constexpr BgrColour kNoticeGround = 0x00C0E0FF;

// The notice: its text on its ground inside a thin black border. Coloured through the palette
// and painted by itself: a style sheet made the editor's start markedly slower.
class NoticeBox : public QLabel {
 public:
  explicit NoticeBox(QWidget* parent) : QLabel(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(kNoticeText));
    colours.setColor(QPalette::Window, ToQColor(kNoticeGround));
    setPalette(colours);
    setAutoFillBackground(true);
    setContentsMargins(1, 1, 1, 1);  // room for the border
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};
}  // namespace

CanvasView::CanvasView(MainWindowLogic& logic, QWidget* parent)
    : MouseSurface(parent), logic_(logic), notice_(new NoticeBox(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(kBorder);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);

  notice_->setFont(WindowFont(14.25));
  notice_->setAlignment(Qt::AlignCenter);
  notice_->move(kBorder + TwipsToPixels(kNoticeCorner), kBorder + TwipsToPixels(kNoticeCorner));
  notice_->hide();
  notice_->installEventFilter(this);
}

QRect CanvasView::CutRectPixels() const {
  const RectControl& shape = logic_.Cut().rect;
  const int width = ToPixel(shape.Width * 2);
  const int height = ToPixel(shape.Height * 2);
  if (width <= 0 || height <= 0) return {};
  return QRect(kBorder + ToPixel(shape.Left * 2), kBorder + ToPixel(shape.Top * 2), width, height);
}

QPointF CanvasView::ToScale(const QPointF& position) const {
  // Whole pixels, two to a canvas unit: positions come in steps of 0.5.
  return QPointF((std::floor(position.x()) - kBorder) / 2.0, (std::floor(position.y()) - kBorder) / 2.0);
}

void CanvasView::Sync() {
  const QImage& picture = logic_.Controls().referencePicture;
  const qint64 pictureKey = picture.isNull() ? 0 : picture.cacheKey();
  const QRect shape = CutRectPixels();
  if (pictureKey != drawnPictureKey_) {
    update();
    DrawOverlay();  // its colours follow the ground
  } else if (shape != drawnCutRect_) {
    update(shape.united(drawnCutRect_));
  }
  drawnPictureKey_ = pictureKey;
  drawnCutRect_ = shape;

  const LabelControl& notice = logic_.Controls().notice;
  const QString text = ToQString(notice.Caption);
  if (notice_->text() != text) {
    notice_->setText(text);
    notice_->adjustSize();
  }
  notice_->setVisible(notice.Visible);
}

void CanvasView::paintEvent(QPaintEvent* event) {
  // A drag repaints inside the border only: the frame is drawn when the repaint reaches it.
  if (!contentsRect().contains(event->rect())) QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setClipRect(contentsRect().intersected(event->rect()));
  // The ground first: a picture's transparent parts then look the same every time, and a
  // partial repaint during a drag leaves no trace of the rectangle's old place.
  painter.fillRect(contentsRect(), palette().window());
  const QPixmap& pixmap = picture_.Of(logic_.Controls().referencePicture);
  if (!pixmap.isNull()) painter.drawPixmap(kBorder, kBorder, pixmap);
  if (!overlay_.isNull()) painter.drawPixmap(kBorder, kBorder, overlay_);
  const QRect shape = CutRectPixels();
  if (!shape.isEmpty()) {
    const QColor colour = ToQColor(kCutRectColour);
    painter.setPen(colour);
    painter.setBrush(QBrush(colour, Qt::DiagCrossPattern));  // transparent between the lines
    painter.drawRect(shape.adjusted(0, 0, -1, -1));
  }
}

void CanvasView::ChooseGround(std::optional<GroundChoice> chosen) {
  if (!picture_.ChooseGround(chosen)) return;
  update();
  DrawOverlay();
}

void CanvasView::SetOverlay(const std::vector<OverlayBox>& boxes, OverlayKind kind) {
  if (boxes == overlayBoxes_ && kind == overlayKind_) return;
  overlayBoxes_ = boxes;
  overlayKind_ = kind;
  overlayGround_ = -1;
  DrawOverlay();
}

void CanvasView::DrawOverlay() {
  if (overlayBoxes_.empty()) {
    if (!overlay_.isNull()) update();
    overlay_ = QPixmap();
    return;
  }
  const QPixmap& shown = picture_.Of(logic_.Controls().referencePicture);
  const int ground = GroundLightness(shown.isNull() ? QImage() : shown.toImage());
  if (ground == overlayGround_ && !overlay_.isNull()) return;
  overlayGround_ = ground;
  overlay_ = QPixmap(kInner, kInner);
  overlay_.fill(Qt::transparent);
  QPainter painter(&overlay_);
  const QColor colour = OverlayColour(overlayKind_, ground);
  std::vector<QRect> rects;
  std::vector<QString> captions;
  for (const OverlayBox& box : overlayBoxes_) {
    rects.emplace_back(ToPixel(box.left * 2), ToPixel(box.top * 2), std::max(1, ToPixel(box.width * 2)),
                       std::max(1, ToPixel(box.height * 2)));
    captions.push_back(box.caption);
  }
  painter.setPen(colour);
  painter.setBrush(Qt::NoBrush);
  for (const QRect& rect : rects) painter.drawRect(rect.adjusted(0, 0, -1, -1));
  QFont font = painter.font();
  const auto fontOf = [&](int size) {
    font.setPixelSize(size);
    return font;
  };
  const auto widthOf = [&](const QString& text, int size) {
    return QFontMetrics(fontOf(size)).horizontalAdvance(text) + 2;
  };
  const QColor halo = CaptionHalo(ground);
  for (const PlacedCaption& caption : PlaceCaptions(rects, captions, widthOf, QRect(0, 0, kInner, kInner))) {
    if (caption.rect.isEmpty()) continue;
    painter.fillRect(caption.rect, halo);  // readable over ink and over other boxes' lines
    painter.setFont(fontOf(caption.pixelSize));
    painter.drawText(caption.rect, Qt::AlignLeft | Qt::AlignVCenter, caption.text);
  }
  painter.end();
  update();
}

void CanvasView::Press(int button, int shift, float x, float y) {
  // With every cut drawn, Ctrl and the left button pick the character of a drawn rectangle.
  selecting_ = button == kLeftButton && shift == kCtrlKey && logic_.Controls().allCutsShown &&
               logic_.SelectCutAt(x, y);
  if (!selecting_) logic_.CanvasPressed(button, shift, x, y);
}

void CanvasView::Move(int button, int shift, float x, float y) {
  if (selecting_ && button == kLeftButton) return;
  selecting_ = false;
  logic_.CanvasMoved(button, shift, x, y);
}

bool CanvasView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != notice_) return MouseSurface::eventFilter(watched, event);
  // The notice takes its own clicks: they cut it short and never reach the canvas.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    Guarded(this, [&] { logic_.NoticeClicked(); });
    emit HandlerRan();
    return true;
  }
  return MouseSurface::eventFilter(watched, event);
}

}  // namespace tesnik
