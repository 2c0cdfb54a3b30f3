#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>
#include <functional>

#include "ui/platform.h"

namespace tesnik {

// Follows one file with QFileSystemWatcher. Its folder is followed too: an editor that saves
// by writing a new file and renaming it over the old one ends the watch of the old file, and a
// file removed and made again is seen only in its folder. Changes are told once they have
// paused for kQuietMilliseconds, so a file written in several steps is read once, whole.
class QtFileWatch : public FileWatch {
 public:
  static constexpr int kQuietMilliseconds = 250;

  QtFileWatch(const QString& path, std::function<void()> changed);

 private:
  // What tells one version of the file from another without reading it.
  struct Stamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  Stamp Now() const;
  void FileTouched();
  void FolderTouched();
  void Follow();

  QString path_;
  std::function<void()> changed_;
  QFileSystemWatcher watcher_;
  QTimer quiet_;
  Stamp seen_;
};

}  // namespace tesnik
