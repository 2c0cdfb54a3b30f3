// Main window: Save preset and Load preset, and what the preset loader changes in the
// windows.
#include <exception>
#include <string>

#include "core/errors.h"
#include "core/file_probe.h"
#include "preset/preset_file.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/main/main_window_logic.h"

namespace tesnik {

namespace {

constexpr const char* kSaveTitle = "Save Tesnik preset";
constexpr const char* kLoadTitle = "Load Tesnik preset";
constexpr const char* kBackgroundNotice = " Can't reload BMP! Using current. ";
constexpr std::int16_t kBackgroundNoticeTicks = 120;
constexpr const char* kLoadError =
    "Error opening file! Make sure that selected preset isn't corrupted.";
constexpr const char* kSaveAccessError =
    "Error saving file! Make sure that you have access rights.";
constexpr const char* kSavePositionError =
    "Error saving file! A character's position is too large to be saved.";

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
  CommitFieldEdits();
  // The file is replaced only once every line is written, so a failure keeps the old one.
  try {
    WritePresetFile(path, PresetLines(State, Table, C.ruler1Top, C.ruler2Top));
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
  State.LastPresetFile = path;
  History.setClean();
  Recent.Add(path);
  return true;
}

void MainWindowLogic::LoadPresetClicked() {
  const auto chosen = Services.ShowOpenDialog({kLoadTitle, State.LastPresetFile, kPresetFilter});
  if (chosen) LoadPresetFrom(*chosen);
}

void MainWindowLogic::LoadPresetFrom(const std::string& path) {
  CommitFieldEdits();
  const EditSnapshot before = Snapshot();
  // Each line takes effect as it is read; a failing line keeps what the lines before it did.
  // Either way the load is one step that an undo takes back whole.
  bool loaded = false;
  try {
    for (const std::string& line : SplitPresetLines(ReadPresetFile(path))) {
      ApplyPresetLine(line, *this);
    }
    State.LastPresetFile = path;
    SetListIndex(0);
    RefreshSelection();  // also when entry 0 was selected already
    loaded = true;
  } catch (const PresetFileRefused& refused) {
    Services.Show(std::string(kLoadError) + "\r\n" + refused.what(), kProgramTitle,
                  MessageButtons::Ok, MessageIcon::None);
  } catch (const std::exception&) {
    Services.Show(kLoadError, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
  RecordSnapshot(before, "load preset '" + FileNameOf(path) + "'");
  if (loaded) {
    History.setClean();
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

void MainWindowLogic::ReloadBackground(const std::string& path) {
  // A picture that is missing or cannot be shown keeps the current one and its path, and the
  // rest of the preset still loads. The path always names the picture on screen.
  const LoadedPicture loaded = FileExists(path) ? Services.LoadPicture(path)
                                                : LoadedPicture{{}, PictureProblem::NotValid};
  if (!loaded.Loaded()) {
    ShowNotice(kBackgroundNotice, kBackgroundNoticeTicks);
    C.previewPicture = C.referencePicture;
    Magnifier().C.magnifiedPicture = C.referencePicture;
    return;
  }
  ShowPicture(loaded);
  State.BackgroundPath = path;
}

void MainWindowLogic::SetParameterText(ParameterField field, const std::string& text) { SetText(field, text); }

void MainWindowLogic::SetRulerTop(int ruler, std::int16_t top) {
  if (ruler == 1) C.ruler1Top = top;
  if (ruler == 2) C.ruler2Top = top;
}

void MainWindowLogic::SetMagnifierAxes(std::int16_t value) { Magnifier().SetAxesCheck(value); }

void MainWindowLogic::SelectMagnifierColour(std::int16_t index) { Magnifier().SelectAxesColour(index); }

}  // namespace tesnik
