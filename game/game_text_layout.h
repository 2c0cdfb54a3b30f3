#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game_colours.h"
#include "game/game_font.h"
#include "game/game_line.h"

namespace tesnik {

// How the game places a text on its screen.
enum class GameTextKind {
  // One string, its lines broken as the game breaks them: the pen starts at x = 8 (centred
  // text on W / 2, right-justified text on W - 8) and the first line's highest glyph is 8
  // pixels down. Where the string stands is the preview's choice; the rest is the game's.
  Plain,
  // The title menu: each line an item centred on x = W / 2, the last of n items at
  // (H - 1) - font_height, item k of n at (H - 1) - (n - k + 1) x font_height.
  Menu,
  // The controls screen: each line an item at x = (W / 2) / 4, item k (from 0) at
  // font_height - 4 + k x font_height, every y multiplied by the compressed text factor.
  Compressed,
};

enum class GameAlignment { Left, Centre, Right };

struct GameTextSettings {
  GameTextKind kind = GameTextKind::Plain;
  GameAlignment alignment = GameAlignment::Left;  // for plain text; menus are centred
  std::uint8_t colour = 0;  // the colour the text starts in, 0..9
  bool small = false;
  friend bool operator==(const GameTextSettings&, const GameTextSettings&) = default;
};

// A glyph where the game draws it.
struct GamePlacedGlyph {
  int entry = 0;
  int line = 0;
  GameRect screen;
  TextureRect texture;
  std::uint8_t colour = 0;
  bool knownColour = true;  // false for colours 10 to 18, which the game reads from elsewhere
  Rgb top;  // the colour of the top edge, shaded towards the bottom edge's
  Rgb bottom;
  friend bool operator==(const GamePlacedGlyph&, const GamePlacedGlyph&) = default;
};

// Where the preview marks a byte the game draws from a record outside the table.
struct GamePlacedGap {
  int line = 0;
  GameRect screen;
  std::uint8_t code = 0;
  friend bool operator==(const GamePlacedGap&, const GamePlacedGap&) = default;
};

// Where a line's pen starts and its writing position, before the game's 16-bit cut.
struct LineOrigin {
  int x = 0;
  int y = 0;
  friend bool operator==(const LineOrigin&, const LineOrigin&) = default;
};

// PrintString: where the pen of a line `length` long (as GetStringLength measures it) starts
// when the line is placed at x.
int PenStart(int x, int length, GameAlignment alignment);

// What PrintString needs to know of a line of plain text to find where the next one goes.
struct LineShape {
  bool measured = false;  // GetStringLength found something in it (GameLine::HasExtent)
  bool empty = false;     // it has no bytes between its breaks
};
// What a line with nothing GetStringLength measures moves in plain text. GetStringLength
// starts a line's top at 1024 and its bottom at -1024 and leaves them there; PrintString moves
// down by the bottom of the line above minus the top of the next, plus 2.
struct LineMove {
  bool itself = false;  // its top is used: it is drawn about 1024 pixels up, the lines after it too
  bool later = false;   // its bottom is used: the lines after it go about 1024 pixels (further) up
  friend bool operator==(const LineMove&, const LineMove&) = default;
};
LineMove MovedAway(const std::vector<LineShape>& lines, std::size_t line);
// Plain text: the lines with nothing GetStringLength measures whose missing extent moves
// what the game draws about 1024 pixels (see GameTextLayout::LinesWithoutGlyph).
std::vector<int> LinesMovedAway(const std::vector<LineShape>& lines);

// A line of plain text that GetStringLength finds nothing to measure in, what it holds instead
// and what that moves.
struct LineWithoutExtent {
  int line = 0;  // numbered from 0
  bool blanks = false;
  bool colourCodes = false;
  bool unmeasuredLetters = false;  // bytes 128 to 255, which GetStringLength skips
  bool last = false;  // the text's last line
  LineMove move;
  friend bool operator==(const LineWithoutExtent&, const LineWithoutExtent&) = default;
};

// A text laid out line by line as the game draws it. Each line keeps its glyphs and extent,
// so a new font lays out again only the lines that use a changed entry.
class GameTextLayout {
 public:
  // `bytes` as EncodeTyped gives them; a zero byte ends the text as it ends a C string.
  GameTextLayout(const GameFont& font, std::string bytes, GameTextSettings settings);

  // What a new font changed.
  struct Changes {
    std::vector<int> redone;    // the lines laid out again
    std::vector<int> moved;     // the lines whose pen start or writing position changed
    bool listsChanged = false;  // whether any of the lists under the rendering changed
  };
  // Takes a new font: lays out again the lines that use an entry whose record or screen size
  // changed (every line when the blank's width changed) and places every line again.
  Changes Update(const GameFont& font);

  const GameFont& Font() const { return font_; }
  const GameTextSettings& Settings() const { return settings_; }
  const std::vector<GameLine>& Lines() const { return lines_; }
  const std::vector<LineOrigin>& Origins() const { return origins_; }

  // The lines that draw or measure one of `entries`.
  std::vector<int> LinesUsing(const EntrySet& entries) const;

  // Every glyph where the game draws it, line by line, in drawing order.
  std::vector<GamePlacedGlyph> Placements() const;
  // The glyphs of one line, appended to `out`.
  void PlaceLine(int line, std::vector<GamePlacedGlyph>& out) const;
  // The gaps of one line, appended to `out`: as wide as the line leaves them and as high as
  // the line's extent (a tab's when it has none).
  void PlaceGaps(int line, std::vector<GamePlacedGap>& out) const;

  // The lists under the rendering, each item once in order of first appearance.
  std::vector<int> NotCut() const;
  std::vector<std::uint8_t> UndrawableCodes() const;
  // Plain text: the lines with nothing GetStringLength measures, which the game moves about
  // 1024 pixels up (and the lines after them with them). Empty lines between two line breaks
  // are not among them: the game moves down 16 pixels for those.
  std::vector<int> LinesWithoutGlyph() const;
  // The same lines with what each holds and what it moves.
  std::vector<LineWithoutExtent> LinesWithoutExtent() const;

 private:
  void LayOutAll();
  std::uint8_t ColourIn(std::size_t line) const;
  void PlaceOrigins();
  std::vector<LineShape> Shapes() const;

  GameFont font_;
  std::string bytes_;
  GameTextSettings settings_;
  std::vector<std::size_t> lineStarts_;  // offsets of the lines' first bytes; a line ends before a break
  std::vector<std::size_t> lineEnds_;
  std::vector<GameLine> lines_;
  std::vector<LineOrigin> origins_;
  std::vector<LineOrigin> previousOrigins_;  // kept only for its storage
};

}  // namespace tesnik
