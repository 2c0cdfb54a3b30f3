/*
 * Checks that GenerateFontSheet draws a font's glyphs onto a 256 x 256 page and proposes a
 * rectangle for each table entry, measured against the font's own metrics and against the page
 * itself. Each test builds FontSheetSettings, mostly through DejaVu, generates a sheet, and reads
 * back its proposals keyed by entry, its picture, its missing list, its problems and its parameter
 * fields. BottomBelowWriting turns a proposal's baseline and height into one number, so capitals,
 * descenders, outlines and shadows can be compared in the same unit. Several tests rely on DejaVu
 * fonts installed at fixed system paths.
 */
#include "ui/sheet/font_sheet.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "slice/glyph_packer.h"
#include "tests/ui/renamed_font.h"

namespace tesnik {
namespace {

// Capitals are taken as consecutive entries from kA, so 'H' - 'A' + kA = 7 + 32 = 39, which is kH.
constexpr int kA = 32;  // entries of "A", "H", "g", "p" and "x"
constexpr int kH = 39;
constexpr int kG = 70;
constexpr int kP = 79;
// This is the only entry the DejaVu Math TeX Gyre file is expected to lack.
constexpr int kCommaAbove = 63;

// An empty size leaves the choice to the generator, which then reports the largest size that fits,
// as LargestThatFitsIsTheBoundaryOfWhatFits checks.
FontSheetSettings DejaVu(std::optional<int> size) {
  FontSheetSettings settings;
  settings.family = "DejaVu Sans";
  settings.pixelSize = size;
  return settings;
}

// If two proposals share an index, the later one wins. Calling .at() on an entry with no proposal
// throws, and gtest counts that as a failure.
std::map<int, Proposal> ByEntry(const FontSheet& sheet) {
  std::map<int, Proposal> entries;
  for (const Proposal& p : sheet.table.proposals) entries[p.index] = p;
  return entries;
}

// Where the game's pen is after drawing the glyph's lowest row, from the writing position.
int BottomBelowWriting(const Proposal& p) {
  // The baseline must be set. Worked through for "A" in the first test: baseline = floor(top) + 2
  // and height = ceil(bottom) - floor(top), so the sum is ceil(bottom) + 2. With ink from -17.4 to
  // 0 that gives -16 + 18 = 2.
  return *p.baseline + p.rect.bottom - p.rect.top + 1;
}

// Rectangles are inclusive on both ends, so left == right is one column wide. Any alpha above zero
// counts as ink.
bool HasInk(const QImage& picture, const UnitRect& rect) {
  for (int y = rect.top; y <= rect.bottom; ++y) {
    for (int x = rect.left; x <= rect.right; ++x) {
      if (qAlpha(picture.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

// The test measures with hinting off, so the fractional advance and ink box below are the unhinted
// outline's.
TEST(FontSheet, TheRectangleOfASpansItsAdvanceAndInkAsTheFontGivesThem) {
  const FontSheet sheet = GenerateFontSheet(DejaVu(24));
  // The first problem text is printed on failure, because fits alone does not say why.
  ASSERT_TRUE(sheet.fits) << (sheet.table.problems.empty() ? "" : sheet.table.problems[0]);
  EXPECT_EQ(sheet.pixelSize, 24);
  EXPECT_TRUE(sheet.missing.empty());
  EXPECT_EQ(sheet.picture.size(), QSize(256, 256));
  EXPECT_TRUE(sheet.picture.hasAlphaChannel());

  QFont font("DejaVu Sans");
  font.setPixelSize(24);
  font.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(QChar('A'));
  const QRawFont raw = QRawFont::fromFont(font);
  const quint32 glyph = raw.glyphIndexesForString("A").front();
  const qreal advance = raw.advancesForGlyphIndexes(QList<quint32>{glyph}).front().x();
  // The raw-font advance and the metrics advance agree, so either one can stand for the advance
  // below.
  EXPECT_NEAR(advance, metrics.horizontalAdvance(QChar('A')), 0.01);

  // The advance rounded to whole pixels, widened where the ink reaches past it.
  const Proposal a = ByEntry(sheet).at(kA);
  // The ink starts at or right of the pen, so the rectangle needs no widening to the left.
  EXPECT_EQ(raw.boundingRect(glyph), ink);
  EXPECT_GE(ink.left(), 0.0);
  // For example, an advance of 16.4 with ink reaching 16.6 gives max(16, 17) = 17 columns.
  EXPECT_EQ(a.rect.right - a.rect.left + 1, std::max<long>(std::lround(advance), std::lround(std::ceil(ink.right()))))
      << advance << " " << ink.right();
  // For example, ink from -17.5 to 0 spans 0 - (-18) = 18 rows, keeping the faint top row.
  EXPECT_EQ(a.rect.bottom - a.rect.top + 1, std::ceil(ink.bottom()) - std::floor(ink.top()));
  // Its top stands as far above the writing position as the ink above the font's line, and
  // it ends 2 units below it, as the game's own "A" does.
  EXPECT_EQ(*a.baseline, std::floor(ink.top()) + 2);
  EXPECT_EQ(BottomBelowWriting(a), 2);
}

TEST(FontSheet, CapitalsShareOneBottomAndDescendersReachBelowIt) {
  const FontSheet sheet = GenerateFontSheet(DejaVu(24));
  const auto entries = ByEntry(sheet);
  // Flat-bottomed capitals end on the line; round ones overshoot it by less than a pixel,
  // whose faint row they keep.
  for (char c : std::string("ABDEFHIKLMNPRTVWXYZ")) {
    // For example, 'D' maps to entry 3 + 32 = 35.
    EXPECT_EQ(BottomBelowWriting(entries.at(c - 'A' + kA)), 2) << c;
  }
  for (char c : std::string("CGOSU")) {
    EXPECT_LE(BottomBelowWriting(entries.at(c - 'A' + kA)), 3) << c;
  }
  for (int entry : {kG, kP}) {
    // Entries kG and kP must reach at least 4 rows below the capitals' common bottom of 2.
    EXPECT_GE(BottomBelowWriting(entries.at(entry)), 2 + 4) << CharacterName(entry);
  }
}

// The four settings mix outline, shadows leftward and rightward, bold italic, automatic size with
// the Legacy target, and aliasing. Each must still give ink in every rectangle and fully
// transparent pixels everywhere outside them.
TEST(FontSheet, EveryGlyphHasInkInItsRectangleAndNoInkLiesOutside) {
  FontSheetSettings framed = DejaVu(20);
  framed.outlineWidth = 1;
  framed.shadowOffset = {1, 1};
  FontSheetSettings slanted = DejaVu(22);
  slanted.bold = true;
  slanted.italic = true;
  FontSheetSettings squashed = DejaVu(std::nullopt);
  squashed.target = SheetTarget::Legacy;
  squashed.shadowOffset = {-2, 2};
  FontSheetSettings aliased = DejaVu(18);
  aliased.antialiased = false;
  aliased.outlineWidth = 2;
  for (const FontSheetSettings& settings : {framed, slanted, squashed, aliased}) {
    const FontSheet sheet = GenerateFontSheet(settings);
    ASSERT_TRUE(sheet.fits);
    // Each of these settings is expected to cut all 106 entries, with nothing missing.
    EXPECT_EQ(sheet.table.proposals.size(), 106u);
    // Covered pixels are indexed y * 256 + x, which relies on the page being 256 x 256.
    std::vector<bool> covered(256 * 256, false);
    for (const Proposal& p : sheet.table.proposals) {
      EXPECT_TRUE(HasInk(sheet.picture, p.rect)) << CharacterName(p.index);
      for (int y = p.rect.top; y <= p.rect.bottom; ++y) {
        for (int x = p.rect.left; x <= p.rect.right; ++x) covered[static_cast<std::size_t>(y * 256 + x)] = true;
      }
    }
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        if (!covered[static_cast<std::size_t>(y * 256 + x)]) {
          // ASSERT stops at the first stray pixel instead of reporting thousands of them.
          ASSERT_EQ(qAlpha(sheet.picture.pixel(x, y)), 0) << x << "," << y << " at " << sheet.pixelSize;
        }
      }
    }
  }
}

TEST(FontSheet, ButtonShapesAndLabelsAreDrawnInTheGlyphColour) {
  FontSheetSettings settings = DejaVu(20);
  settings.colour = QColor(255, 0, 0);
  const FontSheet sheet = GenerateFontSheet(settings);
  const auto entries = ByEntry(sheet);
  // Entries 94 to 105 must each exist, be at least 8 wide, and have at least one fully opaque
  // pixel. Only fully opaque pixels are compared to the red, because partly transparent edge
  // pixels may blend.
  for (int entry = 94; entry <= 105; ++entry) {
    ASSERT_TRUE(entries.count(entry)) << entry;
    const UnitRect r = entries.at(entry).rect;
    EXPECT_TRUE(HasInk(sheet.picture, r)) << CharacterName(entry);
    EXPECT_GE(r.right - r.left + 1, 8) << CharacterName(entry);
    int opaque = 0;
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        const QRgb pixel = sheet.picture.pixel(x, y);
        if (qAlpha(pixel) == 255) {
          ++opaque;
          EXPECT_EQ(pixel, qRgb(255, 0, 0));
        }
      }
    }
    EXPECT_GT(opaque, 0) << CharacterName(entry);
  }
  // The shapes stand on the writing line like the capitals.
  EXPECT_EQ(BottomBelowWriting(entries.at(94)), 2);
  // The labels are wider than one letter.
  EXPECT_GT(entries.at(102).rect.right - entries.at(102).rect.left,
            entries.at(kA).rect.right - entries.at(kA).rect.left);
}

// Sizes that fit or not as the packer says for the generator's own glyphs; "largest that
// fits" finds the boundary.
TEST(FontSheet, LargestThatFitsIsTheBoundaryOfWhatFits) {
  // With no size given, the generator picks a size; the test only bounds it loosely.
  const FontSheet largest = GenerateFontSheet(DejaVu(std::nullopt));
  ASSERT_TRUE(largest.fits);
  EXPECT_GT(largest.pixelSize, 12);
  EXPECT_LT(largest.pixelSize, 60);
  EXPECT_EQ(largest.table.proposals.size(), 106u);

  struct Case {
    int size;
    bool fits;
  };
  // The found size and the size one above it mark the boundary, bracketed by a tiny size and a
  // huge one.
  for (const Case& c : {Case{8, true}, Case{largest.pixelSize, true}, Case{largest.pixelSize + 1, false},
                        Case{80, false}}) {
    const FontSheet sheet = GenerateFontSheet(DejaVu(c.size));
    EXPECT_EQ(sheet.fits, c.fits) << c.size;
    // A size must fail exactly when some problem reports that the glyphs do not fit the page.
    const bool says = std::any_of(sheet.table.problems.begin(), sheet.table.problems.end(), [](const std::string& p) {
      return p.find("do not fit on the 256 x 256 page") != std::string::npos;
    });
    EXPECT_EQ(says, !c.fits) << c.size;
  }
  // Packed in entry order, row by row, at least a pixel apart and from the edges.
  const auto& ps = largest.table.proposals;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    // A margin of at least 1 pixel: no rectangle touches row or column 0 or 255.
    EXPECT_GE(std::min(ps[i].rect.left, ps[i].rect.top), 1);
    EXPECT_LE(std::max(ps[i].rect.right, ps[i].rect.bottom), 254);
    if (i == 0) continue;
    EXPECT_LT(ps[i - 1].index, ps[i].index);
    const bool sameRow = ps[i].rect.top == ps[i - 1].rect.top;
    if (sameRow) {
      // The + 2 leaves at least one empty column between neighbours; a right edge at 40 needs the
      // next left edge at 42 or more.
      EXPECT_GE(ps[i].rect.left, ps[i - 1].rect.right + 2);
    } else {
      EXPECT_GT(ps[i].rect.top, ps[i - 1].rect.top);
    }
    // Every pair is checked, not only neighbours, because rows can overlap. Two rectangles are
    // apart when some axis has a gap of at least one pixel.
    for (std::size_t k = 0; k < i; ++k) {
      const UnitRect a = ps[i].rect;
      const UnitRect b = ps[k].rect;
      const bool apart = a.left > b.right + 1 || b.left > a.right + 1 || a.top > b.bottom + 1 || b.top > a.bottom + 1;
      EXPECT_TRUE(apart) << CharacterName(ps[i].index) << " touches " << CharacterName(ps[k].index);
    }
  }
}

TEST(FontSheet, LegacyTargetSquashesTheGlyphsByTheGamesStretch) {
  FontSheetSettings settings = DejaVu(40);
  const FontSheet custom = GenerateFontSheet(settings);
  settings.target = SheetTarget::Legacy;
  const FontSheet legacy = GenerateFontSheet(settings);
  const Proposal tall = ByEntry(custom).at(kH);
  const Proposal squashed = ByEntry(legacy).at(kH);
  const int customHeight = tall.rect.bottom - tall.rect.top + 1;
  const int legacyHeight = squashed.rect.bottom - squashed.rect.top + 1;
  // Legacy height is about half the custom height and width about 0.8 of it, within one pixel for
  // rounding; the glyph still ends 2 below the line.
  EXPECT_NEAR(legacyHeight, customHeight / 2.0, 1.0);
  EXPECT_NEAR(squashed.rect.right - squashed.rect.left + 1, (tall.rect.right - tall.rect.left + 1) * 0.8, 1.0);
  EXPECT_EQ(BottomBelowWriting(squashed), 2);
  // Converted to maps so .at() fails the test on a missing field.
  const std::map<ParameterField, std::string> fields(legacy.parameters.begin(), legacy.parameters.end());
  EXPECT_EQ(fields.at(ParameterField::Resolution1), "240");
  EXPECT_EQ(fields.at(ParameterField::Resolution2), "512");
  EXPECT_EQ(fields.at(ParameterField::AddPixelsLeft), "0");
  EXPECT_EQ(fields.at(ParameterField::AddPixelsRight), "0");
  EXPECT_EQ(fields.at(ParameterField::BaselineAbs), "0");
  const std::map<ParameterField, std::string> customFields(custom.parameters.begin(), custom.parameters.end());
  EXPECT_EQ(customFields.at(ParameterField::Resolution1), "600");
  EXPECT_EQ(customFields.at(ParameterField::Resolution2), "800");
}

// DejaVu Math TeX Gyre has no comma above in any form.
TEST(FontSheet, ACharacterTheFontLacksIsListedAndLeftUncutUnlessFallbackIsAllowed) {
  // A negative id means the file could not be added, as the last check of SettingsThatMakeNoSheet
  // shows.
  const AddedFontFile added = AddFontFile("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf");
  ASSERT_GE(added.id, 0);
  FontSheetSettings settings;
  settings.family = added.family;
  settings.fontFile = added.id;
  settings.pixelSize = 16;
  const FontSheet strict = GenerateFontSheet(settings);
  ASSERT_EQ(strict.missing.size(), 1u);
  EXPECT_EQ(strict.missing[0].entry, kCommaAbove);
  EXPECT_FALSE(strict.missing[0].drawnFromFallback);
  EXPECT_FALSE(ByEntry(strict).count(kCommaAbove));
  EXPECT_EQ(strict.table.proposals.size(), 105u);
  // The uncut entry reads back from the sheet's table as a default GlyphEntry.
  EXPECT_EQ(strict.Table().At(kCommaAbove), GlyphEntry{});

  settings.allowFallback = true;
  const FontSheet allowed = GenerateFontSheet(settings);
  ASSERT_EQ(allowed.missing.size(), 1u);
  // The fallback family is looked up either way. allowFallback only decides whether it is drawn,
  // and it can be drawn only if a family was found.
  EXPECT_EQ(allowed.missing[0].fallbackFamily, strict.missing[0].fallbackFamily);
  EXPECT_EQ(allowed.missing[0].drawnFromFallback, !strict.missing[0].fallbackFamily.isEmpty());
  EXPECT_EQ(ByEntry(allowed).count(kCommaAbove) == 1, allowed.missing[0].drawnFromFallback);
}

TEST(FontSheet, SettingsThatMakeNoSheetGiveAnEmptyPageAndTheReason) {
  struct Case {
    QString family;
    std::optional<int> size;
    std::string reason;
  };
  // Each reason is matched as a substring of the single problem text. Sizes 0 and 1000 fall on
  // either side of the 1 to 255 range.
  for (const Case& c : {Case{"No Such Family Anywhere", 16, "is not installed"}, Case{"", 16, "Choose a font."},
                        Case{"DejaVu Sans", 0, "The pixel size must be 1 to 255."},
                        Case{"DejaVu Sans", 1000, "The pixel size must be 1 to 255."}}) {
    FontSheetSettings settings = DejaVu(c.size);
    settings.family = c.family;
    const FontSheet sheet = GenerateFontSheet(settings);
    EXPECT_TRUE(sheet.table.proposals.empty());
    EXPECT_FALSE(sheet.fits);
    // Even with no glyphs, the page keeps its 256 x 256 size.
    EXPECT_EQ(sheet.picture.size(), QSize(256, 256));
    ASSERT_EQ(sheet.table.problems.size(), 1u);
    EXPECT_NE(sheet.table.problems[0].find(c.reason), std::string::npos) << sheet.table.problems[0];
  }
  EXPECT_LT(AddFontFile("/nonexistent/font.ttf").id, 0);
}

// DejaVu Serif's file renamed "DejaVu Sans", by its own maker and by another, and a damaged
// copy whose outlines are blanked: each is drawn from its file, and the installed DejaVu Sans
// gives what it gave before.
TEST(FontSheet, AFontFileIsDrawnFromItselfWhateverItsFamilyName) {
  const QString serifFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  FontSheetSettings serifSettings = DejaVu(16);
  serifSettings.family = "DejaVu Serif";
  const FontSheet serif = GenerateFontSheet(serifSettings);
  const FontSheet sans = GenerateFontSheet(DejaVu(16));
  ASSERT_TRUE(serif.fits && sans.fits);
  // The two pictures must differ, or the comparisons below could not tell which font was drawn.
  ASSERT_NE(serif.picture, sans.picture);

  QByteArray blanked = test::RenamedFont(serifFile, "DejaVu Sans");
  // The glyf table's offset and length are located, then zeroed in place so the file keeps its
  // size but loses its outlines.
  const auto [glyphs, length] = test::FontTable(blanked, "glyf");
  ASSERT_GT(length, 0);
  blanked.replace(glyphs, length, QByteArray(length, '\0'));
  const struct {
    const char* name;
    QByteArray bytes;
    bool damaged;
  } cases[] = {
      {"same maker", test::RenamedFont(serifFile, "DejaVu Sans"), false},
      {"another maker", test::RenamedFont(serifFile, "DejaVu Sans", "TEST"), false},
      {"damaged", blanked, true},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(QString::fromLatin1(c.name) + ".ttf");
    ASSERT_TRUE(test::WriteFontFile(path, c.bytes));
    const AddedFontFile added = AddFontFile(path);
    ASSERT_GE(added.id, 0);
    // Every variant reports the renamed family, the same family name as the installed font.
    EXPECT_EQ(added.family, "DejaVu Sans");
    FontSheetSettings settings = DejaVu(16);
    settings.fontFile = added.id;
    const FontSheet sheet = GenerateFontSheet(settings);
    // The damaged file must not quietly fall back to the installed DejaVu Sans outlines.
    if (c.damaged) {
      EXPECT_FALSE(ByEntry(sheet).count(kA));  // no outline in the file: not the installed "A"
    } else {
      EXPECT_EQ(sheet.table.problems, serif.table.problems);
      EXPECT_EQ(sheet.table.proposals, serif.table.proposals);
      EXPECT_EQ(sheet.picture, serif.picture);
    }
    // Adding a file with the same family name must not change what the installed font draws.
    const FontSheet installed = GenerateFontSheet(DejaVu(16));
    EXPECT_EQ(installed.table.problems, sans.table.problems);
    EXPECT_EQ(installed.table.proposals, sans.table.proposals);
    EXPECT_EQ(installed.picture, sans.picture);
  }
}

TEST(FontSheet, WithoutAntialiasingEveryPixelIsEmptyOrFull) {
  FontSheetSettings settings = DejaVu(16);
  settings.antialiased = false;
  const FontSheet sheet = GenerateFontSheet(settings);
  ASSERT_TRUE(sheet.fits);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int alpha = qAlpha(sheet.picture.pixel(x, y));
      // Without antialiasing, any partial alpha anywhere on the page fails.
      ASSERT_TRUE(alpha == 0 || alpha == 255) << x << "," << y << ": " << alpha;
    }
  }
}

TEST(FontSheet, OutlineAndShadowWidenTheRectangle) {
  const Proposal plain = ByEntry(GenerateFontSheet(DejaVu(20))).at(kH);
  FontSheetSettings settings = DejaVu(20);
  settings.outlineWidth = 2;
  settings.shadowOffset = {2, 3};
  const FontSheet sheet = GenerateFontSheet(settings);
  const Proposal framed = ByEntry(sheet).at(kH);
  // The height grows by the outline on both sides plus the shadow's drop: 2 + 2 + 3 = 7.
  EXPECT_EQ(framed.rect.bottom - framed.rect.top, plain.rect.bottom - plain.rect.top + 4 + 3);
  // The width grows by at least the outline on both sides; the shadow's sideways shift can add
  // more.
  EXPECT_GE(framed.rect.right - framed.rect.left, plain.rect.right - plain.rect.left + 4);
  // The outline ends 2 pixels below the line and the shadow 3 more.
  EXPECT_EQ(BottomBelowWriting(framed), 2 + 2 + 3);
  // The widening is also recorded in the sheet's widened list.
  EXPECT_FALSE(sheet.widened.empty());
}

}  // namespace
}  // namespace tesnik
