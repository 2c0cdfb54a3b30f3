// Feeds arbitrary bytes to the language file reader, checks what it keeps against the file's
// own counts, writes the strings it read into a file of their own and reads that back to the
// same strings, and checks them all against a table as the strings window does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/game_string.h"
#include "game/language_file.h"
#include "game/string_check.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const tesnik::GameFont& Font() {
  static const tesnik::GameFont font = [] {
    tesnik::GlyphTable table;
    for (int entry = 0; entry < tesnik::GlyphTable::kCount; entry += 2) {
      table.Set(entry, {(entry % 16) * 16 / 255.0, (entry / 16) * 30 / 255.0, static_cast<std::int16_t>(8 + entry % 5),
                        12, static_cast<std::int16_t>(-10 + entry % 7)});
    }
    tesnik::ParameterTexts state;
    state.Resolution1 = "240";
    state.Resolution2 = "512";
    tesnik::GameFontResult result = tesnik::BuildGameFont(table, state, {640, 480});
    Require(result.font.has_value());
    return *result.font;
  }();
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tesnik::LanguageFile file = tesnik::ReadLanguageFile(std::span<const std::uint8_t>(data, size));
  const int count = file.header.StringCount();
  Require(static_cast<int>(file.strings.size()) + file.unreadable <= count);
  int previous = -1;
  std::size_t total = 0;
  for (const tesnik::LanguageString& string : file.strings) {
    Require(string.number > previous && string.number < count);
    Require(string.bytes.find('\0') == std::string::npos);
    previous = string.number;
    total += string.bytes.size() + 1;
  }
  if (file.Sound()) Require(static_cast<int>(file.strings.size()) == count);

  // Copied only when they fit a file: strings may overlap in the one they come from.
  if (file.strings.size() <= 0xFFFF && total <= 0xFFFF) {
    std::vector<std::string> strings;
    for (const tesnik::LanguageString& string : file.strings) strings.emplace_back(string.bytes);
    const std::vector<std::uint8_t> written = tesnik::WriteLanguageFile(strings);
    const tesnik::LanguageFile again = tesnik::ReadLanguageFile(std::span<const std::uint8_t>(written));
    Require(again.Sound() && again.strings.size() == strings.size());
    for (std::size_t at = 0; at < strings.size(); ++at) Require(again.strings[at].bytes == strings[at]);
  }

  const std::vector<std::string> strings = tesnik::CheckedStrings(file);
  for (std::size_t at = 0; at < strings.size(); ++at) {
    Require(strings[at].size() <= tesnik::kLongestCheckedString);
    Require(tesnik::CutNote(file.strings[at]).empty() == (strings[at].size() == file.strings[at].bytes.size()));
  }
  tesnik::StringChecks checks(strings, Font());
  int withProblems = 0;
  for (int at = 0; at < checks.Count(); ++at) {
    const tesnik::StringCheck& check = checks.Check(at);
    withProblems += check.Any() ? 1 : 0;
    Require(tesnik::ProblemTexts(check).empty() == !check.Any());
    Require(!tesnik::TypedText(checks.Bytes(at)).empty() || checks.Bytes(at).empty());
  }
  Require(withProblems == checks.WithProblems());
  return 0;
}
