#pragma once

#include <cstdint>

namespace tesnik::PatchMap {

// File offsets of tomb4.exe that the patch writes and that readers of a patch look up.
inline constexpr std::uint32_t kFirstRecord = 0x0ACD98;  // 106 glyph records, 16 bytes each
inline constexpr std::uint32_t kRecordSize = 16;
inline constexpr std::uint32_t kSpacing = 0x0A7278;           // single: the vertical spacing
inline constexpr std::uint32_t kCompressedFactor = 0x0A7294;  // single: the compressed text factor
// R1 and R2 as singles, in both modes. They lie among the text routine's constants between the
// reciprocals and the compressed factor, and legacy mode writes the game's own 240 and 512 back:
// read here as the 240 and 512 over which DrawChar spans a glyph's texels.
inline constexpr std::uint32_t kResolution1 = 0x0A728C;
inline constexpr std::uint32_t kResolution2 = 0x0A7290;
// The reciprocals of the two resolutions the game's text routine multiplies by. Legacy mode
// keeps the game's own pair; custom mode writes its own pair over code the patch disables.
inline constexpr std::uint32_t kLegacyWidthReciprocal = 0x0A727C;   // 1/512
inline constexpr std::uint32_t kLegacyHeightReciprocal = 0x0A7280;  // 1/240
inline constexpr std::uint32_t kCustomWidthReciprocal = 0x062FA6;   // 1/R2
inline constexpr std::uint32_t kCustomHeightReciprocal = 0x062FAA;  // 1/R1

}  // namespace tesnik::PatchMap
