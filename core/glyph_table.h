#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tesnik {

// The canvas spans 256 x 256 units; the reference picture is stretched over them whatever
// its pixel size.
inline constexpr int kCanvasUnits = 256;

// A stored x or y is whole canvas units divided by 255.
inline constexpr double kUnitsPerStored = 255;
// The stored value of a whole number of canvas units.
inline double StoredOfUnits(int units) { return units / kUnitsPerStored; }
// The nearest whole canvas units of a stored x or y; a hand-made preset may hold any double,
// so NaN gives 0 and the result stays within a million units either way.
int CanvasUnitsOf(double stored);

// One character of the table. x and y are whole canvas units divided by 255.
struct GlyphEntry {
  double x = 0.0;
  double y = 0.0;
  std::int16_t width = 0;
  std::int16_t height = 0;
  std::int16_t baseline = 0;

  friend bool operator==(const GlyphEntry&, const GlyphEntry&) = default;
};

// The 106 entries, index 0 to 105. Every access checks the index and refuses any other
// with IndexError, touching nothing.
class GlyphTable {
 public:
  static constexpr int kCount = 106;  // the one place the entry count is written
  static constexpr int kLowerBound = 0;
  static constexpr int kUpperBound = kLowerBound + kCount - 1;

  const GlyphEntry& At(int index) const;
  GlyphEntry& At(int index);
  void Set(int index, const GlyphEntry& entry);

  // Walk in index order 0 to 105.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const GlyphTable&, const GlyphTable&) = default;

 private:
  static std::size_t Checked(int index);
  std::array<GlyphEntry, kCount> entries_{};
};

}  // namespace tesnik
