#pragma once

#include <QImage>
#include <string>

#include "picture/picture_check.h"

class QIODevice;

namespace tesnik {

enum class PictureProblem {
  None,
  NotValid,  // not a regular file, not a picture, a BMP whose data is cut short, or a *.pc
             // file that is no font picture
  TooLarge,  // over the size rule the command line reads by too (picture/picture_check.h)
};

// What loading a picture file gave: the picture, or why there is none. A JPEG or GIF that
// ends early still gives the part its decoder filled in deterministically, marked incomplete.
struct LoadedPicture {
  QImage picture;
  PictureProblem problem = PictureProblem::None;
  bool incomplete = false;
  std::string reason{};  // a line that says why, where one is known


  bool Loaded() const { return problem == PictureProblem::None; }
};

// Loads a BMP, PNG, JPEG or GIF (or any format Qt reads, by content) from `path`, given in the
// local 8-bit encoding exactly as the existence check and the preset take it. Anything but
// a regular file is refused before it is opened, so a pipe or a device cannot block. Pictures
// are judged as the command line judges them (picture/picture_check.h), in its words, and a file
// larger than kMaxPictureFileBytes is refused; a GIF is decoded by its reader too. A name
// ending in .pc (any case) is read as the game's font picture (game/font_page.h), with its
// alpha: that format has no header to recognise it by.
LoadedPicture LoadPictureFile(const std::string& path);

// The same from an open, seekable device.
LoadedPicture LoadPictureFrom(QIODevice& device);

}  // namespace tesnik
