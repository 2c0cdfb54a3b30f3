#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"

namespace tesnik::game_test {

// A cut entry whose patched record has width w, height h and YOffset yOffset (no added
// pixels, BaselineAbs 0), at canvas units (x, y).
inline GlyphEntry Record(int w, int h, int yOffset, int x = 0, int y = 0) {
  GlyphEntry entry;
  entry.x = x / 255.0;
  entry.y = y / 255.0;
  entry.width = static_cast<std::int16_t>(w - 1);
  entry.height = static_cast<std::int16_t>(h - 1);
  entry.baseline = static_cast<std::int16_t>(yOffset);
  return entry;
}

// Every entry uncut but the given ones.
inline GlyphTable TableOf(std::initializer_list<std::pair<int, GlyphEntry>> cut) {
  GlyphTable table;
  for (const auto& [index, entry] : cut) table.Set(index, entry);
  return table;
}

inline ParameterTexts Fields(const std::string& resolution1 = "240", const std::string& resolution2 = "512") {
  ParameterTexts state;
  state.Resolution1 = resolution1;
  state.Resolution2 = resolution2;
  return state;
}

inline GameFont FontFor(const GlyphTable& table, const ParameterTexts& state, GameScreen screen = {640, 480}) {
  GameFontResult result = BuildGameFont(table, state, screen);
  if (!result.font) throw std::runtime_error("no font: " + result.failure);
  return *result.font;
}

}  // namespace tesnik::game_test
