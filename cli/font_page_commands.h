#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tesnik {

// The commands that take the font picture into the game's font.pc and back out:
//   tesnik font-pc PICTURE FONT_PC [--ground transparent|opaque] [--black-transparent]
//                  [--scale smooth|nearest] [--force]
//   tesnik font-picture FONT_PC PICTURE.png [--force]
// Neither writes over the game's program or its backup, nor, unless forced, over an existing
// file that is not what it writes.
class FontPageCommands {
 public:
  // Adds both commands to the command line.
  explicit FontPageCommands(CLI::App& app);

  // Whether the parsed command line chose one of them.
  bool Chosen() const;
  int Run(std::ostream& out, std::ostream& err) const;

 private:
  int ToFontPage(std::ostream& out, std::ostream& err) const;
  int ToPicture(std::ostream& out, std::ostream& err) const;

  CLI::App* toFontPage_ = nullptr;
  CLI::App* toPicture_ = nullptr;
  std::string picture_;
  std::string fontPage_;
  std::string ground_ = "transparent";
  std::string scale_ = "smooth";
  bool blackTransparent_ = false;
  bool force_ = false;
};

}  // namespace tesnik
