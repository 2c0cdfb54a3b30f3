// Main window: Save preset and Load preset, and what the preset loader changes in the
// windows.
#include <exception>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/file_probe.h"
#include "core/number_text.h"
#include "preset/preset_file.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/preset_load.h"

namespace tesnik {

namespace {

constexpr const char* kSaveTitle = "Save Tesnik preset";
constexpr const char* kLoadTitle = "Load Tesnik preset";
constexpr const char* kLoadError =
    "Error opening file! Make sure that selected preset isn't corrupted.";
constexpr const char* kSaveAccessError =
    "Error saving file! Make sure that you have access rights.";
constexpr const char* kSavePositionError =
    "Error saving file! A character's position is too large to be saved.";

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

void MainWindowLogic::SavePresetClicked() { SavePresetAs(); }

void MainWindowLogic::SavePresetInPlaceClicked() { SavePresetInPlace(); }

bool MainWindowLogic::SavePresetInPlace() {
  if (State.LastPresetFile.empty()) return SavePresetAs();
  return SavePresetTo(State.LastPresetFile);
}

bool MainWindowLogic::SavePresetAs() {
  const auto chosen = Services.ShowSaveDialog({kSaveTitle, State.LastPresetFile, kPresetFilter});
  if (!chosen) return false;
  return SavePresetTo(*chosen);
}

bool MainWindowLogic::SavePresetTo(const std::string& path) {
  Document.CommitTypedTexts();
  // The file is replaced only once every line is written, so a failure keeps the old one.
  try {
    WritePresetFile(path, PresetLines(State, Table, controls.ruler1Top, controls.ruler2Top));
  } catch (const ConversionError&) {
    Services.Show(std::string(kSavePositionError) + "\r\n" + path, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  } catch (const PresetFileRefused& refused) {
    Services.Show(std::string(kSaveAccessError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  } catch (const std::exception&) {
    Services.Show(std::string(kSaveAccessError) + "\r\n" + path, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  Document.MarkSaved(path);
  Recent.Add(path);
  return true;
}

void MainWindowLogic::LoadPresetClicked() {
  const auto chosen = Services.ShowOpenDialog({kLoadTitle, State.LastPresetFile, kPresetFilter});
  if (chosen) LoadPresetFrom(*chosen);
}

void MainWindowLogic::LoadPresetFrom(const std::string& path) {
  // Each line takes effect as it is read; a failing line keeps what the lines before it did.
  // Either way the load is one step that an undo takes back whole.
  Document.CommitTypedTexts();
  PresetLoad load(Services, Document.Snapshot(), State);
  bool loaded = false;
  try {
    load.Read(path);
    loaded = true;
  } catch (const PresetFileRefused& refused) {
    Services.Show(std::string(kLoadError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::None);
  } catch (const std::exception&) {
    Services.Show(kLoadError, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
  EditSnapshot after = load.Result();
  if (loaded) after.lastPresetFile = path;
  Document.ChangeWhole(after, "load preset '" + FileNameOf(path) + "'");
  if (!load.notice.empty()) ShowNotice(load.notice, load.noticeTicks);
  if (loaded) {
    SetListIndex(0);  // the step showed the selection again already
    Document.History().setClean();
    Recent.Add(path);
  }
}

void MainWindowLogic::OpenRecentClicked(const std::string& path) {
  if (!FileExists(path)) {
    Recent.Remove(path);
    Services.Show("The preset " + path + " cannot be found. It is removed from the recent list.",
                  kProgramTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  LoadPresetFrom(path);
}

void MainWindowLogic::SaveSettings(EditSnapshot& into) const {
  into.ruler1Top = controls.ruler1Top;
  into.ruler2Top = controls.ruler2Top;
}

void MainWindowLogic::RestoreSettings(const EditSnapshot& from) {
  controls.ruler1Top = from.ruler1Top;
  controls.ruler2Top = from.ruler2Top;
  MagnifierLogic& magnifier = Magnifier();
  magnifier.SetAxesCheck(ToInt16(from.magnifierCodz.value_or(0)));
  magnifier.SelectAxesColour(from.magnifierCodzColour);
}

}  // namespace tesnik
