#include "ui/cursors.h"

#include <QBitmap>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>

#include "ui/control_state.h"

namespace tesnik {

namespace {

constexpr int kSize = 32;

// Cursor pictures as ASCII art, one string per row from the top, missing rows and columns
// transparent: '#' black, 'o' white, '~' inverts the screen under it, '.' transparent.
using Art = std::span<const std::string_view>;

// 101: the arrow with a small magnifying glass below it.
constexpr std::string_view kMagnifierArrow[] = {
    "#",
    "##",
    "#o#",
    "#oo#",
    "#ooo#",
    "#oooo#",
    "#ooooo#",
    "#oooooo#",
    "#ooooooo#",
    "#oooooooo#",
    "#ooooo#####",
    "#oo#oo#",
    "#o#.#oo#",
    "##..#oo#",
    "#....#oo#",
    ".....#oo#",
    "......##",
    "",
    "...#####",
    "..#ooooo#",
    ".#ooooooo#",
    ".#ooooooo#",
    ".#ooooooo#",
    ".#ooooooo#",
    ".#ooooooo#",
    "..#ooooo#oo",
    "...#####o##o",
    "........o###o",
    ".........o###o",
    "..........o###o",
    "...........o##o",
    "............oo",
};

// 102: one inverting pixel.
constexpr std::string_view kInvertingPixel[] = {"~"};

// 103: a small inverting arrow pointing to the top-left corner, 8 x 8 pixels.
constexpr std::string_view kInvertingArrow[] = {
    "~~~~~~",
    "~~~~~",
    "~~~~",
    "~~~~~",
    "~~.~~~",
    "~...~~~",
    ".....~~~",
    "......~~",
};

// 104 to 106: a round face centred on the hot spot (15, 15); the features are painted over it.
constexpr std::string_view kFace[] = {
    "",
    "",
    "",
    "",
    "............#######",
    "..........##ooooooo##",
    "........##ooooooooooo##",
    ".......#ooooooooooooooo#",
    "......#ooooooooooooooooo#",
    "......#ooooooooooooooooo#",
    ".....#ooooooooooooooooooo#",
    ".....#ooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    "....#ooooooooooooooooooooo#",
    ".....#ooooooooooooooooooo#",
    ".....#ooooooooooooooooooo#",
    "......#ooooooooooooooooo#",
    "......#ooooooooooooooooo#",
    ".......#ooooooooooooooo#",
    "........##ooooooooooo##",
    "..........##ooooooo##",
    "............#######",
};

// Features, placed by their top-left corner; '.' keeps the face below.
constexpr std::string_view kHappyEyes[] = {
    "..#.......#",
    ".#.#.....#.#",
    "#...#...#...#",
};
constexpr std::string_view kSqueezedEyes[] = {
    "#.........#",
    ".#.......#",
    "..#.....#",
    ".#.......#",
    "#.........#",
};
constexpr std::string_view kClosedMouth[] = {
    "#.....#",
    ".#####",
};
constexpr std::string_view kOpenMouth[] = {
    "#.....#",
    ".#####",
    "..###",
};
constexpr std::string_view kRingMouth[] = {
    ".#",
    "#o#",
    "#o#",
    ".#",
};

using Grid = std::array<std::array<char, kSize>, kSize>;

Grid EmptyGrid() {
  Grid grid;
  for (auto& row : grid) row.fill('.');
  return grid;
}

// Paints art onto the grid with its top-left corner at (left, top); '.' paints nothing.
void Paint(Grid& grid, Art art, int left, int top) {
  int y = top;
  for (std::string_view row : art) {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
      const int x = left + i;
      if (row[i] != '.' && x < kSize && y < kSize) grid[y][x] = row[i];
    }
    ++y;
  }
}

Grid Picture(Art art) {
  Grid grid = EmptyGrid();
  Paint(grid, art, 0, 0);
  return grid;
}

Grid Face(Art eyes, int eyesLeft, int eyesTop, Art mouth, int mouthLeft) {
  Grid grid = Picture(kFace);
  Paint(grid, eyes, eyesLeft, eyesTop);
  Paint(grid, mouth, mouthLeft, 19);
  return grid;
}

// Black is bitmap 1 with mask 1, white bitmap 0 with mask 1, transparent both 0, and a
// bitmap 1 with mask 0 inverts the screen.
QCursor ToCursor(const Grid& grid, int hotX, int hotY) {
  std::array<std::uint8_t, kSize * kSize / 8> bitmap{};
  std::array<std::uint8_t, kSize * kSize / 8> mask{};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const char c = grid[y][x];
      const int byte = (y * kSize + x) / 8;
      const auto bit = static_cast<std::uint8_t>(1u << (x % 8));  // least significant bit first
      if (c == '#' || c == '~') bitmap[byte] |= bit;
      if (c == '#' || c == 'o') mask[byte] |= bit;
    }
  }
  const QSize size(kSize, kSize);
  return QCursor(QBitmap::fromData(size, bitmap.data(), QImage::Format_MonoLSB),
                 QBitmap::fromData(size, mask.data(), QImage::Format_MonoLSB), hotX, hotY);
}

std::map<int, QCursor> BuildCursors() {
  return {
      {kMagnifierArrowCursor, ToCursor(Picture(kMagnifierArrow), 0, 0)},
      {kInvertingPixelCursor, ToCursor(Picture(kInvertingPixel), 0, 0)},
      {kInvertingArrowCursor, ToCursor(Picture(kInvertingArrow), 0, 0)},
      {kFaceClosedCursor, ToCursor(Face(kHappyEyes, 9, 10, kClosedMouth, 12), 15, 15)},
      {kFaceOpenCursor, ToCursor(Face(kHappyEyes, 9, 10, kOpenMouth, 12), 15, 15)},
      {kFaceSqueezedCursor, ToCursor(Face(kSqueezedEyes, 10, 9, kRingMouth, 14), 15, 15)},
  };
}

}  // namespace

QCursor ResourceCursor(int id) {
  static const std::map<int, QCursor> cursors = BuildCursors();
  const auto found = cursors.find(id);
  return found != cursors.end() ? found->second : QCursor(Qt::ArrowCursor);
}

void ApplyCursor(QWidget* widget, int id) {
  static const char* const kAppliedId = "tesnikCursorId";
  const QVariant applied = widget->property(kAppliedId);
  if (applied.isValid() && applied.toInt() == id) return;
  widget->setProperty(kAppliedId, id);
  if (id == kDefaultCursor) {
    widget->unsetCursor();
  } else {
    widget->setCursor(ResourceCursor(id));
  }
}

}  // namespace tesnik
