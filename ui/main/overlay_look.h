#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace tesnik {

// The two overlays the canvas draws over the picture.
enum class OverlayKind {
  AllCuts,    // every stored cut, faint: they are there to compare
  Proposals,  // auto-slice's proposals, strong: they are to be checked
};

// The overlay's colour for a ground of `groundLightness` (0 black to 255 white): dark on a
// light ground, light on a dark one, so that boxes and captions read on either.
QColor OverlayColour(OverlayKind kind, int groundLightness);
// The colour of the halo that keeps a caption readable over ink: the ground's side.
QColor CaptionHalo(int groundLightness);

// How light the ground of a picture as shown is: the mean lightness of its outermost pixels,
// where a sheet's ground lies. 255 for a null picture (the window's light ground).
int GroundLightness(const QImage& shown);

// Where each caption is drawn: its text (maybe shortened), its pixel size and its rectangle.
struct PlacedCaption {
  QString text;
  int pixelSize = 0;
  QRect rect;  // empty: no room anywhere, the caption is left out
};

// Places the captions of `boxes` so that no two overlap: above the box's top left corner,
// else below it, else inside its top; at the full size, else smaller, else shortened from the
// end. `widthOf` measures a text at a pixel size. Every placed rectangle lies in `bounds`.
inline constexpr int kCaptionSize = 9;
inline constexpr int kSmallCaptionSize = 7;
std::vector<PlacedCaption> PlaceCaptions(const std::vector<QRect>& boxes, const std::vector<QString>& captions,
                                         const std::function<int(const QString&, int)>& widthOf, const QRect& bounds);

}  // namespace tesnik
