#pragma once

#include <string>

namespace tesnik {

// Appends the UTF-8 form of a Unicode character (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace tesnik
