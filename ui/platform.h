#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/message_boxes.h"
#include "ui/picture_file.h"

namespace tesnik {

// A common file dialog as the logic sets it up: title, initial file name and a filter of
// description and pattern pairs separated by "|".
struct FileDialogRequest {
  std::string title;
  std::string fileName;
  std::string filter;
};

// A file being followed: its changes are told until this is destroyed.
class FileWatch {
 public:
  virtual ~FileWatch() = default;
};

// The platform services the windows' logic uses. The Qt implementation is QtPlatform;
// tests pass a recording fake.
class Platform : public MessageBoxes {
 public:
  // The chosen file's full path, or nothing when the dialog was cancelled or failed.
  virtual std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request) = 0;
  // The picture of a BMP, JPEG or GIF file, or why it cannot be shown.
  virtual LoadedPicture LoadPicture(const std::string& path) = 0;
  // Follows the file at `path`: `changed` is called from the event loop after the file is
  // written, replaced, removed or made again, once such changes pause (a file written in
  // several steps is told once).
  virtual std::unique_ptr<FileWatch> WatchFile(const std::string& path, std::function<void()> changed) = 0;
  // The process's current directory.
  virtual std::string CurrentDirectory() = 0;
  // Screen metrics.
  virtual double TwipsPerPixelX() = 0;
  virtual double TwipsPerPixelY() = 0;
};

}  // namespace tesnik
