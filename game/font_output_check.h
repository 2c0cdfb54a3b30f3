#pragma once

#include <filesystem>
#include <string>

namespace tesnik {

// The two files the font commands write: the game's font.pc, and its picture as PNG.
enum class FontOutput { FontPage, Png };

// What writing a font output over an existing file at its target would destroy.
struct FontOutputCheck {
  enum class Verdict {
    Free,     // nothing there, or a file of the kind written (or no regular file: the writer refuses it)
    Refused,  // the game's program or its backup, or any Windows program: never replaced
    Foreign,  // a file of another kind: replaced only when the user says so
  };
  Verdict verdict = Verdict::Free;
  std::string reason;  // for Refused and Foreign, a line naming the file and what it is
};

// Looks at the file `path` names (through links) by its name, its size and its first bytes:
// a font.pc is 262,144 bytes; a PNG starts with the PNG signature; a Windows program starts
// with "MZ", and the game's is tomb4.exe, its backup tomb4.exe.bak.
FontOutputCheck CheckFontOutput(const std::filesystem::path& path, FontOutput kind);

}  // namespace tesnik
