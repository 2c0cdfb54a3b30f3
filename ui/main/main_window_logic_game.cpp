// Main window: the game's program that Patch and Import table work on (File > Game
// executable...), kept across runs, and the Patch command on it.
#include <QSettings>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/native_files.h"
#include "patch/executable_check.h"
#include "ui/main/import_table.h"
#include "ui/main/main_window_logic.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

constexpr const char* kGameExecutableKey = "gameExecutable";
constexpr const char* kDialogTitle = "Game executable";

std::string ChosenText(const std::string& path) { return "Game executable: " + path; }

// Whether the chosen file is there at all: one that cannot be read is the patch's to report.
bool StillThere(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(PathFromLocal(path), error);
}

std::string GoneText(const std::string& path) {
  return "The game executable " + path + " is no longer there; File > Game executable... chooses it again.";
}

}  // namespace

void MainWindowLogic::AttachSettings(QSettings& settings) {
  recent_.Attach(settings);
  settings_ = &settings;
  state_.GameExecutable = FromQString(settings.value(kGameExecutableKey).toString());
  if (state_.GameExecutable.empty()) return;
  // Kept even when it has gone (a drive not mounted yet): Patch asks before anything else.
  ReportOutcome(StillThere(state_.GameExecutable) ? ChosenText(state_.GameExecutable) : GoneText(state_.GameExecutable));
}

void MainWindowLogic::GameExecutableClicked() { ChooseGameExecutable(); }

bool MainWindowLogic::ChooseGameExecutable() {
  const auto chosen = platform_.ShowOpenDialog({kDialogTitle, ExecutablePath(state_).string(), kExecutableFilter});
  if (!chosen) return false;
  state_.GameExecutable = FullPath(*chosen);
  if (settings_ != nullptr) settings_->setValue(kGameExecutableKey, ToQString(state_.GameExecutable));
  ReportOutcome(ChosenText(state_.GameExecutable));
  return true;
}

void MainWindowLogic::PatchClicked() {
  // A chosen program that has gone is never exchanged for another file behind the user's back.
  if (!state_.GameExecutable.empty() && !StillThere(state_.GameExecutable)) {
    ReportOutcome(GoneText(state_.GameExecutable));
    if (platform_.Show("The game executable chosen before is no longer there:\r\n" + state_.GameExecutable +
                           "\r\nChoose it again?",
                       kProgramTitle, MessageButtons::OkCancel, MessageIcon::Warning) != MessageAnswer::Ok ||
        !ChooseGameExecutable()) {
      return;
    }
  }
  if (!patchCommand_.Run(table_, state_)) return;
  // A good patch says so, the way stores do: silence would look like a failure.
  ShowNotice(" EXE patched! ");
  const std::filesystem::path& executable = patchCommand_.PatchedFile();
  const std::string backup = DisplayPath(BackupPath(executable).filename());
  ReportOutcome("Patched " + DisplayPath(executable) +
                (patchCommand_.BackupMade() ? "; its original is in " + backup
                                            : "; " + backup + " from before is kept as it was"));
}

}  // namespace tesnik
