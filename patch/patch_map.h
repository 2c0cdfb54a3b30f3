#pragma once

#include <array>
#include <cstdint>

#include "core/glyph_table.h"

namespace tesnik::PatchMap {

// File offsets of tomb4.exe that the patch writes and that readers of a patch look up. The
// patch's pointers address a place at kImageBase plus its file offset.
inline constexpr std::uint32_t kImageBase = 0x400000;

inline constexpr std::uint32_t kFirstRecord = 0x0ACD98;  // one glyph record per table entry
inline constexpr std::uint32_t kRecordSize = 16;
// The smallest file the patch can write: it ends with the last record.
inline constexpr std::uint32_t kTableEnd = kFirstRecord + kRecordSize * GlyphTable::kCount;

inline constexpr std::uint32_t kSpacing = 0x0A7278;           // single: the vertical spacing
inline constexpr std::uint32_t kCompressedFactor = 0x0A7294;  // single: the compressed text factor
// R1 and R2 as singles, in both modes. They lie among the text routine's constants between the
// reciprocals and the compressed factor, and legacy mode writes the game's own 240 and 512 back:
// read here as the 240 and 512 over which DrawChar spans a glyph's texels.
inline constexpr std::uint32_t kResolution1 = 0x0A728C;
inline constexpr std::uint32_t kResolution2 = 0x0A7290;
// The reciprocals of the two resolutions the game's text routine multiplies by. Legacy mode
// keeps the game's own pair; custom mode writes its own pair over code the patch disables
// (legacy mode fills those eight bytes with no-ops).
inline constexpr std::uint32_t kLegacyWidthReciprocal = 0x0A727C;   // 1/512
inline constexpr std::uint32_t kLegacyHeightReciprocal = 0x0A7280;  // 1/240
inline constexpr std::uint32_t kCustomWidthReciprocal = 0x062FA6;   // 1/R2
inline constexpr std::uint32_t kCustomHeightReciprocal = 0x062FAA;  // 1/R1
// The places of the code that point at the reciprocal in use: the patch points them at the
// pair of its mode.
inline constexpr std::array<std::uint32_t, 5> kWidthReciprocalUses = {0x062A80, 0x0630E7, 0x063104, 0x06315F,
                                                                      0x063180};
inline constexpr std::array<std::uint32_t, 2> kHeightReciprocalUses = {0x062A5B, 0x062AA3};
// Two singles the patch sets in both modes, to 448 and 224.
inline constexpr std::uint32_t kFixed448 = 0x0A7360;
inline constexpr std::uint32_t kFixed224 = 0x0A73A8;

}  // namespace tesnik::PatchMap
