#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/edit_access.h"
#include "tests/ui/fake_platform.h"
#include "ui/document/edit_document.h"
#include "ui/main/tool_context.h"

namespace tesnik {

// 'A' in the character list.
inline constexpr int kLetterA = 32;

// A small font sheet of one colour.
inline QImage SmallFontSheet() {
  QImage sheet(16, 16, QImage::Format_RGB32);
  sheet.fill(QColor(200, 100, 50));
  return sheet;
}

// An entry at whole canvas units, as a cut stores it.
inline GlyphEntry EntryOfUnits(int x, int y, std::int16_t width, std::int16_t height, std::int16_t baseline) {
  return GlyphEntry{StoredOfUnits(x), StoredOfUnits(y), width, height, baseline};
}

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

  // In the platform's form, as its dialogs give a path.
  std::string PathOf(const char* name) const {
    return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(name))).toLocal8Bit().toStdString();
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

// What a tool of the main window runs on, without the window: an edit document over its own
// glyph table with a small font sheet, a platform that records its dialogs
// and messages, and a selection, notice and status line of the test's own.
class ToolFixture : public ::testing::Test, public testing::EditAccess, private ToolHost {
 protected:
  static QImage FontSheet() { return SmallFontSheet(); }

  EditDocument& EditedDocument() override { return document; }

  int SelectedIndex() const override { return selected; }
  void ShowNotice(const std::string& text) override { notices.push_back(text); }
  void ReportOutcome(const std::string& text) override { outcomes.push_back(text); }

  testing::FakePlatform platform;
  RunMemory run;
  EditDocument document{FontSheet()};
  const GlyphTable& table = document.Table();
  int selected = 0;
  std::vector<std::string> notices;
  std::vector<std::string> outcomes;
  ToolContext tools{document, platform, run, *this};
};

// The same, with a temporary folder for the files a test writes and reads.
class ToolFolderFixture : public ToolFixture {
 protected:
  std::string PathOf(const char* name) const { return folder.PathOf(name); }
  std::string WriteText(const char* name, const std::string& content) { return folder.WriteText(name, content); }
  std::string ReadText(const std::string& path) { return TestFolder::ReadText(path); }

  TestFolder folder;
};

}  // namespace tesnik
