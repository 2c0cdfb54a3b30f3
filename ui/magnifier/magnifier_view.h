#pragma once

#include "ui/mouse_surface.h"
#include <cstdint>
#include <optional>

#include "ui/scaled_picture.h"

namespace tesnik {

class MagnifierHost;

// The magnifier view: the magnified image at four pixels per canvas unit, the
// crosshair lines and the magnifier cut rectangle, in view pixels inside a 2-pixel border.
class MagnifierView : public MouseSurface {
  Q_OBJECT

 public:
  static constexpr int kBorder = 2;

  MagnifierView(MagnifierHost& host, QWidget* parent);
  void Sync();
  // The ground under the picture's transparent pixels that the user chose (none yet: by ink).
  void ChooseGround(std::optional<GroundChoice> chosen);

 protected:
  void paintEvent(QPaintEvent* event) override;
  QPointF ToScale(const QPointF& position) const override;
  void Press(int button, int shift, float x, float y) override;
  void Move(int button, int shift, float x, float y) override;

 private:
  // Everything the view draws, to repaint only when something changed.
  struct Drawn {
    bool loaded;
    float imageLeft, imageTop, cutLeft, cutTop, cutWidth, cutHeight;
    float line1X, line2Y;
    bool line1Visible, line2Visible;
    std::uint32_t lineColour;
    qint64 pictureKey;
    bool operator==(const Drawn&) const = default;
  };
  Drawn Current() const;

  MagnifierHost& host_;
  ScaledPicture picture_{QSize(1024, 1024)};
  Drawn drawn_{};
};

}  // namespace tesnik
