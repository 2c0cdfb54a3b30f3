#pragma once

#include <cstdint>

namespace tesnik::PatchMap {

// File offsets of tomb4.exe that the patch writes and that readers of a patch look up.
inline constexpr std::uint32_t kFirstRecord = 0x0ACD98;  // 106 glyph records, 16 bytes each
inline constexpr std::uint32_t kRecordSize = 16;
inline constexpr std::uint32_t kSpacing = 0x0A7278;           // single: the vertical spacing
inline constexpr std::uint32_t kCompressedFactor = 0x0A7294;  // single: the compressed text factor
// The reciprocals of the two resolutions the game's text routine multiplies by. Legacy mode
// keeps the game's own pair; custom mode writes its own pair over code the patch disables.
inline constexpr std::uint32_t kLegacyWidthReciprocal = 0x0A727C;   // 1/512
inline constexpr std::uint32_t kLegacyHeightReciprocal = 0x0A7280;  // 1/240
inline constexpr std::uint32_t kCustomWidthReciprocal = 0x062FA6;   // 1/R2
inline constexpr std::uint32_t kCustomHeightReciprocal = 0x062FAA;  // 1/R1

}  // namespace tesnik::PatchMap
