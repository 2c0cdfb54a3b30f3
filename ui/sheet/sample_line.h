#pragma once

#include <QImage>
#include <string>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"

namespace tesnik {

// A text as the game sets it with a table and its font picture: laid out by the game model
// (GameTextLayout, plain text) on `screen`, each glyph drawn from the picture's texels with the
// game's filtering and shaded by its colours, over the preview's dark ground. A null picture
// when the table makes no font (the reason in `failure`) or nothing is drawn.
struct SampleLine {
  QImage picture;
  std::string failure;
};

SampleLine RenderSampleLine(const QImage& sheet, const GlyphTable& table, const ParameterTexts& parameters,
                            const std::u32string& text, GameScreen screen = {});

}  // namespace tesnik
