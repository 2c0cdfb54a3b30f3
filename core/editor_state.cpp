/*
 * Maps each ParameterField to its EditorState member and to the name a preset spells it with. It
 * also turns a saved text into the text a load would give back. Texts and SetTexts walk the fields
 * by index, so the enum's order 0..6 must match the slots of ParameterTexts.
 */
#include "core/editor_state.h"

#include <utility>

#include "core/number_text.h"

namespace tesnik {

std::string& EditorState::Parameter(ParameterField field) {
  // One switch serves both overloads. The object here is non-const, so writing through the
  // returned reference is allowed.
  return const_cast<std::string&>(std::as_const(*this).Parameter(field));
}

const std::string& EditorState::Parameter(ParameterField field) const {
  switch (field) {
    case ParameterField::Resolution1: return Resolution1;
    case ParameterField::Resolution2: return Resolution2;
    case ParameterField::BaselineAbs: return BaselineAbs;
    case ParameterField::Spacing: return Spacing;
    case ParameterField::SquashedTextFactor: return SquashedTextFactor;
    case ParameterField::AddPixelsRight: return AddPixelsRight;
    case ParameterField::AddPixelsLeft: return AddPixelsLeft;
  }
  return Resolution1;  // unreachable: every enumerator is handled above
}

ParameterTexts EditorState::Texts() const {
  ParameterTexts texts;
  // Index i is read as the field of that number; for example, i = 3 is Spacing.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = Parameter(static_cast<ParameterField>(i));
  return texts;
}

void EditorState::SetTexts(const ParameterTexts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) Parameter(static_cast<ParameterField>(i)) = texts[i];
}

std::string ParameterName(ParameterField field) {
  switch (field) {
    case ParameterField::Resolution1: return "Resolution1";
    case ParameterField::Resolution2: return "Resolution2";
    case ParameterField::BaselineAbs: return "BaselineAbs";
    case ParameterField::Spacing: return "Spacing";
    case ParameterField::SquashedTextFactor: return "SquashedTextFactor";
    case ParameterField::AddPixelsRight: return "AddPixelsRight";
    case ParameterField::AddPixelsLeft: return "AddPixelsLeft";
  }
  // Reached only for a value outside the enumerators; it gives an empty name.
  return {};
}

std::string ParameterTextAsLoaded(ParameterField field, const std::string& text) {
  const bool real = field == ParameterField::Spacing || field == ParameterField::SquashedTextFactor;
  // Spacing and SquashedTextFactor are parsed and printed back as reals. The other fields are
  // parsed and narrowed to 16 bits, so "240.5" comes back as "240". A text the strict parse or the
  // narrowing rejects throws.
  return real ? DoubleText(StrictParse(text)) : IntText(ToInt16(StrictParse(text)));
}

}  // namespace tesnik
