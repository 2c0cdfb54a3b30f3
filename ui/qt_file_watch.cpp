#include "ui/qt_file_watch.h"

#include <QFileInfo>
#include <utility>

namespace tesnik {

QtFileWatch::QtFileWatch(const QString& path, std::function<void()> changed)
    : path_(QFileInfo(path).absoluteFilePath()), changed_(std::move(changed)) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(kQuietMilliseconds);
  QObject::connect(&quiet_, &QTimer::timeout, [this] {
    if (changed_) changed_();
  });
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { FileTouched(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { FolderTouched(); });
  watcher_.addPath(QFileInfo(path_).absolutePath());
  Follow();
  seen_ = Now();
}

QtFileWatch::Stamp QtFileWatch::Now() const {
  const QFileInfo info(path_);
  if (!info.exists()) return {};
  return {true, info.size(), info.lastModified()};
}

// The watch follows the file now at the path: a file renamed over it is another file.
void QtFileWatch::Follow() {
  if (watcher_.files().contains(path_)) watcher_.removePath(path_);
  if (QFileInfo::exists(path_)) watcher_.addPath(path_);
}

void QtFileWatch::FileTouched() {
  // Removed or renamed over, the file watched is no longer the one at the path.
  Follow();
  seen_ = Now();
  quiet_.start();
}

// Any other file of the folder may have changed: only a change of this one is told.
void QtFileWatch::FolderTouched() {
  const Stamp now = Now();
  if (now == seen_) return;
  seen_ = now;
  Follow();
  quiet_.start();
}

}  // namespace tesnik
