#pragma once

#include <string>
#include <vector>

class QSettings;

namespace tesnik {

// The presets opened or saved last, newest first, at most kCapacity. Kept across runs in
// QSettings once attached; without settings the list lives for the run only.
class RecentFiles {
 public:
  static constexpr std::size_t kCapacity = 8;

  // Reads the list kept by earlier runs and keeps every change in `settings` from now on.
  void Attach(QSettings& settings);

  void Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& List() const { return paths_; }

 private:
  void Keep();
  QSettings* settings_ = nullptr;
  std::vector<std::string> paths_;
};

}  // namespace tesnik
