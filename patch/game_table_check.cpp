#include "patch/game_table_check.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "patch/patch_map.h"
#include "patch/patcher.h"

namespace tesnik {

namespace {

constexpr std::uint32_t kTableSize = PatchMap::kTableEnd - PatchMap::kFirstRecord;
// A longer file is not searched for a table elsewhere: the game is a few megabytes.
constexpr std::uint64_t kSearchLimit = 16ull << 20;

float SingleAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t bits = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                             static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                             static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  return std::bit_cast<float>(bits);
}

int Int16At(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Within(float value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

// One record as the game's text routine reads it (CHARDEF in text.cpp: u, v as singles;
// width, height and y offset as 16-bit integers; the top and bottom shades as bytes). The
// texture coordinates lie on the font page, 0 to 1. DrawChar picks a shade pair out of 16 per
// colour, so a shade above 15 is not the game's. A height is at least 1: the patch writes
// the cut's height plus one, and the game's own records are all taller. The size and offset
// bounds are this program's: twice the largest font page.
bool ReadsAsRecord(std::span<const std::uint8_t> record) {
  const int width = Int16At(record, 8);
  const int height = Int16At(record, 10);
  const int offset = Int16At(record, 12);
  return Within(SingleAt(record, 0), 0, 1) && Within(SingleAt(record, 4), 0, 1) && width >= 0 && width <= 512 &&
         height >= 1 && height <= 512 && offset >= -512 && offset <= 512 && record[14] <= 15 && record[15] <= 15;
}

// The text constants among which the patch writes: the spacing, the two reciprocals the game
// keeps for 512 and 240, the two resolutions and the compressed text factor. The patch writes
// singles of zero or more; a resolution of zero it refuses.
bool ReadsAsConstants(std::span<const std::uint8_t> bytes) {
  const auto at = [&](std::uint32_t offset) { return SingleAt(bytes, offset - PatchMap::kSpacing); };
  return Within(at(PatchMap::kSpacing), 0, 1000) && Within(at(PatchMap::kCompressedFactor), 0, 1000) &&
         Within(at(PatchMap::kLegacyWidthReciprocal), 1e-9, 1) && Within(at(PatchMap::kLegacyHeightReciprocal), 1e-9, 1) &&
         Within(at(PatchMap::kResolution1), 1e-9, 1e6) && Within(at(PatchMap::kResolution2), 1e-9, 1e6);
}

// The offset of the first run of a table's records that reads as a table, other than `skip`, or
// nothing. Tables sit at offsets of whole singles, so every fourth byte is tried.
std::optional<std::uint64_t> TableElsewhere(const ByteReader& read, std::uint64_t size, std::uint64_t skip) {
  if (size > kSearchLimit || size < kTableSize) return std::nullopt;
  std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
  if (!read(0, file)) return std::nullopt;
  const std::span<const std::uint8_t> bytes(file);
  for (std::uint64_t at = 0; at + kTableSize <= size; at += 4) {
    if (at != skip && ReadsAsCharacterTable(bytes.subspan(static_cast<std::size_t>(at), kTableSize))) return at;
  }
  return std::nullopt;
}

}  // namespace

bool ReadsAsCharacterTable(std::span<const std::uint8_t> records) {
  if (records.size() < kTableSize) return false;
  for (std::uint32_t at = 0; at < kTableSize; at += PatchMap::kRecordSize) {
    if (!ReadsAsRecord(records.subspan(at, PatchMap::kRecordSize))) return false;
  }
  return true;
}

std::string ForeignGameReason(const ByteReader& read, std::uint64_t size) {
  const std::string another = ": this looks like another build of tomb4.exe";
  const std::uint64_t end = PatchMap::kTableEnd;
  std::vector<std::uint8_t> region(end - PatchMap::kSpacing);
  if (size < end || !read(PatchMap::kSpacing, region)) return "The file ends before the character table" + another + ".";
  const std::span<const std::uint8_t> bytes(region);
  if (!ReadsAsCharacterTable(bytes.subspan(PatchMap::kFirstRecord - PatchMap::kSpacing))) {
    std::string reason = "at " + OffsetText(PatchMap::kFirstRecord) + " the bytes do not read as a character table" + another;
    if (const auto elsewhere = TableElsewhere(read, size, PatchMap::kFirstRecord)) {
      reason += " (a table of " + std::to_string(GlyphTable::kCount) + " records stands at " + OffsetText(static_cast<std::uint32_t>(*elsewhere)) + ")";
    }
    return reason + ".";
  }
  if (!ReadsAsConstants(bytes)) {
    return "at " + OffsetText(PatchMap::kSpacing) + " the text constants do not read as the game's" + another + ".";
  }
  return {};
}

}  // namespace tesnik
