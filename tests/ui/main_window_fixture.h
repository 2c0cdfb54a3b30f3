#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QFile>
#include <QPoint>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

// 'A' in the character list.
inline constexpr int kLetterA = 32;

// An entry at whole canvas units, as a cut stores it.
inline GlyphEntry EntryOfUnits(int x, int y, std::int16_t width, std::int16_t height, std::int16_t baseline) {
  return GlyphEntry{StoredOfUnits(x), StoredOfUnits(y), width, height, baseline};
}

// A started main window over its own editor state and glyph table, with a small font sheet
// and a platform that records its dialogs and messages.
class MainWindowFixture : public ::testing::Test {
 protected:
  static QImage FontSheet() {
    QImage sheet(16, 16, QImage::Format_RGB32);
    sheet.fill(QColor(200, 100, 50));
    return sheet;
  }

  MainWindowFixture() { logic.Load(); }

  void Down(int button, float x, float y, int shift = 0) { logic.CanvasPressed(button, shift, x, y); }
  void Move(int button, float x, float y, int shift = 0) { logic.CanvasMoved(button, shift, x, y); }
  const GlyphEntry& Selected() const { return table.At(logic.controls.selectedIndex); }

  testing::FakePlatform platform;
  EditorState state;
  GlyphTable table;
  MainWindowLogic logic{state, table, platform, FontSheet()};
};

// A temporary folder for the files a test writes and reads, removed with them at its end:
// by raw name, since a file named in another encoding is beyond QDir's removal.
struct TestFolder {
  TestFolder() = default;
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(dir.path().toLocal8Bit().toStdString()), ignored);
  }

  std::string PathOf(const char* name) const {
    return dir.filePath(QString::fromLatin1(name)).toLocal8Bit().toStdString();
  }

  // A file of the folder written with exactly these bytes; its path.
  std::string WriteText(const char* name, const std::string& content) const {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.data(), static_cast<qint64>(content.size()));
    return PathOf(name);
  }

  // The bytes of a file.
  static std::string ReadText(const std::string& path) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }

  QString filePath(const QString& name) const { return dir.filePath(name); }
  QString path() const { return dir.path(); }

  QTemporaryDir dir;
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
class MainWindowWidgetFixture : public ::testing::Test {
 protected:
  explicit MainWindowWidgetFixture(QImage picture = WhiteSheet()) : logic(state, table, platform, std::move(picture)) {}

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
  EditorState state;
  GlyphTable table;
  MainWindowLogic logic;
  QSettings settings{SettingsFile(), QSettings::IniFormat};
  MainWindow window{logic, settings};
};

}  // namespace tesnik
