#include "ui/preview/game_text_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <optional>
#include <utility>

#include "game/game_string.h"

namespace tesnik {

namespace {

GameRect Union(const GameRect& a, const GameRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool IsEmpty(const GameRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

bool Meet(const GameRect& a, const GameRect& b) {
  return !IsEmpty(a) && !IsEmpty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Factor(float value, int places = 4) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, static_cast<double>(value));
  return text;
}

// Adds `line` to the lines of `item` in `items`, kept beside the list that holds the item.
template <class Item>
void AddLine(const std::vector<Item>& list, const Item& item, int line, std::vector<std::vector<int>>& lines) {
  const auto at = std::find(list.begin(), list.end(), item);
  if (at == list.end()) return;
  std::vector<int>& of = lines[static_cast<std::size_t>(at - list.begin())];
  if (of.empty() || of.back() != line) of.push_back(line);
}

std::string Pixels(int count) { return std::to_string(count) + (count == 1 ? " pixel" : " pixels"); }

// "line 2: only blanks: drawn about 1024 pixels up"
std::string WithoutGlyphNote(const LineWithoutExtent& line) {
  std::vector<std::string> held;
  if (line.blanks) held.emplace_back("blanks");
  if (line.colourCodes) held.emplace_back("colour codes");
  if (line.unmeasuredLetters) held.emplace_back("letters the game does not measure (bytes 128 to 255)");
  std::string what = held.empty() ? "empty" : "only " + held.front();
  for (std::size_t k = 1; k < held.size(); ++k) what += (k + 1 == held.size() ? " and " : ", ") + held[k];
  std::string moved;
  if (line.move.itself && line.move.later) {
    moved = "drawn about 1024 pixels up, and the lines after it about 2048";
  } else if (line.move.itself) {
    moved = line.last ? "drawn about 1024 pixels up" : "drawn about 1024 pixels up, the lines after it too";
  } else {
    moved = "the lines after it are drawn about 1024 pixels up";
  }
  return "line " + std::to_string(line.line + 1) + ": " + what + ": " + moved;
}

// "line 3 is 712 pixels wide on a 640-pixel screen; centred text loses 36 pixels on each side";
// a line drawn other than it measures (the letters from 128 up are drawn but not measured)
// says both: "line 1 measures 25 pixels, drawn 575 wide from x 308 on a 640-pixel screen; ...".
std::string CutOffNote(int line, int width, int screenWidth, int lostLeft, int lostRight, bool centred,
                       std::optional<std::pair<int, int>> measuredFrom) {
  std::string lost;
  if (lostLeft > 0 && lostRight > 0) {
    lost = lostLeft == lostRight ? Pixels(lostLeft) + " on each side"
                                 : Pixels(lostLeft) + " on the left and " + std::to_string(lostRight) + " on the right";
  } else {
    lost = lostLeft > 0 ? Pixels(lostLeft) + " on the left" : Pixels(lostRight) + " on the right";
  }
  const std::string drawn = measuredFrom ? " measures " + Pixels(measuredFrom->first) + ", drawn " +
                                                std::to_string(width) + " wide from x " +
                                                std::to_string(measuredFrom->second)
                                          : " is " + Pixels(width) + " wide";
  return "line " + std::to_string(line + 1) + drawn + " on a " + std::to_string(screenWidth) + "-pixel screen; " +
         (centred ? "centred" : "left-aligned") + " text loses " + lost;
}

// A resolution field as the patch reads it: the reciprocal single it writes, turned back.
std::string Divisor(float reciprocal) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", reciprocal == 0.0f ? 0.0 : std::round(1.0 / reciprocal * 1000.0) / 1000.0);
  return text;
}

// The rectangle around glyphs [from, to); empty when they cover nothing.
GameRect Extent(const std::vector<GamePlacedGlyph>& glyphs, std::size_t from, std::size_t to) {
  GameRect bounds{};
  bool first = true;
  for (std::size_t i = from; i < to; ++i) {
    const GameRect r = Normalised(glyphs[i].screen);
    if (IsEmpty(r)) continue;
    bounds = first ? r : Union(bounds, r);
    first = false;
  }
  return bounds;
}

GameRect Extent(const std::vector<GamePlacedGlyph>& glyphs, std::size_t from) {
  return Extent(glyphs, from, glyphs.size());
}

// Whether `now` is `was` moved `dx` pixels across and otherwise the same.
bool MovedAcross(const GamePlacedGlyph& was, const GamePlacedGlyph& now, int dx) {
  GamePlacedGlyph moved = was;
  moved.screen.left += dx;
  moved.screen.right += dx;
  return moved == now;
}

// One rectangle where two areas overlap, as they mostly do; else each that is not empty.
void AddBoth(const GameRect& was, const GameRect& is, std::vector<GameRect>& rects) {
  if (Meet(was, is)) {
    rects.push_back(Union(was, is));
    return;
  }
  if (!IsEmpty(was)) rects.push_back(was);
  if (!IsEmpty(is)) rects.push_back(is);
}

}  // namespace

bool Covers(const GameRect& rect, int x, int y) {
  const GameRect r = Normalised(rect);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

GameRect Normalised(const GameRect& rect) {
  return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::max(rect.top, rect.bottom)};
}

GameTextPreview::GameTextPreview(const GlyphTable& table, const ParameterTexts& texts) : table_(table), texts_(texts) {
  LayOutAgain();
}

GameScreen GameTextPreview::Screen() const {
  if (c_.screenChoice >= 0 && c_.screenChoice < kCustomScreenChoice) {
    return kPreviewScreens[static_cast<std::size_t>(c_.screenChoice)];
  }
  return {c_.customWidth, c_.customHeight};
}

PreviewRedraw GameTextPreview::SetText(std::u32string text) {
  c_.text = std::move(text);
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetScreenChoice(int choice) {
  c_.screenChoice = std::clamp(choice, 0, kCustomScreenChoice);
  // The custom size follows a listed screen, so that its greyed fields never contradict the
  // choice and Custom starts from the size last shown.
  if (c_.screenChoice != kCustomScreenChoice) {
    const GameScreen& listed = kPreviewScreens[static_cast<std::size_t>(c_.screenChoice)];
    c_.customWidth = listed.width;
    c_.customHeight = listed.height;
  }
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetCustomSize(int width, int height) {
  c_.customWidth = std::clamp(width, kSmallestCustomSide, kLargestCustomWidth);
  c_.customHeight = std::clamp(height, kSmallestCustomSide, kLargestCustomHeight);
  if (c_.screenChoice != kCustomScreenChoice) return {};
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetKind(GameTextKind kind) {
  c_.kind = kind;
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetAlignment(GameAlignment alignment) {
  c_.alignment = alignment;
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetColour(int colour) {
  c_.colour = static_cast<std::uint8_t>(std::clamp(colour, 0, kGameColours - 1));
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetSmall(bool small) {
  c_.small = small;
  return LayOutAgain();
}

PreviewRedraw GameTextPreview::SetSelectedEntry(int entry) {
  PreviewRedraw redraw;
  if (entry == c_.selectedEntry) return redraw;
  EntrySet touched;
  for (const int e : {c_.selectedEntry, entry}) {
    if (e >= 0 && e < GlyphTable::kCount) touched.set(static_cast<std::size_t>(e));
  }
  c_.selectedEntry = entry;
  if (!layout_ || touched.none()) return redraw;
  for (const int line : layout_->LinesUsing(touched)) redraw.rects.push_back(bounds_[static_cast<std::size_t>(line)]);
  return redraw;
}

std::optional<GameFont> GameTextPreview::BuildFont() {
  GameFontResult built = BuildGameFont(table_, texts_, Screen());
  if (!AcceptFont(built)) return std::nullopt;
  return std::move(built.font);
}

// Shows what the new font changes in the mode or why there is none; false when there is none.
bool GameTextPreview::AcceptFont(const GameFontResult& built) {
  c_.failure = built.font ? std::string() : built.failure;
  if (!built.font) {
    c_.modeText.clear();
    c_.factorsText.clear();
    c_.squareOffered = false;
    return false;
  }
  const GameFont& font = *built.font;
  if (layout_ && !c_.modeText.empty()) {
    const GameFont& before = layout_->Font();
    if (before.Mode() == font.Mode() && before.HeightReciprocal() == font.HeightReciprocal() &&
        before.WidthReciprocal() == font.WidthReciprocal() && before.Screen() == font.Screen()) {
      return true;  // the mode shown stays: a store changes entries, not fields
    }
  }
  c_.modeText = std::string(font.Mode() == ResolutionMode::Legacy ? "Legacy mode" : "Custom mode") + " (" +
                Divisor(font.HeightReciprocal()) + ", " + Divisor(font.WidthReciprocal()) + "): heights \u00d7 " +
                Factor(font.HeightScale()) + ", widths \u00d7 " + Factor(font.WidthScale());
  // Two places, or four where two would show factors that differ as equal.
  const bool close = font.WidthScale() != font.HeightScale() &&
                     Factor(font.WidthScale(), 2) == Factor(font.HeightScale(), 2);
  const int places = close ? 4 : 2;
  c_.factorsText = "x " + Factor(font.WidthScale(), places) + ", y " + Factor(font.HeightScale(), places);
  c_.squareOffered = font.Mode() == ResolutionMode::Custom && font.WidthScale() != font.HeightScale();
  return true;
}

PreviewRedraw GameTextPreview::LayOutAgain() {
  GameString encoded = EncodeTyped(c_.text);
  bytes_ = std::move(encoded.bytes);
  c_.notInTable = std::move(encoded.notInTable);
  // The line each character not in the table stands in, typed line by typed line (a typed
  // {10} breaks a line as well).
  c_.notInTableLines.assign(c_.notInTable.size(), {});
  int line = 0;
  for (std::size_t start = 0; !c_.notInTable.empty();) {
    const std::size_t end = std::min(c_.text.find(U'\n', start), c_.text.size());
    const GameString part = EncodeTyped(std::u32string_view(c_.text).substr(start, end - start));
    for (const std::string& name : part.notInTable) AddLine(c_.notInTable, name, line, c_.notInTableLines);
    line += static_cast<int>(std::count(part.bytes.begin(), part.bytes.end(), static_cast<char>(kGameLineBreak))) + 1;
    if (end == c_.text.size()) break;
    start = end + 1;
  }
  layout_.reset();
  placed_.clear();
  bounds_.clear();
  gaps_.clear();
  if (std::optional<GameFont> font = BuildFont()) {
    layout_.emplace(*font, bytes_, GameTextSettings{c_.kind, c_.alignment, c_.colour, c_.small});
    placed_.resize(layout_->Lines().size());
    bounds_.resize(layout_->Lines().size());
    gaps_.resize(layout_->Lines().size());
    for (std::size_t line = 0; line < placed_.size(); ++line) PlaceLine(line);
  }
  FillLists();
  return {.all = true};
}

PreviewRedraw GameTextPreview::SourcesChanged() {
  if (!layout_) return LayOutAgain();
  const std::optional<GameFont> font = BuildFont();
  if (!font) return LayOutAgain();
  return Refit(*font);
}

PreviewRedraw GameTextPreview::EntryChanged(int entry) {
  if (!layout_) return LayOutAgain();
  const GameFontResult built = RebuildGameFont(layout_->Font(), table_, texts_, entry);
  if (!AcceptFont(built)) return LayOutAgain();
  return Refit(*built.font);
}

PreviewRedraw GameTextPreview::Refit(const GameFont& font) {
  // Lines laid out again, and lines that moved (a line above changed its extent, or the
  // menu spacing or compressed factor changed), are placed again; no other line is looked at.
  const float factor = layout_->Font().CompressedFactor();
  const GameTextLayout::Changes changes = layout_->Update(font);
  const bool compressedMoved = c_.kind == GameTextKind::Compressed && factor != font.CompressedFactor();
  std::vector<int> lines;
  if (compressedMoved) {
    lines.resize(placed_.size());
    std::iota(lines.begin(), lines.end(), 0);
  } else {
    std::set_union(changes.redone.begin(), changes.redone.end(), changes.moved.begin(), changes.moved.end(),
                   std::back_inserter(lines));
  }
  PreviewRedraw redraw;
  for (const int line : lines) AddLineRedraw(static_cast<std::size_t>(line), lines.size() == 1, redraw);
  if (changes.listsChanged) FillLists();
  if (!lines.empty()) FillCutOff();
  return redraw;
}

// Places the line again and names what changed on the screen: the glyphs before the first that
// changed stay where they were, so a store in the middle of a line draws again from there on;
// when the line is the only one placed again, the glyphs after the last that changed may be
// moved as they are.
void GameTextPreview::AddLineRedraw(std::size_t line, bool alone, PreviewRedraw& redraw) {
  const GameRect oldBounds = bounds_[line];
  const bool hadGaps = !gaps_[line].empty();
  old_.swap(placed_[line]);
  PlaceLine(line);
  if (hadGaps || !gaps_[line].empty()) {
    // A gap may stand after the last glyph: the line is drawn again whole.
    AddBoth(oldBounds, bounds_[line], redraw.rects);
    return;
  }
  const std::vector<GamePlacedGlyph>& old = old_;
  const std::vector<GamePlacedGlyph>& now = placed_[line];
  std::size_t same = 0;
  while (same < old.size() && same < now.size() && old[same] == now[same]) ++same;
  std::size_t tail = now.size();
  if (alone) {
    if (std::optional<ScreenShift> shift = TailShift(line, same, tail)) {
      const GameRect& area = shift->area;
      // The strip the moved pixels leave.
      redraw.rects.push_back(shift->dx > 0 ? GameRect{area.left, area.top, area.left + shift->dx, area.bottom}
                                           : GameRect{area.right + shift->dx, area.top, area.right, area.bottom});
      redraw.shift = shift;
    }
  }
  AddBoth(Extent(old, same, std::min(tail, old.size())), Extent(now, same, tail), redraw.rects);
}

std::optional<ScreenShift> GameTextPreview::TailShift(std::size_t line, std::size_t same, std::size_t& tail) const {
  const std::vector<GamePlacedGlyph>& old = old_;
  const std::vector<GamePlacedGlyph>& now = placed_[line];
  if (old.size() != now.size() || same >= now.size()) return std::nullopt;
  const int dx = now.back().screen.left - old.back().screen.left;
  if (dx == 0) return std::nullopt;
  std::size_t first = now.size();
  while (first > same && MovedAcross(old[first - 1], now[first - 1], dx)) --first;
  if (first == now.size()) return std::nullopt;
  const GameRect area = Extent(old, first);
  if (IsEmpty(area) || std::abs(dx) >= area.right - area.left) return std::nullopt;
  // Pixels of no other glyph may move with them, and no unchanged glyph may be covered where
  // they land, nor its outline, one pixel outside it; the changed glyphs and their outlines
  // are drawn again after the move.
  const GameRect landing{area.left + dx, area.top, area.right + dx, area.bottom};
  const GameRect swept = Union(area, landing);
  const GameRect withOutlines{swept.left - 1, swept.top - 1, swept.right + 1, swept.bottom + 1};
  for (std::size_t i = 0; i < first; ++i) {
    const GameRect glyph = Normalised(old[i].screen);
    if (Meet(glyph, area) || (i < same && Meet(glyph, withOutlines))) return std::nullopt;
  }
  for (std::size_t other = 0; other < bounds_.size(); ++other) {
    if (other != line && Meet(bounds_[other], withOutlines)) return std::nullopt;
  }
  tail = first;
  const bool holdsSelection = std::any_of(now.begin() + static_cast<std::ptrdiff_t>(first), now.end(),
                                          [this](const GamePlacedGlyph& glyph) { return glyph.entry == c_.selectedEntry; });
  return ScreenShift{area, dx, holdsSelection};
}

void GameTextPreview::PlaceLine(std::size_t line) {
  std::vector<GamePlacedGlyph>& glyphs = placed_[line];
  glyphs.clear();
  layout_->PlaceLine(static_cast<int>(line), glyphs);
  bounds_[line] = Extent(glyphs, 0);
  std::vector<GamePlacedGap>& gaps = gaps_[line];
  gaps.clear();
  layout_->PlaceGaps(static_cast<int>(line), gaps);
  for (const GamePlacedGap& gap : gaps) {
    const GameRect r = Normalised(gap.screen);
    if (IsEmpty(r)) continue;
    bounds_[line] = IsEmpty(bounds_[line]) ? r : Union(bounds_[line], r);
  }
}

void GameTextPreview::FillLists() {
  c_.withoutGlyphNotes.clear();
  if (!layout_) {
    c_.notCut.clear();
    c_.undrawableCodes.clear();
    c_.notCutLines.clear();
    c_.undrawableLines.clear();
    c_.linesWithoutGlyph.clear();
    c_.cutOffNotes.clear();
    return;
  }
  c_.notCut = layout_->NotCut();
  c_.undrawableCodes = layout_->UndrawableCodes();
  c_.notCutLines.assign(c_.notCut.size(), {});
  c_.undrawableLines.assign(c_.undrawableCodes.size(), {});
  const std::vector<GameLine>& lines = layout_->Lines();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (const int entry : lines[line].notCut) AddLine(c_.notCut, entry, static_cast<int>(line), c_.notCutLines);
    for (const std::uint8_t code : lines[line].undrawable) {
      AddLine(c_.undrawableCodes, code, static_cast<int>(line), c_.undrawableLines);
    }
  }
  c_.linesWithoutGlyph.clear();
  for (const LineWithoutExtent& line : layout_->LinesWithoutExtent()) {
    c_.linesWithoutGlyph.push_back(line.line);
    c_.withoutGlyphNotes.push_back(WithoutGlyphNote(line));
  }
  FillCutOff();
}

// What the screen's left and right edges cut off each line, as drawn: menus are centred by
// PrintString on half the screen, plain and compressed text start at their pen.
void GameTextPreview::FillCutOff() {
  c_.cutOffNotes.clear();
  const int screenWidth = Screen().width;
  for (std::size_t line = 0; line < bounds_.size(); ++line) {
    const GameRect& r = bounds_[line];
    if (IsEmpty(r)) continue;
    const int lostLeft = std::max(0, -r.left);
    const int lostRight = std::max(0, r.right - screenWidth);
    if (lostLeft == 0 && lostRight == 0) continue;
    // Where PrintString starts the pen and how long GetStringLength measures the line.
    const int penStart = GameShort(layout_->Origins()[line].x);
    const int length = layout_->Lines()[line].length;
    std::optional<std::pair<int, int>> measured;
    if (c_.kind != GameTextKind::Compressed && (r.left != penStart || r.right - r.left != length)) {
      measured.emplace(length, r.left);
    }
    const bool centred = c_.kind == GameTextKind::Menu ||
                         (c_.kind == GameTextKind::Plain && c_.alignment == GameAlignment::Centre);
    c_.cutOffNotes.push_back(
        CutOffNote(static_cast<int>(line), r.right - r.left, screenWidth, lostLeft, lostRight, centred, measured));
  }
}

std::optional<ResolutionTexts> GameTextPreview::SquareResolution() const {
  if (!layout_ || !c_.squareOffered) return std::nullopt;
  return tesnik::SquareResolution(layout_->Font(), texts_.Resolution1);
}

std::optional<int> GameTextPreview::EntryAt(int x, int y) const {
  for (std::size_t line = placed_.size(); line-- > 0;) {
    if (!Covers(bounds_[line], x, y)) continue;
    const std::vector<GamePlacedGlyph>& glyphs = placed_[line];
    for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend(); ++glyph) {
      if (Covers(glyph->screen, x, y)) return glyph->entry;
    }
  }
  return std::nullopt;
}

}  // namespace tesnik
