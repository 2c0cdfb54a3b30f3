#pragma once

#include <ostream>
#include <string>

#include "cli/command_table.h"

namespace tesnik {

// The commands that take the font picture into the game's font.pc and back out:
//   tesnik font-pc PICTURE FONT_PC [--ground transparent|opaque] [--black-transparent]
//                  [--scale smooth|nearest] [--force]
//   tesnik font-picture FONT_PC PICTURE.png [--force]
// Neither writes over the game's program or its backup, nor, unless forced, over an existing
// file that is not what it writes.
CommandRun AddFontPcCommand(CLI::App& command);
CommandRun AddFontPictureCommand(CLI::App& command);

// The arguments of either command and the runs of both.
class FontPageCommands {
 public:
  void AddToFontPage(CLI::App& command);
  void AddToPicture(CLI::App& command);

  int ToFontPage(std::ostream& out, std::ostream& err) const;
  int ToPicture(std::ostream& out, std::ostream& err) const;

 private:

  CLI::App* toFontPage_ = nullptr;
  std::string picture_;
  std::string fontPage_;
  std::string ground_ = "transparent";
  std::string scale_ = "smooth";
  bool blackTransparent_ = false;
  bool force_ = false;
};

}  // namespace tesnik
