/*
 * Gives by-field access to the seven texts of ParameterTexts, their preset names, and the form a
 * saved text takes once loaded. Both operator[] overloads and ParameterName switch over every
 * enumerator. Loading normalises the text through StrictParse, followed by DoubleText or a 16-bit
 * conversion.
 */
#include "core/parameter_texts.h"

#include <utility>

#include "core/number_text.h"

namespace tesnik {

std::string& ParameterTexts::operator[](ParameterField field) {
  // The const overload does the lookup; the cast only removes the const that as_const added, since
  // this object is non-const.
  return const_cast<std::string&>(std::as_const(*this)[field]);
}

const std::string& ParameterTexts::operator[](ParameterField field) const {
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
  return {};
}

std::string ParameterTextAsLoaded(ParameterField field, const std::string& text) {
  const bool real = field == ParameterField::Spacing || field == ParameterField::SquashedTextFactor;
  // Integer fields round halves to even, so "240.5" gives "240", "241.5" gives "242", and "40000"
  // throws OverflowError. Real fields are rewritten, "0.0750" coming back as "0.075". A text that
  // is not one number throws TypeMismatchError.
  return real ? DoubleText(StrictParse(text)) : IntText(ToInt16(StrictParse(text)));
}

}  // namespace tesnik
