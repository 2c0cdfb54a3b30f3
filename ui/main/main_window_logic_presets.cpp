// Main window: Save preset and Load preset, and what the preset loader changes in the
// windows.
#include <exception>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/file_probe.h"
#include "core/message_texts.h"
#include "core/number_text.h"
#include "preset/preset_file.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/preset_load.h"

namespace tesnik {

namespace {

constexpr const char* kSaveTitle = "Save Tesnik preset";
constexpr const char* kLoadTitle = "Load Tesnik preset";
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
    WritePresetFile(path, PresetLines(Document.Contents()));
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
  PresetLoad load(Services, Document.Snapshot());
  bool loaded = false;
  try {
    load.Read(path);
    loaded = true;
  } catch (const PresetFileRefused& refused) {
    Services.Show(std::string(kPresetLoadError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::None);
  } catch (const std::exception&) {
    Services.Show(kPresetLoadError, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
  EditSnapshot after = load.Result();
  if (loaded) after.lastPresetFile = path;
  Document.ChangeWhole(after, "load preset '" + FileNameOf(path) + "'");
  if (!load.notice.empty()) ShowNotice(load.notice, load.noticeTicks);
  if (loaded) {
    SetListIndex(0);
    RefreshSelection();  // also when entry 0 was selected already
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

void MainWindowLogic::SaveSettings(PresetContents& into) const {
  into.ruler1Top = controls.ruler1Top;
  into.ruler2Top = controls.ruler2Top;
}

void MainWindowLogic::RestoreSettings(const PresetContents& from) {
  controls.ruler1Top = from.ruler1Top;
  controls.ruler2Top = from.ruler2Top;
  ShowMagnifierSettings(from.magnifier);
}

void MainWindowLogic::ShowMagnifierSettings(const MagnifierSettings& settings) {
  // A step that changes them refers to the magnifier, which creates it hidden when closed.
  Magnifier().ShowSettings(settings);
}

}  // namespace tesnik
