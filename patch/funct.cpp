// STUB: value encodings. To be replaced.
#include "patch/funct.h"

namespace tesnik {
// Keeps the message boxes it is given; Tell is the only member here that uses them.
Funct::Funct(MessageBoxes& messages) : messages_(messages) {}
std::string Funct::ReverseHexBytes(std::string_view) { return {}; }
std::uint8_t Funct::SignedByte(std::int16_t) { return 0; }
std::string Funct::FixedHex(const std::string&, std::uint8_t) { return {}; }
Bytes Funct::HexToBytes(const std::string&) { return {}; }
bool Funct::FileExists(const std::string&) { return false; }
std::int32_t Funct::SingleBits(double) { return 0; }
std::int32_t Funct::HexToNumber(const std::string&) { return 0; }
std::string Funct::ZeroPad(std::string text, std::uint8_t) { return text; }
Bytes Funct::SingleBytes(double) { return {}; }
// Shows the text in a box under the program's title, with an OK button alone and no icon; the
// button pressed is not read.
void Funct::Tell(const std::string& text) { messages_.Show(text, kProgramTitle, MessageButtons::Ok, MessageIcon::None); }
}  // namespace tesnik
