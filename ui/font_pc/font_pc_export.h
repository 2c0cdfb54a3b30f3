#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/font_page_export.h"
#include "picture/picture.h"

class QSettings;

namespace tesnik {

class Platform;

// What the export offers for one reference picture, and what its dialog shows.
struct FontPcOffer {
  Picture picture;            // the reference picture as it is
  std::uint32_t ground = 0;   // the sheet's ground colour (SheetGroundColour)

  // A picture with an alpha channel keeps it; only one without gets the transparency choice.
  bool OffersTransparency() const { return !picture.hasAlpha; }
  bool NeedsScaling() const;
};

// The export's own question: the transparency and scaling of the page, answered by its dialog
// (FontPcExportDialog) or by a test; nothing when cancelled.
class FontPcChoiceAsker {
 public:
  virtual ~FontPcChoiceAsker() = default;
  virtual std::optional<FontPageChoices> Ask(const FontPcOffer& offer) = 0;
};

// File > Export font.pc...: writes the reference picture as the game's font picture, after the
// choices and a save dialog that opens in the folder last used for it, else the game folder.
// The file is written as game/font_page writes it (temporary file renamed over, font.pc.bak
// kept once, read back); a failure is reported in a message box and leaves the old file as it
// was. The game's program is never replaced, and a file that is not a font.pc only after a
// question (CheckFontOutput). The notice goes through a callback, so that this unit needs no window.
class FontPcExport {
 public:
  // The QSettings key of the folder last exported to.
  static constexpr const char* kFolderKey = "fontPc/lastFolder";

  FontPcExport(Platform& platform, FontPcChoiceAsker& asker, QSettings& settings,
               std::function<void(const std::string&)> showNotice);

  // Where the dialog opens while no folder was exported to yet (or that folder is gone): the
  // game's folder; without it, the folder the editor was started in.
  void SetGameFolder(std::string folder) { gameFolder_ = std::move(folder); }

  // Returns whether font.pc was written.
  bool Run(const QImage& reference);
  // Where the last Run wrote the font picture.
  const std::string& WrittenPath() const { return written_; }

 private:
  std::string InitialFileName();

  Platform& platform_;
  FontPcChoiceAsker& asker_;
  QSettings& settings_;
  std::function<void(const std::string&)> showNotice_;
  std::string written_;
  std::string gameFolder_;
};

}  // namespace tesnik
