#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "patch/funct.h"
#include "tests/ui/fake_platform.h"
#include "ui/magnifier/form2.h"
#include "ui/main/form1.h"

namespace tesnik {

// A started main window over its own editor state and glyph table, with a small font sheet
// and a platform that records its dialogs and messages.
class Form1Fixture : public ::testing::Test {
 protected:
  static QImage FontSheet() {
    QImage sheet(16, 16, QImage::Format_RGB32);
    sheet.fill(QColor(200, 100, 50));
    return sheet;
  }

  Form1Fixture() { form.FormLoad(); }

  void Down(int button, float x, float y, int shift = 0) { form.Picture1MouseDown(button, shift, x, y); }
  void Move(int button, float x, float y, int shift = 0) { form.Picture1MouseMove(button, shift, x, y); }
  const GlyphEntry& Selected() const { return table.At(form.C.List1Index); }

  testing::FakePlatform platform;
  EditorState state;
  GlyphTable table;
  Funct funct{platform};
  Form1 form{state, table, funct, platform, FontSheet()};
};

// The same, with a temporary folder for the files a test writes and reads.
class Form1FolderFixture : public Form1Fixture {
 protected:
  std::string PathOf(const char* name) const {
    return folder.filePath(QString::fromLatin1(name)).toLocal8Bit().toStdString();
  }

  QTemporaryDir folder;
};

}  // namespace tesnik
