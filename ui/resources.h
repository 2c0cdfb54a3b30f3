#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The built-in pictures compiled into the program (resources/resources.qrc).

namespace tesnik {

// The 256 x 256 font sheet that the canvas shows until a reference bitmap is loaded.
QImage BuiltInFontSheet();
// The main window's 32 x 32 icon.
QIcon WindowIcon();
// The 12 x 13 face of the magnifier toggle.
QPixmap MagnifierFace();
// The 25 x 25 logo of the main window's bottom-left corner.
QPixmap Logo();

}  // namespace tesnik
