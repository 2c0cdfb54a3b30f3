#pragma once

#include <cstdint>

#include "picture/picture.h"

namespace tesnik {

// How a picture that is not 256 x 256 becomes the font page. The table keeps its meaning
// either way: its units are fractions of the picture.
enum class ScaleFilter {
  Smooth,   // a filtered resize (stb_image_resize: Mitchell down, cubic up), alpha premultiplied
  Nearest,  // each pixel takes the source pixel under its centre
};

// What the export does with a picture that has no alpha channel; a picture with one keeps it.
struct FontPageChoices {
  bool groundTransparent = true;  // the sheet's ground colour becomes transparent
  bool blackTransparent = false;  // pure black becomes transparent
  ScaleFilter scale = ScaleFilter::Smooth;
};

// The picture at 256 x 256; one of that size comes back unchanged.
Picture ScaledToFontPage(Picture picture, ScaleFilter filter);

// Makes the pixels of exactly the given colour (alpha left out) transparent: alpha 0, colour
// kept, so the game's filtering blends towards the ground the sheet was drawn on.
void MakeTransparent(Picture& picture, std::uint32_t colour);

// The colour the auto-slicer treats as the sheet's ground: the most common colour of the
// picture's border (slice's BackgroundColour over the whole picture).
std::uint32_t SheetGroundColour(const Picture& picture);

// The font page the export writes: for a picture without alpha the chosen colours become
// transparent first (`ground` is the colour the auto-slicer treats as ground, SheetGroundColour), then the picture is scaled.
// The picture is taken by value and changed in place: a caller that needs it no more moves it
// in, and no second full-size copy is made.
Picture FontPageFromPicture(Picture picture, const FontPageChoices& choices, std::uint32_t ground);

}  // namespace tesnik
