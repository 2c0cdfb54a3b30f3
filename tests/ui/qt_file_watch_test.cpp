// The platform's file watch on a real folder: a file written in place, renamed over (as editors
// save), removed and made again is each told once its writes pause; other files of the folder
// are not told.
#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ui/qt_file_watch.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class QtFileWatchTest : public ::testing::Test {
 protected:
  // Lets the event loop run until the watch has told of a change, or a generous while passed;
  // then as long again as the watch waits, so that a second telling would have come.
  int ToldAfter(const std::function<void()>& change) {
    told = 0;
    change();
    const QDeadlineTimer deadline(10000);
    while (told == 0 && !deadline.hasExpired()) QTest::qWait(20);
    QTest::qWait(3 * QtFileWatch::kQuietMilliseconds);
    return told;
  }

  QTemporaryDir folder;
  fs::path file = fs::path(folder.path().toStdString()) / "ENGLISH.DAT";
  int told = 0;
};

TEST_F(QtFileWatchTest, EachWayAFileChangesIsToldOnce) {
  Write(file, "first");
  QtFileWatch watch(QString::fromStdString(file.string()), [this] { ++told; });
  const fs::path fresh = file.parent_path() / "ENGLISH.DAT.new";
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"written in three steps", [&] {
         Write(file, "");
         Write(file, "se");
         Write(file, "second");
       }},
      {"renamed over", [&] {
         Write(fresh, "third, longer");
         fs::rename(fresh, file);
       }},
      {"written in place after the rename", [&] { Write(file, "fourth"); }},
      {"removed", [&] { fs::remove(file); }},
      {"made again", [&] { Write(file, "fifth"); }},
      {"written in place after it came back", [&] { Write(file, "sixth, longer"); }},
  };
  for (const Case& c : cases) EXPECT_EQ(ToldAfter(c.change), 1) << c.name;
}

TEST_F(QtFileWatchTest, OtherFilesOfTheFolderAreNotTold) {
  Write(file, "first");
  QtFileWatch watch(QString::fromStdString(file.string()), [this] { ++told; });
  told = 0;
  Write(file.parent_path() / "FRENCH.DAT", "other");
  fs::remove(file.parent_path() / "FRENCH.DAT");
  QTest::qWait(4 * QtFileWatch::kQuietMilliseconds);
  EXPECT_EQ(told, 0);
}

}  // namespace
}  // namespace tesnik
