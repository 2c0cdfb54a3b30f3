#include "ui/sheet/font_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/glyph_characters.h"
#include "slice/glyph_packer.h"
#include "slice/sheet_baselines.h"

namespace tesnik {

namespace {

constexpr qreal kEdgeSlack = 1e-3;  // float noise on an ink edge that lies on a pixel edge
constexpr int kReferenceSize = 32;  // the pixel size a font is looked into at

// One glyph of a font, placed on the pen line of its entry.
struct Piece {
  int font = 0;  // into the generator's fonts
  quint32 glyph = 0;
  qreal x = 0;
};

// Where an entry comes from: the characters of the fonts that draw it, or a button's shape.
// Not found: the font lacks a character of it (and no fallback may draw it).
struct Source {
  std::vector<std::pair<int, char32_t>> characters;  // font index and character
  std::vector<quint32> glyphs;
  std::optional<ButtonSymbol> shape;
  bool found = false;
};

// An entry as drawn at one size, the pen at (0, 0) on the writing line, y growing downwards.
struct Art {
  std::vector<Piece> pieces;
  QPainterPath shape;  // a button's shape, filled
  qreal advance = 0;
  QRectF ink;  // the glyph's own ink, before outline and shadow
};

// An entry's cell on the page, in page pixels: the pen lies at (penX, penY) from its top left.
struct Cell {
  int width = 0;
  int height = 0;
  int penX = 0;
  int penY = 0;
  bool widened = false;
};

QFont MakeFont(const FontSheetSettings& settings, const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(settings.bold);
  font.setItalic(settings.italic);
  font.setKerning(false);
  // Unhinted outlines keep the drawn ink inside the box the outline gives.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(settings.antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

// The characters an entry may be drawn from, best first. A mark prefers the spacing marks made
// for setting over letters (U+02C6, U+02DC...) to the ASCII ^ and ~, which most fonts draw as
// operators at mid height.
std::vector<char32_t> CandidatesOf(int entry) {
  const auto points = GlyphCharacters::CodePointsOf(entry);
  std::vector<char32_t> candidates(points.begin(), points.end());
  if (entry >= 58 && entry <= 63) {
    std::stable_partition(candidates.begin(), candidates.end(), [](char32_t c) { return c > 0x7F; });
  }
  return candidates;
}

QString TextOf(char32_t c) {
  return QString::fromUcs4(&c, 1);
}

quint32 GlyphOf(const QRawFont& font, char32_t c) {
  if (!font.supportsCharacter(static_cast<uint>(c))) return 0;
  const QList<quint32> glyphs = font.glyphIndexesForString(TextOf(c));
  return glyphs.isEmpty() ? 0 : glyphs.front();
}

// The font Qt's own fallback draws `c` from when `font` lacks it, found by laying it out.
std::optional<QRawFont> FallbackFont(const QFont& font, char32_t c) {
  QTextLayout layout(TextOf(c), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (GlyphOf(run.rawFont(), c) != 0) return run.rawFont();
  }
  return std::nullopt;
}

// A button's shape in a box `size` pixels high standing on the writing line, `bearing` pixels
// from the pen; strokes are an eighth of the size.
QPainterPath ButtonShape(ButtonSymbol symbol, qreal size, qreal bearing) {
  const qreal stroke = std::max<qreal>(1.0, std::round(size / 8));
  const QRectF box(bearing + stroke / 2, -size + stroke / 2, size - stroke, size - stroke);
  QPainterPath outline;
  switch (symbol) {
    case ButtonSymbol::Cross:
      outline.moveTo(box.topLeft());
      outline.lineTo(box.bottomRight());
      outline.moveTo(box.topRight());
      outline.lineTo(box.bottomLeft());
      break;
    case ButtonSymbol::Square:
      outline.addRect(box);
      break;
    case ButtonSymbol::Circle:
      outline.addEllipse(box);
      break;
    case ButtonSymbol::Triangle:
      outline.moveTo(box.center().x(), box.top());
      outline.lineTo(box.bottomRight());
      outline.lineTo(box.bottomLeft());
      outline.closeSubpath();
      break;
    default: {
      // An arrow pointing right in a unit square, turned to its direction.
      QPainterPath arrow;
      arrow.addPolygon(QPolygonF({{0, 0.35}, {0.5, 0.35}, {0.5, 0.08}, {1, 0.5}, {0.5, 0.92},
                                  {0.5, 0.65}, {0, 0.65}, {0, 0.35}}));
      const int turns = symbol == ButtonSymbol::Down ? 1 : symbol == ButtonSymbol::Left ? 2
                      : symbol == ButtonSymbol::Up   ? 3 : 0;
      QTransform transform;
      transform.translate(bearing, -size);
      transform.scale(size, size);
      transform.translate(0.5, 0.5);
      transform.rotate(90.0 * turns);
      transform.translate(-0.5, -0.5);
      return transform.map(arrow);
    }
  }
  QPainterPathStroker stroker;
  stroker.setWidth(stroke);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  QPainterPath filled = stroker.createStroke(outline);
  filled.setFillRule(Qt::WindingFill);
  return filled;
}

// The font files read this run, indexed by their id.
struct FontFileData {
  AddedFontFile file;
  QByteArray bytes;
};

std::vector<FontFileData>& FontFiles() {
  static std::vector<FontFileData> files;
  return files;
}

const FontFileData* FontFileOf(int id) {
  const std::vector<FontFileData>& files = FontFiles();
  return id >= 0 && id < static_cast<int>(files.size()) ? &files[static_cast<std::size_t>(id)] : nullptr;
}

// Installed, from any maker: Qt names a family that several makers give "Family [Maker]".
bool IsInstalledFamily(const QString& family) {
  const QString qualified = family + QStringLiteral(" [");
  for (const QString& known : QFontDatabase::families()) {
    if (known.compare(family, Qt::CaseInsensitive) == 0) return true;
    if (known.startsWith(qualified, Qt::CaseInsensitive) && known.endsWith(QLatin1Char(']'))) return true;
  }
  return false;
}

QImage EmptyPage() {
  QImage page(GlyphPacker::kPageSize, GlyphPacker::kPageSize, QImage::Format_ARGB32);
  page.fill(Qt::transparent);
  return page;
}

// A distance in the font's pixels moved to the nearest whole pixel of the page, which `scale` of
// them make: a glyph drawn from a fraction of a pixel may be snapped by the rasteriser and leave
// the ink box that its rectangle was made from.
qreal OnPixel(qreal distance, qreal scale) {
  return std::round(distance * scale) / scale;
}

class Generator {
 public:
  explicit Generator(const FontSheetSettings& settings)
      : settings_(settings),
        scaleX_(settings.target == SheetTarget::Legacy ? kLegacyWidthFactor : 1.0),
        scaleY_(settings.target == SheetTarget::Legacy ? kLegacyHeightFactor : 1.0),
        packer_(std::max(1, settings.gap)) {}

  FontSheet Run() {
    FontSheet sheet;
    const bool legacy = settings_.target == SheetTarget::Legacy;
    sheet.parameters = {{ParameterField::Resolution1, legacy ? "240" : "600"},
                        {ParameterField::Resolution2, legacy ? "512" : "800"},
                        {ParameterField::AddPixelsLeft, "0"},
                        {ParameterField::AddPixelsRight, "0"},
                        {ParameterField::BaselineAbs, "0"}};
    std::vector<std::string>& problems = sheet.table.problems;
    if (settings_.family.isEmpty()) {
      problems.push_back("Choose a font.");
      sheet.picture = EmptyPage();
      return sheet;
    }
    if (settings_.fontFile >= 0) {
      const FontFileData* file = FontFileOf(settings_.fontFile);
      if (file == nullptr) {
        problems.push_back("The font file was not added; add it again.");
        sheet.picture = EmptyPage();
        return sheet;
      }
      fileBytes_ = file->bytes;
      if (settings_.bold || settings_.italic) {
        problems.push_back("Bold and italic are drawn for installed fonts only: the font file " +
                           QFileInfo(file->file.path).fileName().toStdString() + " is drawn as it is.");
      }
    } else if (!IsInstalledFamily(settings_.family)) {
      problems.push_back("The font " + settings_.family.toStdString() +
                         " is not installed; add its file or choose another.");
      sheet.picture = EmptyPage();
      return sheet;
    }
    if (settings_.pixelSize && (*settings_.pixelSize < 1 || *settings_.pixelSize > kLargestPixelSize)) {
      problems.push_back("The pixel size must be 1 to " + std::to_string(kLargestPixelSize) + ".");
      sheet.picture = EmptyPage();
      return sheet;
    }
    Resolve(sheet);

    int size = settings_.pixelSize.value_or(0);
    if (!settings_.pixelSize) {
      const std::optional<int> largest = packer_.LargestFittingSize(
          kSmallestPixelSize, kLargestPixelSize, [this](int s) { return SizesAt(s); });
      if (!largest) {
        problems.push_back("Even at " + std::to_string(kSmallestPixelSize) +
                           " pixels the glyphs do not fit on the 256 x 256 page.");
      }
      size = largest.value_or(kSmallestPixelSize);
    }
    sheet.pixelSize = size;
    const GlyphSizes sizes = SizesAt(size);
    const PackedPage page = packer_.Pack(sizes);
    sheet.fits = page.fits;
    if (!page.fits && settings_.pixelSize) {
      problems.push_back("At " + std::to_string(size) +
                         " pixels the glyphs do not fit on the 256 x 256 page: there is no room from " +
                         CharacterName(page.firstMisfit.value_or(0)) + " on.");
    }
    Draw(sheet, page);
    return sheet;
  }

 private:
  // Finds every entry's characters in the font (or, where it lacks one, in Qt's fallback).
  void Resolve(FontSheet& sheet) {
    const QFont font = MakeFont(settings_, settings_.family, kReferenceSize);
    fonts_ = {font};
    primary_ = RawFont(0, kReferenceSize);
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      Source& source = sources_[static_cast<std::size_t>(entry)];
      source.shape = GlyphCharacters::ButtonOf(entry);
      std::vector<std::vector<char32_t>> wanted;  // each character, with its alternatives
      if (!source.shape) {
        wanted.push_back(CandidatesOf(entry));
      } else {
        const std::string label = GlyphCharacters::ButtonLabel(*source.shape);
        if (label.empty()) {
          source.found = true;
          continue;
        }
        source.shape.reset();
        for (char c : label) wanted.push_back({static_cast<char32_t>(c)});
      }
      source.found = true;
      for (const std::vector<char32_t>& alternatives : wanted) {
        if (!Find(alternatives, font, entry, source, sheet)) source.found = false;
      }
    }
  }

  bool Find(const std::vector<char32_t>& alternatives, const QFont& font, int entry, Source& source,
            FontSheet& sheet) {
    for (char32_t c : alternatives) {
      if (const quint32 glyph = GlyphOf(primary_, c)) {
        source.characters.push_back({0, c});
        source.glyphs.push_back(glyph);
        return true;
      }
    }
    MissingCharacter missing{entry, {}, false};
    for (char32_t c : alternatives) {
      const std::optional<QRawFont> fallback = FallbackFont(font, c);
      if (!fallback) continue;
      missing.fallbackFamily = fallback->familyName();
      if (settings_.allowFallback) {
        source.characters.push_back({FontIndex(missing.fallbackFamily), c});
        source.glyphs.push_back(GlyphOf(*fallback, c));
        missing.drawnFromFallback = true;
      }
      break;
    }
    const std::string name = CharacterName(entry);
    const std::string family = settings_.family.toStdString();
    if (missing.fallbackFamily.isEmpty()) {
      sheet.table.problems.push_back(name + " is not in " + family +
                                     ", nor in any font Qt falls back to: it is left uncut.");
    } else if (missing.drawnFromFallback) {
      sheet.table.problems.push_back(name + " is not in " + family + ": it is drawn from " +
                                     missing.fallbackFamily.toStdString() + ".");
    } else {
      sheet.table.problems.push_back(name + " is not in " + family + ": it is left uncut (Qt would draw it from " +
                                     missing.fallbackFamily.toStdString() + ").");
    }
    // A label keeps one entry in the list however many of its characters are lacking.
    if (sheet.missing.empty() || sheet.missing.back().entry != entry) sheet.missing.push_back(missing);
    return missing.drawnFromFallback;
  }

  // The font at `index` of fonts_ at `size` pixels: the chosen font from its file when the
  // settings name one.
  QRawFont RawFont(std::size_t index, int size) const {
    if (index == 0 && !fileBytes_.isEmpty()) return QRawFont(fileBytes_, size, QFont::PreferNoHinting);
    QFont font = fonts_[index];
    font.setPixelSize(size);
    return QRawFont::fromFont(font);
  }

  // A fallback's index; the chosen font is never its own fallback, whatever their names.
  int FontIndex(const QString& family) {
    for (std::size_t i = 1; i < fonts_.size(); ++i) {
      if (fonts_[i].family() == family) return static_cast<int>(i);
    }
    fonts_.push_back(MakeFont(settings_, family, kReferenceSize));
    return static_cast<int>(fonts_.size() - 1);
  }

  // The fonts at `size` pixels and every entry as drawn at that size.
  void MakeArts(int size) {
    if (size == artSize_) return;
    artSize_ = size;
    sized_.clear();
    // Through QFont, so that Qt's font cache keeps each size's engine and its drawn glyphs.
    for (std::size_t i = 0; i < fonts_.size(); ++i) sized_.push_back(RawFont(i, size));
    const QRawFont& primary = sized_[0];
    const qreal capHeight = primary.capHeight() > 0 ? primary.capHeight() : primary.ascent() * 0.7;
    const qreal buttonSize = std::max<qreal>(3.0, std::round(capHeight));
    const qreal bearing = std::max<qreal>(1.0, std::round(buttonSize / 10));
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      const Source& source = sources_[static_cast<std::size_t>(entry)];
      Art& art = arts_[static_cast<std::size_t>(entry)];
      art = Art{};
      if (!source.found) continue;
      if (source.shape) {
        art.shape = ButtonShape(*source.shape, buttonSize, bearing);
        art.advance = buttonSize + 2 * bearing;
        art.ink = art.shape.boundingRect();
        continue;
      }
      for (std::size_t k = 0; k < source.glyphs.size(); ++k) {
        const QRawFont& font = sized_[static_cast<std::size_t>(source.characters[k].first)];
        const quint32 glyph = source.glyphs[k];
        const qreal x = OnPixel(art.advance, scaleX_);
        art.pieces.push_back({source.characters[k].first, glyph, x});
        // The font's ink box, its edges rounded outwards to whole pixels.
        const QRectF ink = font.boundingRect(glyph).translated(x, 0);
        if (!ink.isEmpty()) art.ink = art.ink.isNull() ? ink : art.ink.united(ink);
        art.advance += font.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
      }
    }
  }

  // The shadow's offset, on whole pixels of the page.
  QPointF ShadowOffset() const {
    return {OnPixel(settings_.shadowOffset.x(), scaleX_), OnPixel(settings_.shadowOffset.y(), scaleY_)};
  }

  // The ink with the outline and the shadow, in page pixels.
  QRectF FullInk(const Art& art) const {
    const qreal w = std::max(0, settings_.outlineWidth);
    QRectF ink = art.ink.adjusted(-w, -w, w, w);
    if (!settings_.shadowOffset.isNull()) ink = ink.united(ink.translated(ShadowOffset()));
    return {ink.left() * scaleX_, ink.top() * scaleY_, ink.width() * scaleX_, ink.height() * scaleY_};
  }

  Cell CellOf(const Art& art) const {
    Cell cell;
    if (art.ink.isEmpty()) return cell;
    const QRectF ink = FullInk(art);
    const int advance = static_cast<int>(std::lround(art.advance * scaleX_));
    const int inkLeft = static_cast<int>(std::floor(ink.left() + kEdgeSlack));
    const int inkRight = static_cast<int>(std::ceil(ink.right() - kEdgeSlack));
    const int left = std::min(0, inkLeft);
    const int right = std::max(advance, inkRight);
    const int top = static_cast<int>(std::floor(ink.top() + kEdgeSlack));
    const int bottom = static_cast<int>(std::ceil(ink.bottom() - kEdgeSlack));
    cell.width = right - left;
    cell.height = bottom - top;
    cell.penX = -left;
    cell.penY = -top;
    // Rounding the advance to whole pixels is no widening; ink well past it is.
    cell.widened = ink.left() < -0.5 || ink.right() > art.advance * scaleX_ + 0.5;
    return cell;
  }

  GlyphSizes SizesAt(int size) {
    MakeArts(size);
    GlyphSizes sizes;
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      const Cell cell = CellOf(arts_[static_cast<std::size_t>(entry)]);
      cells_[static_cast<std::size_t>(entry)] = cell;
      if (cell.width > 0 && cell.height > 0) sizes[static_cast<std::size_t>(entry)] = PixelSize{cell.width, cell.height};
    }
    return sizes;
  }

  // Draws one layer of every placed glyph in one colour, `offset` pixels of the font away from
  // its pen: the glyphs of each font as one run, the shapes and outlines as one path.
  void DrawLayer(QPainter& painter, const std::vector<std::optional<QPointF>>& pens, QPointF offset,
                 const QColor& colour, bool glyphs, bool outlines) const {
    std::vector<QList<quint32>> indexes(sized_.size());
    std::vector<QList<QPointF>> positions(sized_.size());
    QPainterPath paths;
    paths.setFillRule(Qt::WindingFill);
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      const std::optional<QPointF>& at = pens[static_cast<std::size_t>(entry)];
      if (!at) continue;
      const QPointF pen = *at + offset;
      const Art& art = arts_[static_cast<std::size_t>(entry)];
      if (outlines) paths.addPath(outlines_[static_cast<std::size_t>(entry)].translated(pen));
      if (!glyphs) continue;
      if (!art.shape.isEmpty()) paths.addPath(art.shape.translated(pen));
      for (const Piece& piece : art.pieces) {
        indexes[static_cast<std::size_t>(piece.font)].append(piece.glyph);
        positions[static_cast<std::size_t>(piece.font)].append(pen + QPointF(piece.x, 0));
      }
    }
    painter.setPen(colour);
    for (std::size_t font = 0; font < sized_.size(); ++font) {
      if (indexes[font].isEmpty()) continue;
      QGlyphRun run;
      run.setRawFont(sized_[font]);
      run.setGlyphIndexes(indexes[font]);
      run.setPositions(positions[font]);
      painter.drawGlyphRun(QPointF(0, 0), run);
    }
    if (!paths.isEmpty()) painter.fillPath(paths, colour);
  }

  QPainterPath OutlineOf(const Art& art) const {
    QPainterPath path = art.shape;
    for (const Piece& piece : art.pieces) {
      path.addPath(sized_[static_cast<std::size_t>(piece.font)].pathForGlyph(piece.glyph).translated(piece.x, 0));
    }
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * settings_.outlineWidth);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath outline = stroker.createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    return outline;
  }

  void Draw(FontSheet& sheet, const PackedPage& page) {
    const bool outlined = settings_.outlineWidth > 0;
    // Each glyph's pen in the painter's squashed coordinates.
    std::vector<std::optional<QPointF>> pens(GlyphTable::kCount);
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      const auto& box = page.boxes[static_cast<std::size_t>(entry)];
      if (!box) continue;
      const Cell& cell = cells_[static_cast<std::size_t>(entry)];
      pens[static_cast<std::size_t>(entry)] =
          QPointF((box->left + cell.penX) / scaleX_, (box->top + cell.penY) / scaleY_);
      if (outlined) outlines_[static_cast<std::size_t>(entry)] = OutlineOf(arts_[static_cast<std::size_t>(entry)]);
      const UnitRect rect = UnitsOfBox(*box, GlyphPacker::kPageSize, GlyphPacker::kPageSize);
      sheet.table.proposals.push_back({entry, rect, BaselineOnLine(rect.top, box->top + cell.penY)});
      if (cell.widened) sheet.widened.push_back(entry);
    }

    QImage canvas(GlyphPacker::kPageSize, GlyphPacker::kPageSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, settings_.antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, settings_.antialiased);
    if (scaleX_ != 1.0 || scaleY_ != 1.0) painter.scale(scaleX_, scaleY_);
    if (!settings_.shadowOffset.isNull()) {
      DrawLayer(painter, pens, ShadowOffset(), settings_.shadowColour, true, outlined);
    }
    if (outlined) DrawLayer(painter, pens, {}, settings_.outlineColour, false, true);
    DrawLayer(painter, pens, {}, settings_.colour, true, false);
    painter.end();
    canvas.convertTo(QImage::Format_ARGB32);  // in place: the page is large for the heap
    sheet.picture = std::move(canvas);
    if (!SetMarksOverLetterX(sheet.table.proposals)) {
      sheet.table.problems.push_back("The font has no \"x\" to set the accents over: they stand on the writing "
                                     "line and will sit too high over letters in the game.");
    }
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      const Source& source = sources_[static_cast<std::size_t>(entry)];
      if (source.found && cells_[static_cast<std::size_t>(entry)].height == 0) {
        sheet.table.problems.push_back(CharacterName(entry) + " has no ink in the font and is left uncut.");
      }
    }
  }

  const FontSheetSettings& settings_;
  const double scaleX_;
  const double scaleY_;
  const GlyphPacker packer_;
  std::vector<QFont> fonts_;  // the chosen font first, then the fallbacks in use
  QByteArray fileBytes_;      // the chosen font's file, when it is drawn from one
  QRawFont primary_;
  std::vector<QRawFont> sized_;  // the same at the size of the arts
  std::array<Source, GlyphTable::kCount> sources_{};
  std::array<Art, GlyphTable::kCount> arts_{};
  std::array<Cell, GlyphTable::kCount> cells_{};
  std::array<QPainterPath, GlyphTable::kCount> outlines_{};
  int artSize_ = -1;
};

}  // namespace

GlyphTable FontSheet::Table() const {
  GlyphTable entries;
  for (const Proposal& proposal : table.proposals) {
    entries.Set(proposal.index, proposal.rect.ToEntry(proposal.baseline.value_or(0)));
  }
  return entries;
}

FontSheet GenerateFontSheet(const FontSheetSettings& settings) {
  return Generator(settings).Run();
}

AddedFontFile AddFontFile(const QString& path) {
  // A font of a collection or of a whole script is large; no font is larger than this.
  constexpr qint64 kLargestFontFile = qint64{256} << 20;
  std::vector<FontFileData>& files = FontFiles();
  for (const FontFileData& known : files) {
    if (known.file.path == path) return known.file;
  }
  // Only a regular file is opened: a pipe or a device would block.
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path.toLocal8Bit().toStdString()), error)) return {};
  QFile file(path);
  if (file.size() > kLargestFontFile || !file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.read(kLargestFontFile);
  const QRawFont font(bytes, kReferenceSize, QFont::PreferNoHinting);
  if (!font.isValid() || font.familyName().isEmpty()) return {};
  AddedFontFile added{static_cast<int>(files.size()), font.familyName(), path};
  if (!IsInstalledFamily(added.family)) QFontDatabase::addApplicationFontFromData(bytes);
  files.push_back({added, bytes});
  return added;
}

}  // namespace tesnik
