#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tesnik {

enum class CutStates : std::int16_t { Idle = 0, Dragging = -1 };

// The seven parameter texts of the patch, each shown and edited in one main-window field.
enum class ParameterField {
  Resolution1,         // the height
  Resolution2,         // the width
  BaselineAbs,
  Spacing,
  SquashedTextFactor,
  AddPixelsRight,
  AddPixelsLeft,
};
inline constexpr std::size_t kParameterFieldCount = 7;

// The seven parameter texts, in the order of ParameterField.
using ParameterTexts = std::array<std::string, kParameterFieldCount>;

// The magnifier's settings that a preset keeps: the AXES value (MagnifierCodz: no value until
// the AXES check is clicked or a preset sets it; a preset may give a fraction) and the index
// of the crosshair colour (MagnifierCodzColour).
struct MagnifierSettings {
  std::optional<double> axes;
  std::uint8_t colour = 0;
  friend bool operator==(const MagnifierSettings&, const MagnifierSettings&) = default;
};

// The field's name as a preset spells it, e.g. "Resolution1".
std::string ParameterName(ParameterField field);

// The text a preset gives back for a field saved as `text`: the resolutions, BaselineAbs and
// the added pixels hold whole 16-bit numbers (so "240.5" loads as "240" and "&O777" as
// "511"); Spacing and SquashedTextFactor hold reals. Throws ConversionError where a preset
// holding that text would fail to load.
std::string ParameterTextAsLoaded(ParameterField field, const std::string& text);

// The process-wide editor state shared by every window. Plain data, no notifications: the
// parameter texts and the paths of the edit are written by the edit document alone, which
// announces their changes.
struct EditorState {
  std::string GameDirectory;
  // The game's program the user chose (File > Game executable...); with none, the tomb4.exe of
  // GameDirectory is patched.
  std::string GameExecutable;
  std::string BackgroundPath;
  std::string LastBitmapFile;
  std::string LastPresetFile;

  CutStates CutState = CutStates::Idle;
  double CursorX = 0.0;
  double CursorY = 0.0;
  double AnchorX = 0.0;
  double AnchorY = 0.0;

  std::int16_t NoticeTicks = 0;

  bool MagnifierPlaced = false;  // the magnifier was placed beside the main window once
  // No value until the AXES check is clicked or a preset sets it.
  std::optional<double> MagnifierCodz;
  std::uint8_t MagnifierCodzColour = 0;

  std::string Resolution1 = "240";
  std::string Resolution2 = "512";
  std::string BaselineAbs = "0";
  std::string Spacing = "0.075";
  std::string SquashedTextFactor = "0.75";
  std::string AddPixelsRight = "0";
  std::string AddPixelsLeft = "0";

  std::string& Parameter(ParameterField field);
  const std::string& Parameter(ParameterField field) const;
  ParameterTexts Texts() const;
  void SetTexts(const ParameterTexts& texts);
  MagnifierSettings Magnifier() const { return {MagnifierCodz, MagnifierCodzColour}; }
};

}  // namespace tesnik
