// Main window: Save preset and Load preset, and what the preset loader changes in the
// windows.
#include <exception>
#include <filesystem>
#include <string>

#include "core/errors.h"
#include "core/file_probe.h"
#include "core/message_texts.h"
#include "core/native_files.h"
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

// The name Save preset as... offers: the preset being edited, else one after the picture (the
// sheet) beside it, else none.
std::string OfferedPresetName(const EditDocument& document) {
  if (!document.PresetFile().empty() || document.BackgroundPath().empty()) return document.PresetFile();
  return LocalFromPath(PathFromLocal(document.BackgroundPath()).replace_extension(".tps"));
}

}  // namespace

void MainWindowLogic::SavePresetClicked() { SavePresetAs(); }

void MainWindowLogic::SavePresetInPlaceClicked() { SavePresetInPlace(); }

bool MainWindowLogic::SavePresetInPlace() {
  if (document_.PresetFile().empty()) return SavePresetAs();
  return SavePresetTo(document_.PresetFile());
}

bool MainWindowLogic::SavePresetAs() {
  const auto chosen = platform_.ShowSaveDialog({kSaveTitle, OfferedPresetName(document_), kPresetFilter});
  if (!chosen) return false;
  return SavePresetTo(*chosen);
}

bool MainWindowLogic::SavePresetTo(const std::string& path) {
  document_.CommitTypedTexts();
  // The file is replaced only once every line is written, so a failure keeps the old one.
  try {
    WritePresetFile(path, PresetLines(document_.Contents()));
  } catch (const ConversionError&) {
    platform_.Show(std::string(kSavePositionError) + "\r\n" + path, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  } catch (const PresetFileRefused& refused) {
    platform_.Show(std::string(kSaveAccessError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  } catch (const std::exception&) {
    platform_.Show(std::string(kSaveAccessError) + "\r\n" + path, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return false;
  }
  document_.MarkSaved(path);
  recent_.Add(path);
  ReportOutcome("Saved " + FullPath(path));
  return true;
}

void MainWindowLogic::LoadPresetClicked() {
  const auto chosen = platform_.ShowOpenDialog({kLoadTitle, document_.PresetFile(), kPresetFilter});
  if (chosen) LoadPresetFrom(*chosen);
}

void MainWindowLogic::LoadPresetFrom(const std::string& path) {
  // Each line takes effect as it is read; a failing line keeps what the lines before it did.
  // Either way the load is one step that an undo takes back whole.
  document_.CommitTypedTexts();
  PresetLoad load(platform_, document_.Snapshot());
  bool loaded = false;
  try {
    load.Read(path);
    loaded = true;
  } catch (const PresetFileRefused& refused) {
    platform_.Show(std::string(kPresetLoadError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::None);
  } catch (const std::exception&) {
    platform_.Show(kPresetLoadError, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
  EditSnapshot after = load.Result();
  if (loaded) after.lastPresetFile = path;
  // A load that failed shows nothing again: the canvas keeps what it showed.
  {
    failedLoadShown_ = !loaded;
    const struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{failedLoadShown_};
    document_.ChangeWhole(after, "load preset '" + FileNameOf(path) + "'");
  }
  if (!load.notice.empty()) ShowNotice(load.notice, load.noticeTicks);
  if (loaded) {
    SetListIndex(0);  // the step showed the selection again already
    document_.MarkLoaded(load.presetBackground);
    recent_.Add(path);
    ReportOutcome("Opened " + FullPath(path));
  }
}

void MainWindowLogic::OpenRecentClicked(const std::string& path) {
  if (!FileExists(path)) {
    recent_.Remove(path);
    platform_.Show("The preset " + path + " cannot be found. It is removed from the recent list.",
                  kProgramTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  LoadPresetFrom(path);
}

void MainWindowLogic::RulersChanged() {
  controls_.ruler1Top = document_.Contents().ruler1Top;
  controls_.ruler2Top = document_.Contents().ruler2Top;
}

void MainWindowLogic::MagnifierSettingsChanged() {
  // A step that changes them refers to the magnifier, which creates it hidden when closed.
  Magnifier().ShowSettings(document_.Magnifier());
}

}  // namespace tesnik
