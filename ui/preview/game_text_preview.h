#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/game_text_layout.h"

namespace tesnik {

// The screens the preview offers; one more choice after them is a custom size.
inline constexpr std::array<GameScreen, 6> kPreviewScreens = {
    {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}}};
inline constexpr int kCustomScreenChoice = static_cast<int>(kPreviewScreens.size());
inline constexpr int kSmallestCustomSide = 16;
inline constexpr int kLargestCustomWidth = 7680;  // 8K: the screen is kept as one picture
inline constexpr int kLargestCustomHeight = 4320;

// Every control property of the preview that its handlers read or write, and what it shows.
struct GamePreviewControls {
  int screenChoice = 0;  // an index into kPreviewScreens, or kCustomScreenChoice
  // The custom size; while a listed screen is chosen, that screen's size.
  int customWidth = 640;
  int customHeight = 480;
  std::u32string text;
  GameTextKind kind = GameTextKind::Plain;
  GameAlignment alignment = GameAlignment::Left;  // of plain text; menus are centred
  std::uint8_t colour = 0;  // the colour the text starts in, 0..9
  bool small = false;
  int selectedEntry = -1;

  // Shown beside the screen choice: the mode the resolution fields select, and its factors.
  std::string modeText;
  // The factors widths and heights are scaled by, short: "x 2.40, y 1.80".
  std::string factorsText;
  // Custom mode scales widths and heights differently: the resolution fields can be squared.
  bool squareOffered = false;
  // Why the patch refuses the table or a field; the screen is then empty.
  std::string failure;
  // The lists under the rendering.
  std::vector<std::string> notInTable;
  std::vector<int> notCut;
  std::vector<std::uint8_t> undrawableCodes;
  // The lines (numbered from 0) each item of the three lists above stands in, item by item.
  std::vector<std::vector<int>> notInTableLines;
  std::vector<std::vector<int>> notCutLines;
  std::vector<std::vector<int>> undrawableLines;
  std::vector<int> linesWithoutGlyph;  // numbered from 0
  // Each of those lines with what it holds and where the game draws it.
  std::vector<std::string> withoutGlyphNotes;
  // Each line that runs past the left or right edge of the screen, with what it loses.
  std::vector<std::string> cutOffNotes;
};

// Pixels of the game screen that can be moved as they are: every glyph drawn in `area` moved
// `dx` pixels across, and no other glyph that stays is drawn in `area`, where it lands or one
// pixel around them.
struct ScreenShift {
  GameRect area;
  int dx = 0;
  bool holdsSelection = false;  // a moved glyph is of the selected entry, outlined around it
};

// What a handler changed on the game screen, in game pixels.
struct PreviewRedraw {
  bool all = false;
  std::vector<GameRect> rects;  // [left, right) x [top, bottom), drawn again after the shift
  std::optional<ScreenShift> shift;
};

// The preview's logic: the game's text laid out for the chosen screen from the table and the
// parameter texts it reads (never writes). It keeps each line's glyphs and extent, so a
// changed entry or field places again only the lines it touches.
class GameTextPreview {
 public:
  GameTextPreview(const GlyphTable& table, const ParameterTexts& texts);

  const GamePreviewControls& Controls() const { return c_; }
  GameScreen Screen() const;

  // The user's choices: each lays the text out anew.
  PreviewRedraw SetText(std::u32string text);
  PreviewRedraw SetScreenChoice(int choice);
  PreviewRedraw SetCustomSize(int width, int height);
  PreviewRedraw SetKind(GameTextKind kind);
  // Plain text from the left (at x = 8) or centred on the screen's middle, as the game centres
  // the strings of its language file.
  PreviewRedraw SetAlignment(GameAlignment alignment);
  PreviewRedraw SetColour(int colour);
  PreviewRedraw SetSmall(bool small);
  // The entry outlined on the screen: only the lines that draw it (before or now) change.
  PreviewRedraw SetSelectedEntry(int entry);

  // The table or the parameter texts changed: the font is built again and only the lines
  // that draw a changed entry, or that moved, are placed again.
  PreviewRedraw SourcesChanged();
  // One entry of the table changed and nothing else: only its record is made again when the
  // rest of the font cannot have changed.
  PreviewRedraw EntryChanged(int entry);

  // The layout, none while the patch refuses the table.
  const std::optional<GameTextLayout>& Layout() const { return layout_; }
  // Each line's glyphs where the game draws them, and the rectangle around them.
  const std::vector<std::vector<GamePlacedGlyph>>& LineGlyphs() const { return placed_; }
  const std::vector<GameRect>& LineBounds() const { return bounds_; }
  // Each line's marked gaps, where the game draws a record from outside the table.
  const std::vector<std::vector<GamePlacedGap>>& LineGaps() const { return gaps_; }
  // The resolution fields that keep glyphs square on the chosen screen; none when the mode
  // is legacy or the fields are square already.
  std::optional<ResolutionTexts> SquareResolution() const;

  // The entry of the glyph drawn last at a game pixel.
  std::optional<int> EntryAt(int x, int y) const;

 private:
  PreviewRedraw LayOutAgain();
  void PlaceLine(std::size_t line);
  void FillLists();
  void FillCutOff();
  std::optional<GameFont> BuildFont();
  bool AcceptFont(const GameFontResult& built);
  PreviewRedraw Refit(const GameFont& font);
  void AddLineRedraw(std::size_t line, bool alone, PreviewRedraw& redraw);
  std::optional<ScreenShift> TailShift(std::size_t line, std::size_t same, std::size_t& tail) const;

  const GlyphTable& table_;
  const ParameterTexts& texts_;
  GamePreviewControls c_;
  std::string bytes_;
  std::optional<GameTextLayout> layout_;
  std::vector<std::vector<GamePlacedGlyph>> placed_;
  std::vector<GameRect> bounds_;  // around a line's glyphs and gaps
  std::vector<std::vector<GamePlacedGap>> gaps_;
  // A line's glyphs before it is placed again, kept between stores so that its storage is reused.
  std::vector<GamePlacedGlyph> old_;
};

// Whether a pixel lies on a glyph rectangle of the game, whose corners may be in any order.
bool Covers(const GameRect& rect, int x, int y);
// The rectangle with left <= right and top <= bottom.
GameRect Normalised(const GameRect& rect);

}  // namespace tesnik
