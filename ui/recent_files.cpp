/*
 * Keeps the recent list in memory and, once settings are attached, writes every change under one
 * key and syncs it at once.
 */
#include "ui/recent_files.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

#include "ui/qt_glue.h"

namespace tesnik {

namespace {
const QString kKey = QStringLiteral("recentPresets");
}

void RecentFiles::Attach(QSettings& settings) {
  settings_ = &settings;
  paths_.clear();
  for (const QString& path : settings.value(kKey).toStringList()) {
    // Empty entries are skipped, and no more than kCapacity are read, in stored order.
    if (paths_.size() < kCapacity && !path.isEmpty()) paths_.push_back(FromQString(path));
  }
}

void RecentFiles::Add(const std::string& path) {
  // A path already listed is moved to the front, never listed twice.
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kCapacity) paths_.resize(kCapacity);
  Keep();
}

void RecentFiles::Remove(const std::string& path) {
  std::erase(paths_, path);
  Keep();
}

void RecentFiles::Keep() {
  if (settings_ == nullptr) return;
  QStringList list;
  for (const std::string& path : paths_) list.append(ToQString(path));
  settings_->setValue(kKey, list);
  settings_->sync();
}

}  // namespace tesnik
