// Main window: Save preset and Load preset, and what the preset loader changes in the
// windows.
#include <exception>
#include <string>

#include "core/errors.h"
#include "preset/preset_file.h"
#include "ui/magnifier/form2.h"
#include "ui/main/form1.h"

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

void Form1::Command5Click() {
  const auto chosen = Services.ShowSaveDialog({kSaveTitle, State.LastPresetFile, kPresetFilter});
  if (!chosen) return;
  // The file is replaced only once every line is written, so a failure keeps the old one.
  try {
    WritePresetFile(*chosen, PresetLines(State, Table, C.Picture5Top, C.Picture6Top));
  } catch (const ConversionError&) {
    Services.Show(std::string(kSavePositionError) + "\r\n" + *chosen, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return;
  } catch (const std::exception&) {
    Services.Show(std::string(kSaveAccessError) + "\r\n" + *chosen, kProgramTitle,
                  MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  State.LastPresetFile = *chosen;
}

void Form1::Command6Click() {
  const auto chosen = Services.ShowOpenDialog({kLoadTitle, State.LastPresetFile, kPresetFilter});
  if (!chosen) return;
  // Each line takes effect as it is read; a failing line keeps what the lines before it did.
  try {
    for (const std::string& line : SplitPresetLines(ReadPresetFile(*chosen))) {
      ApplyPresetLine(line, LineParser, *this);
    }
    State.LastPresetFile = *chosen;
    SetListIndex(0);
    RefreshSelection();  // also when entry 0 was selected already
  } catch (const std::exception&) {
    Services.Show(kLoadError, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
}

void Form1::ReloadBackground(const std::string& path) {
  if (Funct::FileExists(path)) {
    const auto picture = Services.LoadPicture(path);
    if (!picture) throw ConversionError("Picture is not valid: " + path);
    C.Image1Picture = *picture;
  } else {
    ShowNotice(kBackgroundNotice, kBackgroundNoticeTicks);
  }
  C.Image3Picture = C.Image1Picture;
  Magnifier().C.Image1Picture = C.Image1Picture;
}

void Form1::SetParameterText(ParameterField field, const std::string& text) { SetText(field, text); }

void Form1::SetRulerTop(int ruler, std::int16_t top) {
  if (ruler == 1) C.Picture5Top = top;
  if (ruler == 2) C.Picture6Top = top;
}

void Form1::SetMagnifierAxes(std::int16_t value) { Magnifier().SetCheck1(value); }

void Form1::SelectMagnifierColour(std::int16_t index) { Magnifier().SelectOption1(index); }

}  // namespace tesnik
