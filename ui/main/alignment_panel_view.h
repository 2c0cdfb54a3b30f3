#pragma once

#include <optional>
#include <string>

#include "ui/mouse_surface.h"

#include "ui/scaled_picture.h"

namespace tesnik {

class MainWindowLogic;

// The alignment panel (pixel scale, no border): grey ground, the glyph preview
// glyphPreview with the preview image at two pixels per canvas unit, the fixed bar, the two
// rulers and the baseline readout in front.
class AlignmentPanelView : public MouseSurface {
  Q_OBJECT

 public:
  AlignmentPanelView(MainWindowLogic& logic, QWidget* parent);

  void Sync();
  // The ground under the preview's transparent pixels that the user chose (none yet: by ink).
  void ChooseGround(std::optional<GroundChoice> chosen);

 protected:
  void paintEvent(QPaintEvent* event) override;
  QPointF ToScale(const QPointF& position) const override;
  void Press(int button, int shift, float x, float y) override;
  void Move(int button, int shift, float x, float y) override;

 private:
  // Everything the panel draws, to repaint only when something changed.
  struct Drawn {
    float previewLeft, previewTop, previewWidth, previewHeight, imageLeft, imageTop, ruler1, ruler2;
    qint64 pictureKey;
    std::string readout;
    bool operator==(const Drawn&) const = default;
  };
  Drawn Current() const;
  // Where a drawing shows each of its parts, to repaint the parts that changed.
  QRect PreviewRect(const Drawn& drawn) const;
  QRect RulerRect(float top) const;
  QRect ReadoutRect() const;

  MainWindowLogic& logic_;
  ScaledPicture preview_{QSize(512, 512)};
  Drawn drawn_{};
};

}  // namespace tesnik
