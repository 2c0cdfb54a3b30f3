#include "game/font_output_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "core/ascii_case.h"
#include "core/native_files.h"
#include "core/safe_file.h"
#include "game/font_page.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1A\n", 8};

// By the name the system opens, case aside: on Windows "TOMB4.EXE." is tomb4.exe.
bool IsGameProgramName(const fs::path& path) {
  const std::string name = AsciiLower(ResolvedFileName(path).string());
  return name == "tomb4.exe" || name == "tomb4.exe.bak";
}

std::string FirstBytes(const fs::path& path, std::size_t count) {
  std::array<char, 8> buffer{};
  std::FILE* file = OpenFile(path, OpenMode::Read);
  if (file == nullptr) return {};
  const std::size_t read = std::fread(buffer.data(), 1, std::min(count, buffer.size()), file);
  std::fclose(file);
  return std::string(buffer.data(), read);
}

}  // namespace

FontOutputCheck CheckFontOutput(const fs::path& path, FontOutput kind) {
  using Verdict = FontOutputCheck::Verdict;
  std::error_code error;
  const std::string name = DisplayPath(path);
  // A new file under the program's or the backup's name would be taken for them later.
  if (!fs::exists(fs::symlink_status(path, error)) && IsGameProgramName(path)) {
    return {Verdict::Refused, name + " is the name of the game's program or its backup: it is never written."};
  }
  if (!fs::is_regular_file(path, error)) return {};
  // Through a link, the file replaced is the one it names (WriteTarget): so is its name.
  const fs::path target = WriteTarget(path);
  if (IsGameProgramName(path) || IsGameProgramName(target)) {
    return {Verdict::Refused, name + " is the game's program or its backup: it is never replaced."};
  }
  // A program is never replaced, whatever its size: this comes before the font.pc's size.
  const std::string head = FirstBytes(path, kPngSignature.size());
  if (head.starts_with("MZ")) {
    return {Verdict::Refused, name + " is a Windows program (it starts with \"MZ\"): it is never replaced."};
  }
  if (kind == FontOutput::FontPage && fs::file_size(path, error) == kFontPageBytes && !error) return {};
  if (kind == FontOutput::Png && head == kPngSignature) return {};
  return {Verdict::Foreign, kind == FontOutput::FontPage
                                ? name + " is not a font.pc (a font.pc is 262,144 bytes)."
                                : name + " is not a PNG picture (it does not start with the PNG signature)."};
}

}  // namespace tesnik
