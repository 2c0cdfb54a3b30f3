#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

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
  const GlyphEntry& Selected() const { return table.At(logic.C.selectedIndex); }

  testing::FakePlatform platform;
  EditorState state;
  GlyphTable table;
  MainWindowLogic logic{state, table, platform, FontSheet()};
};

// The same, with a temporary folder for the files a test writes and reads.
class MainWindowFolderFixture : public MainWindowFixture {
 protected:
  std::string PathOf(const char* name) const {
    return folder.filePath(QString::fromLatin1(name)).toLocal8Bit().toStdString();
  }

  // A file of the folder written with exactly these bytes; its path.
  std::string WriteText(const char* name, const std::string& content) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content.data(), static_cast<qint64>(content.size()));
    return PathOf(name);
  }

  // The bytes of a file.
  std::string ReadText(const std::string& path) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }

  QTemporaryDir folder;
};

}  // namespace tesnik
