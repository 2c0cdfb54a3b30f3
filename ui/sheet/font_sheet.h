#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "slice/slice_result.h"

namespace tesnik {

// The resolution the table is made for. Custom mode draws the glyphs at the size they show on a
// 4:3 screen of 800 x 600; legacy mode keeps the game's own 240 x 512 and draws them squashed.
enum class SheetTarget { Custom, Legacy };

struct FontSheetSettings {
  QString family;  // an installed family; with a font file, the file's own family name
  // A file that AddFontFile read (its id): the glyphs are drawn from that file, whatever its
  // family name; -1 draws the installed family.
  int fontFile = -1;
  std::optional<int> pixelSize;  // none: the largest size whose glyphs fit on the page
  bool bold = false;
  bool italic = false;
  bool antialiased = true;
  QColor colour = Qt::white;  // white: the game's colours shade it
  int outlineWidth = 0;  // pixels around the glyph; 0 draws no outline
  QColor outlineColour = Qt::black;
  QPoint shadowOffset;  // (0, 0) draws no shadow
  QColor shadowColour = Qt::black;
  SheetTarget target = SheetTarget::Custom;
  // Draw a character the font lacks from the font Qt falls back to, if any.
  bool allowFallback = false;
  int gap = 1;  // empty pixels between glyphs and around the page, at least 1
};

// A character the chosen font does not have.
struct MissingCharacter {
  int entry = 0;
  QString fallbackFamily;  // the font Qt would draw it from; empty when none has it
  bool drawnFromFallback = false;
  friend bool operator==(const MissingCharacter&, const MissingCharacter&) = default;
};

// A generated sheet: the picture, the table to go with it and what the user should know.
struct FontSheet {
  QImage picture;  // 256 x 256, ARGB32, transparent around the glyphs
  // One proposal per glyph on the page, in entry order, each with its baseline (canvas units,
  // one per pixel of the page); when the glyphs do not fit, those that found room. Problems are
  // sentences for the user.
  SliceResult table;
  int pixelSize = 0;  // the size the glyphs were drawn at (before legacy squashing)
  bool fits = false;  // every glyph found room on the page
  std::vector<MissingCharacter> missing;  // in entry order; the ones not drawn are uncut
  // Entries whose ink reaches beyond their advance: their rectangles are widened to keep it,
  // so the game advances the pen further than the font does.
  std::vector<int> widened;
  // The parameter texts that go with the table: the resolution of the target, no pixels added
  // left or right, no absolute baseline.
  std::vector<std::pair<ParameterField, std::string>> parameters;

  // The whole table: the proposals, every other entry uncut.
  GlyphTable Table() const;
};

// The factors the legacy target squashes glyphs by: the game stretches a legacy glyph by
// (W - 1) / 512 across and (H - 1) / 240 down (InitFont in its text.cpp), on its 640 x 480
// screen about 1.25 and 2.
inline constexpr double kLegacyWidthFactor = 512.0 / 640.0;
inline constexpr double kLegacyHeightFactor = 240.0 / 480.0;

// The sizes "largest that fits" tries.
inline constexpr int kSmallestPixelSize = 2;
inline constexpr int kLargestPixelSize = 255;

// Draws the 106 glyphs of the table from a font and cuts them. Never falls back to another
// font silently: a family that is not installed gives an empty sheet and a problem.
FontSheet GenerateFontSheet(const FontSheetSettings& settings);

// A font file read for this run of the program.
struct AddedFontFile {
  int id = -1;     // for FontSheetSettings::fontFile; -1 when the file is no font that can be read
  QString family;  // the family its (first) font names
  QString path;
};

// Reads a .ttf, .otf or .ttc file (the first font of a collection) for this run of the program,
// once per path. Its glyphs are drawn from the file itself. A family that no installed font
// has is also added to Qt's fonts, so that the font list shows it; one that an installed font
// has is not, so that the installed family gives what it gave before.
AddedFontFile AddFontFile(const QString& path);

}  // namespace tesnik
