#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QSettings>
#include <string>
#include <utility>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/edit_access.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/tool_fixture.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

// A started main window with a small font sheet and a platform that records its dialogs and
// messages.
class MainWindowFixture : public ::testing::Test, public testing::EditAccess {
 protected:
  static QImage FontSheet() { return SmallFontSheet(); }

  MainWindowFixture() { logic.Load(); }
  EditDocument& EditedDocument() override { return logic.Document(); }
  // The window started again in `folder`, its game folder.
  void StartIn(const std::string& folder) {
    platform.Directory = folder;
    logic.Load();
  }

  void Down(int button, float x, float y, int shift = 0) { logic.CanvasPressed(button, shift, x, y); }
  void Move(int button, float x, float y, int shift = 0) { logic.CanvasMoved(button, shift, x, y); }
  const GlyphEntry& Selected() const { return table.At(logic.Controls().selectedIndex); }

  testing::FakePlatform platform;
  MainWindowLogic logic{platform, FontSheet()};
  const GlyphTable& table = logic.Document().Table();
};

// The same, with a temporary folder for the files a test writes and reads.
class MainWindowFolderFixture : public MainWindowFixture {
 protected:
  std::string PathOf(const char* name) const { return folder.PathOf(name); }
  std::string WriteText(const char* name, const std::string& content) { return folder.WriteText(name, content); }
  std::string ReadText(const std::string& path) { return TestFolder::ReadText(path); }

  TestFolder folder;
};

// The main window's widgets on the offscreen platform over a logic of their own, with the
// conveniences of the run kept in a settings file of the test's folder. The test starts the
// window once it has set up what the start should show.
class MainWindowWidgetFixture : public ::testing::Test, public testing::EditAccess {
 protected:
  explicit MainWindowWidgetFixture(QImage picture = WhiteSheet())
      : logic(platform, std::move(picture)) {}
  EditDocument& EditedDocument() override { return logic.Document(); }

  static QImage WhiteSheet() {
    QImage picture(256, 256, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
  }

  // A point of the canvas widget for a position in canvas units.
  static QPoint CanvasPoint(int x, int y) { return {CanvasView::kBorder + 2 * x, CanvasView::kBorder + 2 * y}; }

  QString SettingsFile() const { return folder.filePath(QStringLiteral("settings.ini")); }
  std::string PathOf(const char* name) const { return folder.PathOf(name); }
  std::string WriteText(const char* name, const std::string& content) { return folder.WriteText(name, content); }

  TestFolder folder;
  testing::FakePlatform platform;
  MainWindowLogic logic;
  const GlyphTable& table = logic.Document().Table();
  QSettings settings{SettingsFile(), QSettings::IniFormat};
  MainWindow window{logic, settings};
};

}  // namespace tesnik
