/*
 * Runs the font.pc export as one sequence: convert the reference picture, ask for the page
 * choices, ask for a target file, check what the target is, then write it. Each cancel, refusal or
 * failure returns false before anything is written. The save dialog opens in the folder stored in
 * QSettings, else the game folder, else the current directory.
 */
#include "ui/font_pc/font_pc_export.h"

#include <QSettings>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/message_texts.h"
#include "core/native_files.h"
#include "game/font_output_check.h"
#include "game/font_page.h"
#include "ui/picture_image.h"
#include "ui/platform.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

constexpr const char* kDialogTitle = "Save font.pc";
constexpr const char* kFilter = "Font picture (*.pc)|*.pc";
constexpr const char* kFileName = "font.pc";
constexpr const char* kSaved = " font.pc saved! ";

}  // namespace

bool FontPcOffer::NeedsScaling() const {
  // A page that differs from kFontPageSide in either side needs scaling.
  return picture.width != kFontPageSide || picture.height != kFontPageSide;
}

FontPcExport::FontPcExport(Platform& platform, FontPcChoiceAsker& asker, QSettings& settings,
                           std::function<void(const std::string&)> showNotice)
    : platform_(platform), asker_(asker), settings_(settings), showNotice_(std::move(showNotice)) {}

std::string FontPcExport::InitialFileName() {
  std::string folder = FromQString(settings_.value(kFolderKey).toString());
  std::error_code error;
  // The error_code overload makes an unreadable folder count as no folder instead of throwing.
  if (folder.empty() || !std::filesystem::is_directory(PathFromLocal(folder), error)) {
    folder = gameFolder_;
  }
  if (folder.empty() || !std::filesystem::is_directory(PathFromLocal(folder), error)) {
    folder = platform_.CurrentDirectory();
  }
  // Joined as paths, so the separator is the platform's.
  return LocalFromPath(PathFromLocal(folder) / kFileName);
}

bool FontPcExport::Run(const QImage& reference) {
  FontPcOffer offer{PictureFromImage(reference)};
  // A picture without pixels has nothing to export.
  if (offer.picture.pixels.empty()) {
    platform_.Show("There is no reference picture to export.", kDialogTitle, MessageButtons::Ok,
                   MessageIcon::Warning);
    return false;
  }
  // Found once: the dialog's preview and the page writer both take it from the offer.
  offer.ground = SheetGroundColour(offer.picture);
  const std::optional<FontPageChoices> choices = asker_.Ask(offer);
  if (!choices) return false;
  const std::optional<std::string> chosen = platform_.ShowSaveDialog({kDialogTitle, InitialFileName(), kFilter});
  if (!chosen) return false;
  const std::filesystem::path target = PathFromLocal(*chosen);
  // The folder is remembered as soon as a file is chosen, even when the check or the write fails
  // afterwards.
  settings_.setValue(kFolderKey, ToQString(LocalFromPath(target.parent_path())));
  // The game's program is never replaced; another kind of file only when the user says so.
  const FontOutputCheck check = CheckFontOutput(target, FontOutput::FontPage);
  if (check.verdict == FontOutputCheck::Verdict::Refused) {
    platform_.Show(std::string(kSaveAccessError) + "\r\n" + check.reason, kDialogTitle, MessageButtons::Ok,
                   MessageIcon::Critical);
    return false;
  }
  // A foreign file is replaced only on Ok; Cancel is the default answer.
  if (check.verdict == FontOutputCheck::Verdict::Foreign &&
      platform_.Show(check.reason + "\r\nReplace it with the font picture?", kDialogTitle,
                     MessageButtons::OkCancelDefaultCancel, MessageIcon::Warning) != MessageAnswer::Ok) {
    return false;
  }

  try {
    // Built from the same picture, choices and ground the dialog previewed, so the file matches
    // the preview.
    WriteFontPageFile(target, FontPageFromPicture(offer.picture, *choices, offer.ground));
  } catch (const std::exception& error) {
    platform_.Show(std::string(kSaveAccessError) + "\r\n" + *chosen + "\r\n" + error.what(), kDialogTitle,
                   MessageButtons::Ok, MessageIcon::Critical);
    return false;
  }
  // Set only on success, so WrittenPath keeps the earlier path after a failure.
  written_ = *chosen;
  showNotice_(kSaved);
  return true;
}

}  // namespace tesnik
