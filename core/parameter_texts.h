#pragma once

#include <cstddef>
#include <string>

namespace tesnik {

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

// The seven parameter texts as typed, named as a preset names them; the defaults are the
// editor's start. Indexed by field, or by the field's number in the order of ParameterField.
struct ParameterTexts {
  std::string Resolution1 = "240";
  std::string Resolution2 = "512";
  std::string BaselineAbs = "0";
  std::string Spacing = "0.075";
  std::string SquashedTextFactor = "0.75";
  std::string AddPixelsRight = "0";
  std::string AddPixelsLeft = "0";

  std::string& operator[](ParameterField field);
  const std::string& operator[](ParameterField field) const;
  std::string& operator[](std::size_t field) { return (*this)[static_cast<ParameterField>(field)]; }
  const std::string& operator[](std::size_t field) const { return (*this)[static_cast<ParameterField>(field)]; }
  static constexpr std::size_t size() { return kParameterFieldCount; }
  friend bool operator==(const ParameterTexts&, const ParameterTexts&) = default;
};

// The field's name as a preset spells it, e.g. "Resolution1".
std::string ParameterName(ParameterField field);

// The text a preset gives back for a field saved as `text`: the resolutions, BaselineAbs and
// the added pixels hold whole 16-bit numbers (so "240.5" loads as "240" and "&O777" as
// "511"); Spacing and SquashedTextFactor hold reals. Throws ConversionError where a preset
// holding that text would fail to load.
std::string ParameterTextAsLoaded(ParameterField field, const std::string& text);

}  // namespace tesnik
