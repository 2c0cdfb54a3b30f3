#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <optional>
#include <vector>

#include <QRect>

#include "ui/main/overlay_look.h"
#include "ui/mouse_surface.h"
#include "ui/scaled_picture.h"

class QLabel;

namespace tesnik {

class MainWindowLogic;

// The canvas: the reference picture stretched over 512 x 512 pixels, the cut
// rectangle in front of it and the notice label in front of both. One canvas
// unit is two pixels.
class CanvasView : public MouseSurface {
  Q_OBJECT

 public:
  static constexpr int kBorder = 2;
  static constexpr int kInner = 512;

  CanvasView(MainWindowLogic& logic, QWidget* parent);

  // Brings the drawing up to date with the logic's state, repainting only what changed.
  void Sync();

  // Rectangles drawn over the picture with their captions: every stored cut, or the
  // proposals of auto-slicing. Drawn once into a layer, so a drag repaints no caption.
  struct OverlayBox {
    float left, top, width, height;  // canvas units
    QString caption;
    bool operator==(const OverlayBox&) const = default;
  };
  // Its colours contrast with the ground the picture shows; captions never overlap.
  void SetOverlay(const std::vector<OverlayBox>& boxes, OverlayKind kind);
  // The ground under the picture's transparent pixels that the user chose (none yet: by ink).
  void ChooseGround(std::optional<GroundChoice> chosen);
  QLabel* NoticeLabel() const { return notice_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  QPointF ToScale(const QPointF& position) const override;
  void Press(int button, int shift, float x, float y) override;
  void Move(int button, int shift, float x, float y) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QRect CutRectPixels() const;  // in widget pixels, empty when the rectangle has no area
  void DrawOverlay();  // the layer of boxes and captions, for the ground shown now

  MainWindowLogic& logic_;
  QLabel* notice_;
  ScaledPicture picture_{QSize(kInner, kInner)};
  qint64 drawnPictureKey_ = -1;
  QRect drawnCutRect_;
  std::vector<OverlayBox> overlayBoxes_;
  OverlayKind overlayKind_ = OverlayKind::AllCuts;
  int overlayGround_ = -1;  // the ground lightness the layer was drawn for
  QPixmap overlay_;      // the boxes and captions, transparent elsewhere
  bool selecting_ = false;  // a Ctrl+press selected a cut: its drag cuts nothing
};

}  // namespace tesnik
