#pragma once

#include "ui/platform.h"

class QWidget;

namespace tesnik {

// The platform services on Qt: message boxes, Qt's own file dialogs, the picture loader.
class QtPlatform : public Platform {
 public:
  // Dialogs and message boxes open over the active window.
  MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                     MessageIcon icon) override;
  std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) override;
  std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request) override;
  LoadedPicture LoadPicture(const std::string& path) override;
  std::unique_ptr<FileWatch> WatchFile(const std::string& path, std::function<void()> changed) override;
  std::string CurrentDirectory() override;
  // The windows are laid out at 15 twips per pixel whatever the screen.
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }
};

// "Bitmaps (*.bmp)|*.bmp|GIF (*.gif)|*.gif" as Qt's name filters: "Bitmaps (*.bmp)", ...
QStringList QtNameFilters(const std::string& filter);

}  // namespace tesnik
