/*
 * Builds in memory, and can write to disk, an executable-shaped byte image for the tests: a
 * repeating filler pattern, "MZ" in its first two bytes, six text constants at fixed offsets and
 * the 106-record character table at kGameTableOffset. PutSingle and PutInt16 store values low byte
 * first, and PutGameTable lays out each GameRecord as 16 bytes through them. GameExecutableBytes
 * fills the buffer first and then writes the constants and the table, so they replace the filler
 * where they land. WriteGameExecutable saves that image unchanged. None of the writers checks
 * bounds, so the buffer must reach past the table's end.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tesnik::testing {

// One record of the game's own character table as tomb4 ships it (CharDef in the game's
// text.cpp): texture u and v, width, height, y offset, top and bottom shade.
struct GameRecord {
  // Field order matches the 16-byte record PutGameTable writes: u at byte 0, v at 4, width at 8,
  // height at 10, y offset at 12, then the two shades at 14 and 15.
  float u;
  float v;
  std::int16_t width;
  std::int16_t height;
  std::int16_t yOffset;
  std::uint8_t topShade;
  std::uint8_t bottomShade;
};

// The 106 records, in the game's order (punctuation, digits, letters, accents, buttons).
inline const GameRecord kGameTable[106] = {
    {0.682353f, 0.203922f, 4, 13, -11, 0, 11},  {0.384314f, 0.227451f, 7, 5, -10, 1, 5},
    {0.321569f, 0.101961f, 14, 12, -10, 1, 11}, {0.305882f, 0.14902f, 10, 14, -10, 1, 13},
    {0.839216f, 0.05098f, 15, 12, -9, 2, 12},   {0.156863f, 0.101961f, 14, 12, -10, 1, 11},
    {0.619608f, 0.223529f, 5, 5, -11, 0, 4},    {0.8f, 0.152941f, 6, 16, -12, 0, 13},
    {0.133333f, 0.156863f, 6, 16, -11, 0, 14},  {0.721569f, 0.231373f, 5, 5, -11, 0, 4},
    {0.086275f, 0.156863f, 11, 11, -9, 2, 11},  {0.698039f, 0.231373f, 5, 5, -2, 8, 12},
    {0.415686f, 0.235294f, 8, 3, -4, 6, 9},     {0.447059f, 0.235294f, 5, 4, -2, 8, 11},
    {0.831373f, 0.14902f, 9, 15, -12, 0, 12},   {0.345098f, 0.192157f, 10, 10, -8, 3, 11},
    {0.784314f, 0.215686f, 6, 10, -8, 3, 11},   {0.180392f, 0.203922f, 9, 10, -8, 3, 11},
    {0.345098f, 0.14902f, 8, 11, -8, 3, 12},    {0.243137f, 0.156863f, 11, 11, -8, 3, 12},
    {0.556863f, 0.188235f, 9, 12, -9, 2, 12},   {0.909804f, 0.196078f, 9, 11, -9, 2, 11},
    {0.470588f, 0.184314f, 9, 12, -9, 2, 12},   {0.086275f, 0.2f, 9, 11, -9, 2, 11},
    {0.431373f, 0.192157f, 9, 11, -8, 3, 12},   {0.596078f, 0.223529f, 5, 9, -7, 4, 11},
    {0.533333f, 0.223529f, 5, 10, -7, 4, 12},   {0.698039f, 0.156863f, 12, 10, -8, 3, 11},
    {0.823529f, 0.207843f, 11, 7, -7, 4, 9},    {0.941176f, 0.156863f, 12, 10, -8, 3, 11},
    {0.047059f, 0.152941f, 10, 13, -11, 0, 11}, {0.258824f, 0.05098f, 16, 14, -10, 1, 13},
    {0.509804f, 0.05098f, 14, 13, -11, 0, 11},  {0.839216f, 0.098039f, 13, 13, -11, 0, 11},
    {0.517647f, 0.137255f, 11, 13, -11, 0, 11}, {0.0f, 0.101961f, 13, 13, -11, 0, 11},
    {0.054902f, 0.101961f, 13, 13, -11, 0, 11}, {0.258824f, 0.105882f, 12, 13, -11, 0, 11},
    {0.713725f, 0.105882f, 12, 13, -11, 0, 11}, {0.784314f, 0.05098f, 14, 13, -11, 0, 11},
    {0.870588f, 0.211765f, 5, 13, -11, 0, 11},  {0.219608f, 0.203922f, 5, 16, -11, 0, 14},
    {0.901961f, 0.058824f, 13, 13, -11, 0, 11}, {0.564706f, 0.137255f, 11, 13, -11, 0, 11},
    {0.188235f, 0.05098f, 18, 13, -11, 0, 11},  {0.564706f, 0.05098f, 14, 13, -11, 0, 11},
    {0.211765f, 0.101961f, 12, 13, -11, 0, 11}, {0.784314f, 0.101961f, 12, 13, -11, 0, 11},
    {0.941176f, 0.0f, 14, 15, -11, 0, 13},      {0.619608f, 0.05098f, 14, 13, -11, 0, 11},
    {0.611765f, 0.137255f, 11, 13, -11, 0, 11}, {0.67451f, 0.05098f, 14, 13, -11, 0, 11},
    {0.384314f, 0.05098f, 15, 13, -11, 0, 11},  {0.321569f, 0.05098f, 15, 13, -11, 0, 11},
    {0.094118f, 0.05098f, 23, 13, -11, 0, 11},  {0.729412f, 0.05098f, 13, 14, -11, 0, 12},
    {0.447059f, 0.05098f, 15, 13, -11, 0, 11},  {0.894118f, 0.109804f, 12, 13, -11, 0, 11},
    {0.243137f, 0.235294f, 6, 4, -4, 6, 9},     {0.972549f, 0.231373f, 6, 4, -4, 6, 9},
    {0.345098f, 0.231373f, 8, 4, -4, 6, 9},     {0.556863f, 0.235294f, 7, 3, -3, 7, 9},
    {0.470588f, 0.231373f, 8, 4, -4, 6, 9},     {0.94902f, 0.231373f, 5, 5, -11, 0, 4},
    {0.384314f, 0.192157f, 11, 9, -7, 4, 11},   {0.376471f, 0.137255f, 11, 14, -12, 0, 11},
    {0.282353f, 0.203922f, 9, 9, -7, 4, 11},    {0.0f, 0.152941f, 11, 12, -10, 1, 11},
    {0.643137f, 0.203922f, 9, 9, -7, 4, 11},    {0.658824f, 0.14902f, 10, 14, -12, 0, 11},
    {0.470588f, 0.137255f, 12, 12, -7, 4, 14},  {0.423529f, 0.137255f, 11, 14, -12, 0, 11},
    {0.760784f, 0.105882f, 6, 12, -10, 1, 11},  {0.156863f, 0.2f, 6, 16, -10, 1, 14},
    {0.109804f, 0.101961f, 12, 14, -12, 0, 11}, {0.321569f, 0.203922f, 6, 13, -11, 0, 11},
    {0.376471f, 0.101961f, 18, 9, -7, 4, 11},   {0.596078f, 0.188235f, 12, 9, -7, 4, 11},
    {0.243137f, 0.2f, 10, 9, -7, 4, 11},        {0.956863f, 0.058824f, 11, 13, -7, 4, 14},
    {0.203922f, 0.152941f, 10, 13, -7, 4, 14},  {0.039216f, 0.203922f, 10, 9, -7, 4, 11},
    {0.745098f, 0.203922f, 9, 9, -7, 4, 11},    {0.0f, 0.2f, 9, 11, -9, 2, 11},
    {0.698039f, 0.196078f, 11, 9, -7, 4, 11},   {0.509804f, 0.188235f, 12, 9, -7, 4, 11},
    {0.517647f, 0.101961f, 18, 9, -7, 4, 11},   {0.94902f, 0.196078f, 11, 9, -7, 4, 11},
    {0.156863f, 0.14902f, 11, 13, -7, 4, 14},   {0.909804f, 0.160784f, 8, 9, -7, 4, 11},
    {0.870588f, 0.160784f, 9, 13, -7, 4, 14},   {0.509804f, 0.223529f, 6, 9, -7, 4, 11},
    {0.760784f, 0.152941f, 10, 13, -10, 1, 12}, {0.12549f, 0.219608f, 5, 12, -10, 1, 11},
    {0.0f, 0.05098f, 24, 13, -10, 6, 11},       {0.752941f, 0.0f, 24, 13, -10, 6, 11},
    {0.658824f, 0.0f, 24, 13, -10, 6, 11},      {0.847059f, 0.0f, 24, 13, -10, 6, 11},
    {0.588235f, 0.101961f, 18, 9, -8, 6, 11},   {0.658824f, 0.101961f, 13, 12, -9, 6, 11},
    {0.447059f, 0.101961f, 18, 9, -8, 6, 11},   {0.941176f, 0.109804f, 13, 12, -9, 6, 11},
    {0.0f, 0.0f, 41, 13, -10, 6, 11},           {0.329412f, 0.0f, 41, 13, -10, 6, 11},
    {0.164706f, 0.0f, 41, 13, -10, 6, 11},      {0.494118f, 0.0f, 41, 13, -10, 6, 11},
};

// Where GameExecutableBytes lays kGameTable: 0x0ACD98 is 707,992, and 106 records of 16 bytes end
// at 709,688, which is why the image must be at least that long.
inline constexpr std::uint32_t kGameTableOffset = 0x0ACD98;
// Equal to the first offset PutGameConstants writes, but that function uses its own literal
// offsets, so changing this value does not move the constants.
inline constexpr std::uint32_t kGameConstantsOffset = 0x0A7278;

inline void PutSingle(std::vector<std::uint8_t>& bytes, std::size_t at, float value) {
  // bit_cast keeps the float's bits unchanged, and shifting by 0, 8, 16 and 24 stores them low
  // byte first whatever the host's byte order: 0.75f (0x3F400000) becomes 00 00 40 3F.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
}

inline void PutInt16(std::vector<std::uint8_t>& bytes, std::size_t at, std::int16_t value) {
  // Low byte first; the cast to unsigned before the shift keeps a negative value's high byte, so
  // -11 (0xFFF5) is stored as F5 FF.
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8);
}

// The game's table laid into `bytes` at `at`.
inline void PutGameTable(std::vector<std::uint8_t>& bytes, std::size_t at) {
  for (const GameRecord& record : kGameTable) {
    PutSingle(bytes, at, record.u);
    PutSingle(bytes, at + 4, record.v);
    PutInt16(bytes, at + 8, record.width);
    PutInt16(bytes, at + 10, record.height);
    PutInt16(bytes, at + 12, record.yOffset);
    bytes[at + 14] = record.topShade;
    bytes[at + 15] = record.bottomShade;
    // Records follow each other with no gap, so record n starts at the first record's offset plus
    // 16 * n.
    at += 16;
  }
}

// The text constants as the game's 240 x 512 screen has them: spacing 0.075, 1/512, 1/240,
// 240, 512 and the compressed text factor 0.75.
inline void PutGameConstants(std::vector<std::uint8_t>& bytes) {
  // Offsets 0x0A7284 and 0x0A7288 are skipped and keep the filler pattern; only these six values
  // are set.
  PutSingle(bytes, 0x0A7278, 0.075f);
  PutSingle(bytes, 0x0A727C, 1.0f / 512);
  PutSingle(bytes, 0x0A7280, 1.0f / 240);
  PutSingle(bytes, 0x0A728C, 240.0f);
  PutSingle(bytes, 0x0A7290, 512.0f);
  PutSingle(bytes, 0x0A7294, 0.75f);
}

// A stand-in for tomb4.exe of `size` bytes (at least 709,688): "MZ", a pattern of bytes, and
// the game's constants and table where the patch writes.
inline std::vector<std::uint8_t> GameExecutableBytes(std::size_t size = 720000) {
  // The vector starts zeroed, but the loop below overwrites every byte.
  std::vector<std::uint8_t> bytes(size);
  // i * 7 % 251 gives bytes that vary and repeat every 251 positions, never reaching 251 to 255;
  // the writes that follow replace them wherever they land.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 % 251);
  // Only these two bytes are set; the rest of any header keeps the filler.
  bytes[0] = 'M';
  bytes[1] = 'Z';
  PutGameConstants(bytes);
  PutGameTable(bytes, kGameTableOffset);
  return bytes;
}

// Writes GameExecutableBytes(size) to `path`.
inline void WriteGameExecutable(const std::filesystem::path& path, std::size_t size = 720000) {
  const std::vector<std::uint8_t> bytes = GameExecutableBytes(size);
  // The temporary stream truncates any existing file at path, writes the whole image in one call
  // and closes when the statement ends.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tesnik::testing
