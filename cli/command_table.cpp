/*
 * Keeps the one table of commands that help, the dispatch and the name check all read. Each row
 * pairs a name, its synopsis and its summary with the function that registers its options.
 */
#include "cli/command_table.h"

#include <algorithm>
#include <array>

#include "cli/font_page_commands.h"
#include "cli/import_command.h"
#include "cli/patch_command.h"
#include "cli/strings_command.h"

namespace tesnik {

std::span<const Command> Commands() {
  // A function-local static is built once, on the first call, so the returned span stays valid for
  // the rest of the program. The rows are in --help order.
  static const std::array<Command, 5> commands = {{
      {"patch", "PRESET [--exe PATH] [--dry-run] [--no-backup] [--force]",
       "Patch tomb4.exe with the table and fields of a preset.", AddPatchCommand},
      {"import", "EXE PRESET [--add-pixels-left N] [--add-pixels-right N] [--baseline-abs N] [--force]",
       "Read the table back from an executable and save it as a preset.", AddImportCommand},
      {"font-pc",
       "PICTURE FONT_PC [--ground transparent|opaque] [--black-transparent] [--scale smooth|nearest] [--force]",
       "Write a picture as the font picture font.pc that levels are built with.", AddFontPcCommand},
      {"font-picture", "FONT_PC PICTURE.png [--force]", "Write the picture of a font.pc as PNG, with its alpha.",
       AddFontPictureCommand},
      {"strings", "LANGUAGE_FILE (--preset PRESET | --exe PATH) [--screen WIDTHxHEIGHT]",
       "Check every string of a language file against a table.", AddStringsCommand},
  }};
  return commands;
}

bool IsCommandName(std::string_view word) {
  const std::span<const Command> commands = Commands();
  // An exact comparison: case matters, and a prefix of a name does not count.
  return std::any_of(commands.begin(), commands.end(), [&](const Command& command) { return command.name == word; });
}

}  // namespace tesnik
