/*
 * Checks, on a system with named pipes and file modes, that OK in the font sheet dialog refuses
 * two save paths: a named pipe and a read-only file. Each refusal shows one message naming the
 * path and keeps the dialog open. Afterwards the pipe is still a pipe, the file still says "old",
 * and no third entry is left in the folder.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/ui/fake_platform.h"
#include "ui/sheet/font_sheet_dialog.h"

namespace tesnik {
namespace {

QPushButton* Ok(FontSheetDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The sheet is written as every other output: a pipe or a read-only file is refused and stays
// what it was.
TEST(FontSheetDialog, APipeOrAReadOnlyFileIsNotReplaced) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string pipe = folder.filePath("pipe.png").toStdString();
  const std::string kept = folder.filePath("kept.png").toStdString();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  {
    QFile file(QString::fromStdString(kept));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  dialog.show();
  // Each path is picked in the save dialog by queueing it before OK is clicked, so both clicks go
  // through the same save.
  for (const std::string& path : {pipe, kept}) {
    platform.Messages.clear();
    platform.SaveChoices.push_back(path);
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << path;
    ASSERT_EQ(platform.Messages.size(), 1u) << path;
    EXPECT_NE(platform.Messages[0].text.find("could not be saved to " + path + ": "), std::string::npos);
  }
  // lstat looks at the pipe entry itself rather than opening it, so the test never blocks on the
  // pipe.
  struct stat status {};
  ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  QFile file(QString::fromStdString(kept));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System).size(), 2);
  EXPECT_TRUE(dialog.SavedPath().empty());
}

}  // namespace
}  // namespace tesnik
