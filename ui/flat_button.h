#pragma once

#include <QColor>
#include <QPushButton>

namespace tesnik {

// A push button drawn flat: one colour inside a thin grey border, sunk while it is pressed
// (and, where asked, while it is checked), with a dotted black border while it has the focus
// where asked. It paints itself: style sheets giving the windows' buttons this look made the
// editor's start markedly slower.
class FlatButton : public QPushButton {
 public:
  struct Look {
    QColor face{};
    QColor checkedFace{};  // the face while checked; invalid: the face
    QColor sunkBorder{0x80, 0x80, 0x80};  // the inset border's colour, pressed or checked
    bool sinksWhenChecked = false;
    bool dotsFocus = false;
    QColor text{Qt::black};
    bool operator==(const Look&) const = default;
  };

  FlatButton(QWidget* parent, const Look& look);

  // Repaints only when the look changes.
  void SetLook(const Look& look);
  const Look& CurrentLook() const { return look_; }
  // Where the caption is drawn: inside the border, clear of the inset of a sunk button.
  QRect CaptionArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
};

}  // namespace tesnik
