#pragma once

#include <QColor>
#include <QImage>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/edit_access.h"
#include "tests/ui/fake_platform.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik::testing {

// A loaded main window with a small reference picture; the magnifier
// is reached through the main window, as the views reach it.
struct MagnifierSession : EditAccess {
  FakePlatform platform;
  QImage sheet = SmallSheet();
  MainWindowLogic logic{platform, sheet};
  const GlyphTable& table = logic.Document().Table();

  MagnifierSession() { logic.Load(); }
  EditDocument& EditedDocument() override { return logic.Document(); }

  MagnifierLogic& Magnifier() { return logic.Magnifier(); }

  static QImage SmallSheet() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    return image;
  }
};

}  // namespace tesnik::testing
