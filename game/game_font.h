#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "patch/glyph_record.h"

namespace tesnik {

// The player's screen in pixels. The game's text routine works with phd_winxmax = width - 1
// and phd_winymax = height - 1.
struct GameScreen {
  int width = 640;
  int height = 480;
  friend bool operator==(const GameScreen&, const GameScreen&) = default;
};

// Legacy mode keeps the game's own 1/512 and 1/240; custom mode points the text routine at
// the reciprocals of the two resolution fields.
enum class ResolutionMode { Legacy, Custom };

// One entry as the game holds it: the record exactly as the patch writes it, and the sizes
// that InitFont scales to the screen.
struct GameGlyph {
  float u = 0.0f;  // texture position in picture widths (the patch writes canvas units / 255)
  float v = 0.0f;
  std::int16_t width = 0;  // as written
  std::int16_t height = 0;
  std::int16_t yOffset = 0;
  std::uint8_t topShade = 0;  // the step of the colour gradient at the glyph's top edge
  std::uint8_t bottomShade = 0;
  std::int16_t screenWidth = 0;  // w', h' and YOffset' on this screen
  std::int16_t screenHeight = 0;
  std::int16_t screenYOffset = 0;
  bool cut = false;  // the table entry has a rectangle
  friend bool operator==(const GameGlyph&, const GameGlyph&) = default;
};

// A rectangle by its corners, as the game's quad has them (x1, y1, x2, y2). A negative size
// leaves right left of left.
template <class Unit>
struct Corners {
  Unit left = 0;
  Unit top = 0;
  Unit right = 0;
  Unit bottom = 0;
  friend bool operator==(const Corners&, const Corners&) = default;
};
using GameRect = Corners<int>;        // game pixels
using TextureRect = Corners<float>;  // texels of the 256 x 256 font picture

using EntrySet = std::bitset<GlyphTable::kCount>;

// The table as the patched game draws it on one screen. Made by BuildGameFont.
class GameFont {
 public:
  const GameGlyph& Glyph(int entry) const { return glyphs_.at(static_cast<std::size_t>(entry)); }
  // The part of the font picture DrawChar draws the entry from: w' x R2 / W by
  // h' x R1 / H texels from (u, v) (512 and 240 in legacy mode), without the routine's
  // half-texel insets.
  const TextureRect& Texture(int entry) const { return textures_.at(static_cast<std::size_t>(entry)); }
  GameScreen Screen() const { return screen_; }
  ResolutionMode Mode() const { return mode_; }
  // The singles the patched routine multiplies by: 1/R1 (height) and 1/R2 (width).
  float HeightReciprocal() const { return heightReciprocal_; }
  float WidthReciprocal() const { return widthReciprocal_; }
  // The factors InitFont scales by: (H - 1) / R1 and (W - 1) / R2 in single precision.
  float HeightScale() const { return heightScale_; }
  float WidthScale() const { return widthScale_; }
  // What a blank advances the pen by in normal text.
  int BlankWidth() const { return blankWidth_; }
  // The distance between the lines of the game's menus: the spacing field times (H - 1).
  int FontHeight() const { return fontHeight_; }
  // Every y of compressed text is multiplied by this single.
  float CompressedFactor() const { return compressedFactor_; }

  // The entries whose record, screen sizes or texture differ between the two fonts.
  EntrySet ChangedEntries(const GameFont& other) const;

  friend bool operator==(const GameFont&, const GameFont&) = default;

 private:
  friend struct GameFontBuilder;
  std::array<GameGlyph, GlyphTable::kCount> glyphs_{};
  std::array<TextureRect, GlyphTable::kCount> textures_{};
  GameScreen screen_;
  ResolutionMode mode_ = ResolutionMode::Legacy;
  float heightReciprocal_ = 0.0f;
  float widthReciprocal_ = 0.0f;
  float heightScale_ = 0.0f;
  float widthScale_ = 0.0f;
  int blankWidth_ = 0;
  int fontHeight_ = 0;
  float compressedFactor_ = 0.0f;
  // What the records were made from, so that a changed entry can be made alone.
  ParameterTexts texts_;
  GlyphRecordSettings recordSettings_;
  float texelsAcross_ = 0.0f;  // texels a screen pixel spans
  float texelsDown_ = 0.0f;
};

// A font, or the reason there is none (the patch refuses the table or a field, or the
// screen is not one the game can have).
struct GameFontResult {
  std::optional<GameFont> font;
  std::string failure;
};

// Computes the patch from the table and the parameter texts, exactly as the Patch button
// would write it, reads the records and singles back from it and scales them for `screen`.
GameFontResult BuildGameFont(const GlyphTable& table, const ParameterTexts& texts, GameScreen screen);

// The font after entry `entry` of the table changed and nothing else did: when the parameter
// texts and the table-wide figures the ranks are measured against are those `before` was
// made from, only that entry's record is made again (the bytes the whole patch gives for it);
// otherwise the whole font is built. Equal to BuildGameFont for the same table and texts.
GameFontResult RebuildGameFont(const GameFont& before, const GlyphTable& table, const ParameterTexts& texts, int entry);

// The two resolution fields of custom mode (R1 the height, R2 the width) as texts.
struct ResolutionTexts {
  std::string height;
  std::string width;
  friend bool operator==(const ResolutionTexts&, const ResolutionTexts&) = default;
};
// The resolution fields that make InitFont scale widths and heights alike on the font's screen,
// so that a glyph keeps its shape: the height field `heightText` stays (the text keeps its
// height) and the width field becomes (W - 1) x R1 / (H - 1), in the shortest text (at most six
// decimals) for which the two factors, as the game's singles give them, come out equal. None in
// legacy mode, whose fields are the game's own, and for a height field that gives no factor.
std::optional<ResolutionTexts> SquareResolution(const GameFont& font, const std::string& heightText);

// The conversion the game's casts from single to integer compile to: truncation toward
// zero; a value outside 32 bits (or not a number) gives 0x80000000.
std::int32_t GameTruncate(float value);
// The low 16 bits of a value, as the game's 16-bit variables keep it (PrintString's pen and
// DrawChar's coordinates are shorts). In line: the text routine cuts every glyph's place with it.
inline std::int16_t GameShort(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

}  // namespace tesnik
