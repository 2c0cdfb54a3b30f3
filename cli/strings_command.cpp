/*
 * Implements `strings`. It parses the screen size and reads the language file. It builds a
 * GameFont from the preset's table or from the table read back out of an executable, then checks
 * every string against it. Strings with a problem or a cut note are printed. Those the PC game
 * never draws are printed in a separate section, followed by per-problem totals and how many
 * strings use each table entry. A bad --screen gives kExitUsage; an unusable file, a failed
 * language read or any string with a problem gives kExitFailure.
 */
#include "cli/strings_command.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <optional>

#include "cli/command_line.h"
#include "core/ascii_case.h"
#include "core/message_texts.h"
#include "core/native_files.h"
#include "game/game_font.h"
#include "game/game_string.h"
#include "game/language_file.h"
#include "game/string_check.h"
#include "game/string_groups.h"
#include "patch/executable_check.h"
#include "patch/table_import.h"
#include "cli/command_messages.h"
#include "operations/import_game_table.h"
#include "operations/open_preset.h"

namespace tesnik {

namespace {

// "640x480" (or "640X480"): two whole numbers.
std::optional<GameScreen> ScreenOf(const std::string& text) {
  // Only the first x or X splits the text. For "640x480" the cross is at 3, giving "640" and
  // "480"; for "64x4x8" the height "4x8" fails the digit check.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) return std::nullopt;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    // An empty side (as in "x480") is refused. The five-digit limit keeps the value at 99999 at
    // most, well inside int.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (const char digit : digits) {
      if (digit < '0' || digit > '9') return std::nullopt;
      value = value * 10 + (digit - '0');
    }
    return value;
  };
  const auto width = number(std::string_view(text).substr(0, cross));
  const auto height = number(std::string_view(text).substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return GameScreen{*width, *height};
}

// The table and fields to check with, or nullopt after saying why on `err`.
std::optional<GameFont> FontOf(const StringsOptions& options, GameScreen screen, std::ostream& err) {
  // The option group requires exactly one source, so an empty preset means --exe was given.
  ParameterTexts texts;
  GlyphTable table;
  if (!options.preset.empty()) {
    const Outcome<PresetContents> preset = OpenPreset(PathFromArgument(options.preset));
    if (!preset) {
      Refused(preset.Why(), err);
      return std::nullopt;
    }
    texts = preset->texts;
    table = preset->table;
  } else {
    const std::filesystem::path exe = PathFromArgument(options.exe);
    const ExecutableCheck check = CheckExecutable(exe, FileAccess::Read);
    if (check.verdict != ExecutableCheck::Verdict::Ok) {
      // An executable that is not a Windows program gets its own sentence naming the path; any
      // other verdict prints the check's own reason.
      err << kImportError << '\n'
          << (check.verdict == ExecutableCheck::Verdict::NotWindowsProgram
                  ? DisplayPath(exe) + " does not look like a Windows program."
                  : check.reason)
          << '\n';
      return std::nullopt;
    }
    // As the import reads it, with the three texts a patch is usually made with ("0").
    ParameterTexts madeWith;
    madeWith.AddPixelsLeft = madeWith.AddPixelsRight = madeWith.BaselineAbs = "0";
    const Outcome<ImportedTable> imported = ImportGameTable(exe, madeWith);
    if (!imported) {
      Refused(imported.Why(), err);
      return std::nullopt;
    }
    table = imported->table;
    texts = imported->texts;
  }
  // On failure the result has no font and carries the reason in failure.
  GameFontResult font = BuildGameFont(table, texts, screen);
  if (!font.font) {
    err << "The game could not draw this table: " << font.failure << '\n';
    return std::nullopt;
  }
  return std::move(font.font);
}

void PrintText(std::ostream& out, const std::string& typed) {
  std::size_t start = 0;
  while (true) {
    // With no newline left, end is npos, so substr takes the rest and the loop stops. "a\nb"
    // prints two lines, and a trailing newline prints a last empty "  | ".
    const std::size_t end = typed.find('\n', start);
    out << "  | " << typed.substr(start, end - start) << '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void PrintCounts(std::ostream& out, const StringChecks& checks, GameScreen screen) {
  out << checks.Count() << (checks.Count() == 1 ? " string" : " strings") << " checked on " << screen.width << " x "
      << screen.height << ", " << checks.WithProblems() << " with problems:\n";
  for (int problem = 0; problem < kStringProblems; ++problem) {
    out << "  " << ProblemName(static_cast<StringProblem>(problem)) << ": "
        << checks.Totals()[static_cast<std::size_t>(problem)] << '\n';
  }
  out << "Entries the strings use, as typed, with how many strings use each:\n";
  const std::array<int, GlyphTable::kCount> uses = checks.EntryUses();
  std::string line;
  for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
    const int count = uses[static_cast<std::size_t>(entry)];
    // Entries that no string uses are left out of the list.
    if (count == 0) continue;
    std::string item = EntryTyped(entry) + "=" + std::to_string(count);
    // Each printed line is flushed before it would exceed 78 characters after its two-space
    // indent. A single item longer than that still goes on a line of its own.
    if (!line.empty() && line.size() + item.size() + 1 > 78) {
      out << "  " << line << '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  if (!line.empty()) out << "  " << line << '\n';
}

}  // namespace

void AddStringsOptions(CLI::App& command, StringsOptions& options) {
  command.add_option("LANGUAGE_FILE", options.languageFile, "The game's language file, e.g. ENGLISH.DAT")->required();
  CLI::Option_group* table = command.add_option_group("table", "Where the table comes from (one of them)");
  table->add_option("--preset", options.preset, "The preset (.tps) whose table and fields are checked");
  table->add_option("--exe", options.exe, "A patched tomb4.exe whose table and fields are read back");
  table->require_option(1);
  command.add_option("--screen", options.screen, "The player's screen, WIDTHxHEIGHT")->capture_default_str();
}

int RunStrings(const StringsOptions& options, std::ostream& out, std::ostream& err) {
  // The screen is parsed before any file is read, so a bad --screen ends with the usage code and
  // nothing is opened.
  const std::optional<GameScreen> screen = ScreenOf(options.screen);
  if (!screen) {
    err << "--screen: '" << options.screen << "' is not a screen such as 640x480.\n";
    return kExitUsage;
  }
  const std::filesystem::path path = PathFromArgument(options.languageFile);
  LanguageFile file;
  try {
    file = ReadLanguageFile(path);
  } catch (const std::exception& error) {
    err << "Error reading the language file!\n" << error.what() << '\n';
    return kExitFailure;
  }
  const std::optional<GameFont> font = FontOf(options, *screen, err);
  if (!font) return kExitFailure;

  // Each string is held and printed up to the length that is checked.
  std::vector<bool> drawn;
  // drawn[i] tells StringChecks whether the PC game draws string i, judged from the header and the
  // string's number; strings not drawn are not counted.
  drawn.reserve(file.strings.size());
  for (const LanguageString& string : file.strings) drawn.push_back(DrawnByPcGame(file.header, string.number));
  const StringChecks checks(CheckedStrings(file), *font, std::move(drawn));
  const auto print = [&](int at, const char* mark) {
    const LanguageString& string = file.strings[static_cast<std::size_t>(at)];
    out << "String " << string.number << mark << '\n';
    for (const std::string& problem : ProblemTexts(checks.Check(at))) out << "  " << problem << '\n';
    if (const std::string cut = CutNote(string); !cut.empty()) out << "  " << cut << '\n';
    PrintText(out, TypedText(checks.Bytes(at)));
  };
  std::vector<int> neverDrawn;
  for (int at = 0; at < checks.Count(); ++at) {
    // A string with a cut note is printed even when it has no problem.
    const bool cut = !CutNote(file.strings[static_cast<std::size_t>(at)]).empty();
    if (!checks.HasProblem(at) && !cut) continue;
    // Counted strings print in file order. Uncounted ones are held back and printed in their own
    // section after these.
    if (checks.Counted(at)) {
      print(at, "");
    } else {
      neverDrawn.push_back(at);
    }
  }
  if (!neverDrawn.empty()) {
    out << "Strings of the PlayStation group, which the PC game never draws (not counted):\n";
    for (const int at : neverDrawn) print(at, " (never drawn by the PC game)");
  }
  PrintCounts(out, checks, *screen);
  if (const std::string note = StringCountNote(file.header); !note.empty()) out << "Note: " << note << '\n';
  // A failure recorded while reading the file is reported only after the strings it did yield have
  // been checked and printed, and it still makes the exit a failure.
  if (!file.Sound()) {
    // Named as the other commands name their files: "ENGLISH.DAT: string 7 starts at ...".
    std::string reason = file.failure;
    if (!reason.empty()) reason[0] = AsciiLower(reason[0]);
    err << DisplayPath(path) << ": " << reason << '\n';
    return kExitFailure;
  }
  return checks.WithProblems() > 0 ? kExitFailure : kExitSuccess;
}

CommandRun AddStringsCommand(CLI::App& command) {
  // Shared so the parsed values stay alive for the returned lambda, which runs after CLI11 has
  // filled them.
  auto options = std::make_shared<StringsOptions>();
  AddStringsOptions(command, *options);
  return [options](std::ostream& out, std::ostream& err) { return RunStrings(*options, out, err); };
}

}  // namespace tesnik
