#include "game/game_text_layout.h"

#include <algorithm>
#include <string_view>

#include "game/game_string.h"

namespace tesnik {

namespace {

constexpr int kPlainMargin = 8;  // the preview's plain text starts 8 pixels in from the left and top
constexpr int kEmptyLineStep = 16;  // PrintString: an empty line between two breaks
constexpr int kLineGap = 2;  // PrintString: between the bottom of a line and the top of the next
constexpr int kCompressedTopShift = 4;  // the controls screen starts its list at font_height - 4
// A gap in a line with nothing measured reaches as high and as low as a tab would.
constexpr int kGapTop = -12;
constexpr int kGapBottom = 2;

template <class Value>
void AppendOnce(std::vector<Value>& list, const std::vector<Value>& items) {
  for (const Value& item : items) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
}

}  // namespace

// PrintString: the pen start of a line, from the line's length cut to 16 bits.
int PenStart(int x, int length, GameAlignment alignment) {
  const int measured = GameShort(length);
  switch (alignment) {
    case GameAlignment::Centre: return x - (measured >> 1);
    case GameAlignment::Right: return x - measured;
    case GameAlignment::Left: break;
  }
  return x;
}

LineMove MovedAway(const std::vector<LineShape>& lines, std::size_t line) {
  const std::size_t count = lines.size();
  if (line >= count || lines[line].measured) return {};
  // Whether PrintString reaches a line by the ordinary break that uses its top.
  const auto reachedByBreak = [&](std::size_t at) { return at >= 1 && !(lines[at].empty && at + 1 < count); };
  // An empty last line moves nothing that is drawn.
  const bool topUsed = reachedByBreak(line) && !(lines[line].empty && line + 1 == count);
  const bool bottomUsed = line + 1 < count && reachedByBreak(line + 1) && (line == 0 || reachedByBreak(line));
  return {topUsed, bottomUsed};
}

std::vector<int> LinesMovedAway(const std::vector<LineShape>& lines) {
  std::vector<int> found;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const LineMove move = MovedAway(lines, line);
    if (move.itself || move.later) found.push_back(static_cast<int>(line));
  }
  return found;
}

GameTextLayout::GameTextLayout(const GameFont& font, std::string bytes, GameTextSettings settings)
    : font_(font), bytes_(std::move(bytes)), settings_(settings) {
  if (const std::size_t end = bytes_.find('\0'); end != std::string::npos) bytes_.resize(end);
  const auto lines = static_cast<std::size_t>(std::count(bytes_.begin(), bytes_.end(), static_cast<char>(kGameLineBreak))) + 1;
  lineStarts_.reserve(lines);
  lineEnds_.reserve(lines);
  std::size_t start = 0;
  while (true) {
    const std::size_t lineBreak = bytes_.find(static_cast<char>(kGameLineBreak), start);
    lineStarts_.push_back(start);
    lineEnds_.push_back(lineBreak == std::string::npos ? bytes_.size() : lineBreak);
    if (lineBreak == std::string::npos) break;
    start = lineBreak + 1;
  }
  LayOutAll();
  PlaceOrigins();
}

void GameTextLayout::LayOutAll() {
  lines_.clear();
  lines_.reserve(lineStarts_.size());
  for (std::size_t line = 0; line < lineStarts_.size(); ++line) {
    const std::string_view bytes(bytes_.data() + lineStarts_[line], lineEnds_[line] - lineStarts_[line]);
    lines_.push_back(LayOutLine(font_, bytes, ColourIn(line), settings_.small));
  }
}

// Plain text is one string: its colour goes on from line to line. Every menu item is a
// string of its own.
std::uint8_t GameTextLayout::ColourIn(std::size_t line) const {
  if (settings_.kind == GameTextKind::Plain && line > 0) return lines_[line - 1].colourOut;
  return settings_.colour;
}

GameTextLayout::Changes GameTextLayout::Update(const GameFont& font) {
  const EntrySet changed = font_.ChangedEntries(font);
  const bool everyLine = font.BlankWidth() != font_.BlankWidth();
  // Where a line starts (PlaceOrigins, after PrintString and GetStringLength) depends on the
  // screen, the menus' spacing and the extents of the lines: the top and bottom of each, and
  // the length of each that is centred or right-justified.
  const bool lengthPlaces = settings_.kind == GameTextKind::Menu || settings_.alignment != GameAlignment::Left;
  bool originsKept = font.Screen() == font_.Screen() && font.FontHeight() == font_.FontHeight();
  font_ = font;
  Changes changes;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    GameLine& laidOut = lines_[line];
    if (!everyLine && (laidOut.entries & changed).none()) continue;
    const std::string_view bytes(bytes_.data() + lineStarts_[line], lineEnds_[line] - lineStarts_[line]);
    GameLine before;
    before.length = laidOut.length;
    before.top = laidOut.top;
    before.bottom = laidOut.bottom;
    before.notCut = laidOut.notCut;
    before.undrawable = laidOut.undrawable;
    LayOutLine(font_, bytes, laidOut.colourIn, settings_.small, laidOut);
    changes.listsChanged = changes.listsChanged || before.HasExtent() != laidOut.HasExtent() ||
                           before.notCut != laidOut.notCut || before.undrawable != laidOut.undrawable;
    originsKept = originsKept && before.top == laidOut.top && before.bottom == laidOut.bottom &&
                  (!lengthPlaces || before.length == laidOut.length);
    changes.redone.push_back(static_cast<int>(line));
  }
  if (originsKept) return changes;
  previousOrigins_.swap(origins_);
  PlaceOrigins();
  for (std::size_t line = 0; line < origins_.size(); ++line) {
    if (origins_[line] != previousOrigins_[line]) changes.moved.push_back(static_cast<int>(line));
  }
  return changes;
}

void GameTextLayout::PlaceOrigins() {
  const GameScreen screen = font_.Screen();
  const int lineCount = static_cast<int>(lines_.size());
  const int fontHeight = font_.FontHeight();
  origins_.assign(lines_.size(), {});
  switch (settings_.kind) {
    case GameTextKind::Plain: {
      const int x = settings_.alignment == GameAlignment::Centre ? screen.width / 2
                    : settings_.alignment == GameAlignment::Right ? screen.width - kPlainMargin
                                                                   : kPlainMargin;
      const GameLine& first = lines_.front();
      int y = kPlainMargin - (first.HasExtent() ? first.top : 0);
      int bottom = first.bottom;
      origins_[0] = {PenStart(x, first.length, settings_.alignment), y};
      // PrintString at each line break: an empty line followed by another break moves down
      // 16 and forgets the bottom; any other line moves by the bottom of the line above
      // minus its own top, plus 2.
      for (int line = 1; line < lineCount; ++line) {
        const GameLine& current = lines_[static_cast<std::size_t>(line)];
        const std::size_t at = static_cast<std::size_t>(line);
        if (lineStarts_[at] == lineEnds_[at] && line + 1 < lineCount) {
          bottom = 0;
          y += kEmptyLineStep;
          origins_[at] = {origins_[at - 1].x, y};
          continue;
        }
        y += bottom - current.top + kLineGap;
        bottom = current.bottom;
        origins_[at] = {PenStart(x, current.length, settings_.alignment), y};
      }
      break;
    }
    case GameTextKind::Menu:
      for (int line = 0; line < lineCount; ++line) {
        const GameLine& item = lines_[static_cast<std::size_t>(line)];
        const int y = (screen.height - 1) - (lineCount - line) * fontHeight;
        origins_[static_cast<std::size_t>(line)] = {PenStart(screen.width / 2, item.length, GameAlignment::Centre), y};
      }
      break;
    case GameTextKind::Compressed:
      for (int line = 0; line < lineCount; ++line) {
        const int y = fontHeight - kCompressedTopShift + line * fontHeight;
        origins_[static_cast<std::size_t>(line)] = {(screen.width / 2) >> 2, y};
      }
      break;
  }
}

std::vector<int> GameTextLayout::LinesUsing(const EntrySet& entries) const {
  std::vector<int> using_;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if ((lines_[line].entries & entries).any()) using_.push_back(static_cast<int>(line));
  }
  return using_;
}

void GameTextLayout::PlaceLine(int line, std::vector<GamePlacedGlyph>& out) const {
  const GameLine& laidOut = lines_.at(static_cast<std::size_t>(line));
  const LineOrigin origin = origins_[static_cast<std::size_t>(line)];
  const bool compressed = settings_.kind == GameTextKind::Compressed;
  const float factor = font_.CompressedFactor();
  const ShadeTable& shades = ShadeSteps();
  out.reserve(out.size() + laidOut.glyphs.size());
  for (const LineGlyph& glyph : laidOut.glyphs) {
    const GameGlyph& record = font_.Glyph(glyph.entry);
    GamePlacedGlyph& placed = out.emplace_back();
    placed.entry = glyph.entry;
    placed.line = line;
    placed.screen.left = GameShort(origin.x + glyph.penX);
    placed.screen.right = placed.screen.left + record.screenWidth;
    placed.screen.top = GameShort(origin.y + glyph.writingY) + record.screenYOffset;
    placed.screen.bottom = placed.screen.top + record.screenHeight;
    if (compressed) {
      placed.screen.top = GameTruncate(static_cast<float>(placed.screen.top) * factor);
      placed.screen.bottom = GameTruncate(static_cast<float>(placed.screen.bottom) * factor);
    }
    placed.texture = font_.Texture(glyph.entry);
    placed.colour = glyph.colour;
    placed.knownColour =
        glyph.colour < kGameColours && record.topShade < kShadeSteps && record.bottomShade < kShadeSteps;
    if (placed.knownColour) {
      // DrawChar: the top corners take the top shade's step of the colour, the bottom corners
      // the bottom shade's; all three are checked just above.
      const std::array<Rgb, kShadeSteps>& steps = shades[glyph.colour];
      placed.top = steps[record.topShade];
      placed.bottom = steps[record.bottomShade];
    } else {
      placed.top = placed.bottom = {128, 128, 128};
    }
  }
}

void GameTextLayout::PlaceGaps(int line, std::vector<GamePlacedGap>& out) const {
  const GameLine& laidOut = lines_.at(static_cast<std::size_t>(line));
  if (laidOut.gaps.empty()) return;
  const LineOrigin origin = origins_[static_cast<std::size_t>(line)];
  const int writing = GameShort(origin.y);
  int top = writing + (laidOut.HasExtent() ? laidOut.top : kGapTop);
  int bottom = writing + (laidOut.HasExtent() ? laidOut.bottom : kGapBottom);
  if (settings_.kind == GameTextKind::Compressed) {
    top = GameTruncate(static_cast<float>(top) * font_.CompressedFactor());
    bottom = GameTruncate(static_cast<float>(bottom) * font_.CompressedFactor());
  }
  for (const LineGap& gap : laidOut.gaps) {
    const int left = GameShort(origin.x + gap.penX);
    out.push_back({line, {left, top, left + gap.width, bottom}, gap.code});
  }
}

std::vector<GamePlacedGlyph> GameTextLayout::Placements() const {
  std::size_t count = 0;
  for (const GameLine& line : lines_) count += line.glyphs.size();
  std::vector<GamePlacedGlyph> placed;
  placed.reserve(count);
  for (std::size_t line = 0; line < lines_.size(); ++line) PlaceLine(static_cast<int>(line), placed);
  return placed;
}

std::vector<int> GameTextLayout::NotCut() const {
  std::vector<int> entries;
  for (const GameLine& line : lines_) AppendOnce(entries, line.notCut);
  return entries;
}

std::vector<std::uint8_t> GameTextLayout::UndrawableCodes() const {
  std::vector<std::uint8_t> codes;
  for (const GameLine& line : lines_) AppendOnce(codes, line.undrawable);
  return codes;
}

std::vector<LineShape> GameTextLayout::Shapes() const {
  std::vector<LineShape> shapes(lines_.size());
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    shapes[line] = {lines_[line].HasExtent(), lineStarts_[line] == lineEnds_[line]};
  }
  return shapes;
}

std::vector<int> GameTextLayout::LinesWithoutGlyph() const {
  if (settings_.kind != GameTextKind::Plain) return {};
  return LinesMovedAway(Shapes());
}

std::vector<LineWithoutExtent> GameTextLayout::LinesWithoutExtent() const {
  if (settings_.kind != GameTextKind::Plain) return {};
  const std::vector<LineShape> shapes = Shapes();
  std::vector<LineWithoutExtent> found;
  for (std::size_t line = 0; line < shapes.size(); ++line) {
    const LineMove move = MovedAway(shapes, line);
    if (!move.itself && !move.later) continue;
    LineWithoutExtent& item = found.emplace_back();
    item.line = static_cast<int>(line);
    item.move = move;
    item.last = line + 1 == shapes.size();
    // Nothing GetStringLength measures: blanks (a length but no extent), colour bytes below
    // 20 and the bytes from 128 up, which it reads as negative chars and skips.
    for (std::size_t at = lineStarts_[line]; at < lineEnds_[line]; ++at) {
      const auto byte = static_cast<std::uint8_t>(bytes_[at]);
      if (byte == kGameBlank) {
        item.blanks = true;
      } else if (byte >= 128) {
        item.unmeasuredLetters = true;
      } else {
        item.colourCodes = true;
      }
    }
  }
  return found;
}

}  // namespace tesnik
