#include "game/game_font.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "patch/patch_map.h"
#include "patch/patcher.h"

namespace tesnik {

namespace {

constexpr int kLargestScreenSide = 32767;  // the routine keeps coordinates in 16 bits
constexpr float kTexels = 256.0f;  // the font picture is 256 texels wide

// Values read from the bytes of the patch by file offset.
class WrittenBytes {
 public:
  explicit WrittenBytes(const std::vector<PatchWrite>& writes) : writes_(&writes) {}
  // The bytes of one block read by offsets from its start.
  explicit WrittenBytes(const std::uint8_t* block) : block_(block) {}

  const std::uint8_t* At(std::uint32_t offset, std::uint32_t size) const {
    if (block_ != nullptr) return block_ + offset;
    // Later writes win: the last write that meets the value gives it when it holds all of it,
    // as every value the patch writes is held; only otherwise are the writes joined into runs.
    for (auto write = writes_->rbegin(); write != writes_->rend(); ++write) {
      const std::uint32_t end = write->offset + static_cast<std::uint32_t>(write->bytes.size());
      if (write->bytes.empty() || offset + size <= write->offset || end <= offset) continue;
      if (offset >= write->offset && offset + size <= end) return write->bytes.data() + (offset - write->offset);
      break;
    }
    if (!runs_) runs_ = PatchRuns(*writes_);
    for (const PatchRun& run : *runs_) {
      if (offset >= run.offset && offset + size <= run.offset + run.bytes.size()) {
        return run.bytes.data() + (offset - run.offset);
      }
    }
    throw std::logic_error("the patch writes nothing at " + OffsetText(offset));
  }
  bool Holds(std::uint32_t offset) const {
    return std::any_of(writes_->begin(), writes_->end(), [&](const PatchWrite& write) {
      return offset >= write.offset && offset < write.offset + write.bytes.size();
    });
  }
  float Single(std::uint32_t offset) const {
    const std::uint8_t* bytes = At(offset, 4);
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return std::bit_cast<float>(bits);
  }
  std::int16_t Int16(std::uint32_t offset) const {
    const std::uint8_t* bytes = At(offset, 2);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
  }
  std::uint8_t Byte(std::uint32_t offset) const { return *At(offset, 1); }

 private:
  const std::vector<PatchWrite>* writes_ = nullptr;
  mutable std::optional<std::vector<PatchRun>> runs_;
  const std::uint8_t* block_ = nullptr;
};

// InitFont: a size times the screen's factor, both singles, cut to the 16-bit field.
std::int16_t Scaled(std::int16_t size, float scale) {
  return GameShort(GameTruncate(static_cast<float>(size) * scale));
}

}  // namespace

std::int32_t GameTruncate(float value) {
  if (!(value > -2147483649.0f && value < 2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}


EntrySet GameFont::ChangedEntries(const GameFont& other) const {
  EntrySet changed;
  for (std::size_t entry = 0; entry < glyphs_.size(); ++entry) {
    if (!(glyphs_[entry] == other.glyphs_[entry] && textures_[entry] == other.textures_[entry])) changed.set(entry);
  }
  return changed;
}

struct GameFontBuilder {
  static GameFont Build(const GlyphTable& table, const ParameterTexts& texts, const WrittenBytes& written,
                        GameScreen screen) {
    GameFont font;
    font.screen_ = screen;
    font.texts_ = texts;
    font.recordSettings_ = RecordSettings(table, texts);
    const bool legacy = written.Holds(PatchMap::kLegacyWidthReciprocal);
    font.mode_ = legacy ? ResolutionMode::Legacy : ResolutionMode::Custom;
    font.widthReciprocal_ =
        written.Single(legacy ? PatchMap::kLegacyWidthReciprocal : PatchMap::kCustomWidthReciprocal);
    font.heightReciprocal_ =
        written.Single(legacy ? PatchMap::kLegacyHeightReciprocal : PatchMap::kCustomHeightReciprocal);
    // InitFont: phd_winxmax and phd_winymax times the reciprocals.
    font.widthScale_ = static_cast<float>(screen.width - 1) * font.widthReciprocal_;
    font.heightScale_ = static_cast<float>(screen.height - 1) * font.heightReciprocal_;
    // PrintString and GetStringLength: a blank is (phd_winxmax + 1) / 640 * 8 wide.
    font.blankWidth_ = GameTruncate(static_cast<float>(screen.width) / 640.0f * 8.0f);
    // InitFont: font_height is phd_winymax times the spacing single the patch writes.
    font.fontHeight_ = GameTruncate(static_cast<float>(screen.height - 1) * written.Single(PatchMap::kSpacing));
    // DrawChar multiplies both y edges of compressed text by the factor the patch writes.
    font.compressedFactor_ = written.Single(PatchMap::kCompressedFactor);

    // DrawChar: the texture spans w' x 512 / (phd_winxmax + 1) and h' x 240 / (phd_winymax + 1)
    // texels of the 256-texel picture. The patch writes R2 and R1 over those 512 and 240 (see
    // PatchMap::kResolution1), so a glyph spans about w by h texels in either mode.
    font.texelsAcross_ = written.Single(PatchMap::kResolution2) / static_cast<float>(screen.width);
    font.texelsDown_ = written.Single(PatchMap::kResolution1) / static_cast<float>(screen.height);
    const WrittenBytes records(written.At(PatchMap::kFirstRecord, PatchMap::kRecordSize * GlyphTable::kCount));
    for (int entry = 0; entry < GlyphTable::kCount; ++entry) {
      SetGlyph(font, entry, records, PatchMap::kRecordSize * static_cast<std::uint32_t>(entry), table.At(entry));
    }
    return font;
  }

  // One record read from `records` at `at`, scaled to the font's screen.
  static void SetGlyph(GameFont& font, int entry, const WrittenBytes& records, std::uint32_t at, const GlyphEntry& cut) {
    GameGlyph& glyph = font.glyphs_[static_cast<std::size_t>(entry)];
    glyph.u = records.Single(at);
    glyph.v = records.Single(at + 4);
    glyph.width = records.Int16(at + 8);
    glyph.height = records.Int16(at + 10);
    glyph.yOffset = records.Int16(at + 12);
    glyph.topShade = records.Byte(at + 14);
    glyph.bottomShade = records.Byte(at + 15);
    glyph.screenWidth = Scaled(glyph.width, font.widthScale_);
    glyph.screenHeight = Scaled(glyph.height, font.heightScale_);
    glyph.screenYOffset = Scaled(glyph.yOffset, font.heightScale_);
    glyph.cut = cut.width != 0 || cut.height != 0;
    TextureRect& texture = font.textures_[static_cast<std::size_t>(entry)];
    texture.left = glyph.u * kTexels;
    texture.top = glyph.v * kTexels;
    texture.right = (font.texelsAcross_ * static_cast<float>(glyph.screenWidth) * (1.0f / kTexels) + glyph.u) * kTexels;
    texture.bottom = (font.texelsDown_ * static_cast<float>(glyph.screenHeight) * (1.0f / kTexels) + glyph.v) * kTexels;
  }

  // Only `entry`'s record made again into `result`, or false when the font's sources changed
  // otherwise.
  static bool Rebuild(const GameFont& before, const GlyphTable& table, const ParameterTexts& texts, int entry,
                      GameFontResult& result) {
    if (entry < 0 || entry >= GlyphTable::kCount || before.texts_ != texts) return false;
    Bytes record;
    try {
      if (RecordSettings(table, texts) != before.recordSettings_) return false;
      std::vector<EncodingMessage> messages;
      record.reserve(PatchMap::kRecordSize);
      AppendGlyphRecord(record, entry, table.At(entry), before.recordSettings_, messages);
    } catch (const ConversionError&) {
      return false;  // the whole build tells why
    }
    SetGlyph(result.font.emplace(before), entry, WrittenBytes(record.data()), 0, table.At(entry));
    return true;
  }
};

GameFontResult BuildGameFont(const GlyphTable& table, const ParameterTexts& texts, GameScreen screen) {
  GameFontResult result;
  if (screen.width < 1 || screen.height < 1 || screen.width > kLargestScreenSide ||
      screen.height > kLargestScreenSide) {
    result.failure = "A screen of " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                     " pixels is not one the game can have: each side must be 1 to " +
                     std::to_string(kLargestScreenSide) + " pixels.";
    return result;
  }
  std::vector<PatchWrite> writes;
  try {
    std::vector<EncodingMessage> messages;
    writes = BuildPatch(table, texts, messages);
  } catch (const ConversionError& error) {
    result.failure = std::string("The patch refuses this table: ") + error.what();
    return result;
  }
  result.font = GameFontBuilder::Build(table, texts, WrittenBytes(writes), screen);
  return result;
}

GameFontResult RebuildGameFont(const GameFont& before, const GlyphTable& table, const ParameterTexts& texts, int entry) {
  GameFontResult result;
  if (GameFontBuilder::Rebuild(before, table, texts, entry, result)) return result;
  return BuildGameFont(table, texts, before.Screen());
}

std::optional<ResolutionTexts> SquareResolution(const GameFont& font, const std::string& heightText) {
  const float height = font.HeightScale();
  if (font.Mode() != ResolutionMode::Custom || !(height > 0.0f) || !std::isfinite(height)) return std::nullopt;
  const float across = static_cast<float>(font.Screen().width - 1);
  // InitFont's factor for a width field: phd_winxmax times the reciprocal single the patch writes.
  const auto widthScale = [&](double field) { return across * ToSingle(1.0 / field); };
  const double wanted = static_cast<double>(across) / static_cast<double>(height);
  constexpr int kMostPlaces = 6;
  std::string width;
  for (int places = 0; places <= kMostPlaces; ++places) {
    const double field = RoundTo(wanted, places);
    if (!(field > 0.0)) continue;
    width = DoubleText(field);
    if (widthScale(LenientParse(width)) == height) break;
  }
  if (width.empty()) return std::nullopt;
  return ResolutionTexts{heightText, width};
}

}  // namespace tesnik
