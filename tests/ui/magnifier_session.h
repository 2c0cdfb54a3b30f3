#pragma once

#include <QColor>
#include <QImage>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik::testing {

// A loaded main window over its own state, with a small reference picture; the magnifier
// is reached through the main window, as the views reach it.
struct MagnifierSession {
  FakePlatform platform;
  EditorState state;
  GlyphTable table;
  QImage sheet = SmallSheet();
  MainWindowLogic logic{state, table, platform, sheet};

  MagnifierSession() { logic.Load(); }

  MagnifierLogic& Magnifier() { return logic.Magnifier(); }

  static QImage SmallSheet() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    return image;
  }
};

}  // namespace tesnik::testing
