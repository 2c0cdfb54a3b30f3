// Main window: the game's program that Patch and Import table work on. A tomb4.exe in the
// folder the editor started in is the one (a game folder per level project is the usual
// setting); the choice kept from earlier runs serves a start from a folder without one; a
// choice made in this run (File > Game executable..., or Patch without a game) wins.
#include <QSettings>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/native_files.h"
#include "patch/executable_check.h"
#include "patch/game_folder.h"
#include "ui/main/import_table.h"
#include "ui/main/main_window_logic.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

constexpr const char* kGameExecutableKey = "gameExecutable";
constexpr const char* kDialogTitle = "Game executable";

std::string ChosenText(const std::string& path) { return "Game: " + path; }

// Whether the chosen file is there at all: one that cannot be read is the patch's to report.
bool StillThere(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string GoneText(const std::string& path) {
  return "The game executable " + path + " is no longer there; File > Game executable... chooses it again.";
}

std::string NoGameText(const std::string& folder) {
  return "No game yet: " + folder + " holds no tomb4.exe; File > Game executable... chooses one.";
}

}  // namespace

void MainWindowLogic::AttachSettings(QSettings& settings) {
  recent_.Attach(settings);
  settings_ = &settings;
  remembered_ = FromQString(settings.value(kGameExecutableKey).toString());
  ResolveGameExecutable();
}

void MainWindowLogic::ResolveGameExecutable() {
  if (chosenThisRun_) return;
  if (!run_.GameDirectory.empty()) {
    if (const auto beside = GameExecutableIn(PathFromLocal(run_.GameDirectory))) {
      run_.GameExecutable = LocalFromPath(*beside);
      ReportOutcome(ChosenText(DisplayPath(*beside)));
      return;
    }
  }
  // Kept even when it has gone (a drive not mounted yet): Patch asks before anything else.
  run_.GameExecutable = remembered_;
  if (!remembered_.empty()) {
    ReportOutcome(StillThere(PathFromLocal(remembered_)) ? ChosenText(remembered_) : GoneText(remembered_));
  } else if (!run_.GameDirectory.empty()) {
    ReportOutcome(NoGameText(run_.GameDirectory));
  }
}

void MainWindowLogic::GameExecutableClicked() { ChooseGameExecutable(); }

bool MainWindowLogic::ChooseGameExecutable() {
  const auto chosen = platform_.ShowOpenDialog({kDialogTitle, GameExecutablePath().string(), kExecutableFilter});
  if (!chosen) return false;
  run_.GameExecutable = FullPath(*chosen);
  remembered_ = run_.GameExecutable;
  chosenThisRun_ = true;
  if (settings_ != nullptr) settings_->setValue(kGameExecutableKey, ToQString(run_.GameExecutable));
  ReportOutcome(ChosenText(run_.GameExecutable));
  return true;
}

bool MainWindowLogic::GameExecutableAtHand() {
  if (StillThere(GameExecutablePath())) return true;
  // A chosen program that has gone is never exchanged for another file behind the user's back.
  if (!run_.GameExecutable.empty()) {
    ReportOutcome(GoneText(run_.GameExecutable));
    return platform_.Show("The game executable chosen before is no longer there:\r\n" + run_.GameExecutable +
                              "\r\nChoose it again?",
                          kProgramTitle, MessageButtons::OkCancel, MessageIcon::Warning) == MessageAnswer::Ok &&
           ChooseGameExecutable();
  }
  // No game at all: said as ever, then the chooser of File > Game executable... opens.
  platform_.Show(kExecutableNotFound, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  return ChooseGameExecutable();
}

std::filesystem::path MainWindowLogic::GameExecutablePath() const {
  return ExecutablePath(run_.GameExecutable, run_.GameDirectory);
}

void MainWindowLogic::PatchClicked() {
  if (!GameExecutableAtHand()) return;
  if (!patchCommand_.Run(document_.Table(), document_.Texts(), GameExecutablePath())) return;
  // A good patch says so, the way stores do: silence would look like a failure.
  ShowNotice(" EXE patched! ");
  const std::filesystem::path& executable = patchCommand_.PatchedFile();
  const std::string backup = DisplayPath(BackupPath(executable).filename());
  ReportOutcome("Patched " + DisplayPath(executable) +
                (patchCommand_.BackupMade() ? "; its original is in " + backup
                                            : "; " + backup + " from before is kept as it was"));
}

}  // namespace tesnik
