#include "patch/patcher.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "core/file_probe.h"
#include "core/number_text.h"

namespace tesnik {

namespace {

constexpr std::uint32_t kFirstRecordOffset = 0x0ACD98;
constexpr std::uint32_t kRecordSize = 16;
// The decimal constant that moves x by one pixel per added left pixel (close to 1/255).
constexpr double kPixelWidth = 0.003921568;

// The table statistics that scale the two rank bytes of every record.
struct TableStatistics {
  std::int16_t minBottom = 999;
  std::int16_t minBaseline = 999;
  double bottomStep = 0.0;
  float topStep = 0.0f;
};

TableStatistics ComputeStatistics(const GlyphTable& table) {
  std::int16_t maxBottom = -999;
  std::int16_t maxBaseline = -999;
  TableStatistics stats;
  for (const GlyphEntry& entry : table) {
    const std::int16_t bottom = Add16(entry.height, entry.baseline);
    if (bottom > maxBottom) maxBottom = bottom;
    if (bottom < stats.minBottom) stats.minBottom = bottom;
    if (entry.baseline > maxBaseline) maxBaseline = entry.baseline;
    if (entry.baseline < stats.minBaseline) stats.minBaseline = entry.baseline;
  }
  stats.bottomStep = Sub16(maxBottom, stats.minBottom) / 14.0;
  stats.topStep = ToSingle(Sub16(maxBaseline, stats.minBaseline) / 8.0);
  return stats;
}

void AppendInt16(Bytes& bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Appends an encoding's bytes and keeps its messages; returns whether it clamped.
bool Append(Bytes& bytes, Encoded<Bytes>&& encoded, std::vector<EncodingMessage>& messages) {
  bytes.insert(bytes.end(), encoded.value.begin(), encoded.value.end());
  for (EncodingMessage& message : encoded.messages) messages.push_back(std::move(message));
  return encoded.negativeClamped;
}

// The 16 bytes of one entry, field by field in record order, so that a failure stops at
// the same field as it always has.
Bytes GlyphRecord(const GlyphEntry& entry, const TableStatistics& stats, double addRight,
                  double addLeft, std::int16_t baselineMove,
                  std::vector<EncodingMessage>& messages) {
  Bytes record;
  record.reserve(kRecordSize);
  // Pixels added on the left cannot widen a glyph whose left edge was clamped to zero.
  const bool xClamped =
      Append(record, SingleBytes(RoundTo(entry.x - addLeft * kPixelWidth, 6)), messages);
  Append(record, SingleBytes(RoundTo(entry.y, 6)), messages);
  const double width = Add16(entry.width, 1) + addRight + (xClamped ? 0.0 : addLeft);
  AppendInt16(record, ToInt16(width));
  AppendInt16(record, Add16(entry.height, 1));
  AppendInt16(record, Add16(entry.baseline, baselineMove));
  const double topRank = Divide(Sub16(entry.baseline, stats.minBaseline), stats.topStep);
  record.push_back(SignedByte(ToInt16(topRank)));
  const std::int16_t bottom = Add16(entry.height, entry.baseline);
  const double bottomRank = Divide(Sub16(bottom, stats.minBottom), stats.bottomStep);
  record.push_back(SignedByte(ToInt16(bottomRank)));
  return record;
}

}  // namespace

std::filesystem::path ExecutablePath(const EditorState& state) {
  return std::filesystem::path(state.GameDirectory) / "tomb4.exe";
}

std::vector<PatchWrite> BuildPatch(const GlyphTable& table, const EditorState& state,
                                   std::vector<EncodingMessage>& messages) {
  const double resolution1 = LenientParse(state.Resolution1);
  const double resolution2 = LenientParse(state.Resolution2);
  const double inverse1 = Divide(1.0, resolution1);
  const double inverse2 = Divide(1.0, resolution2);
  const TableStatistics stats = ComputeStatistics(table);
  const std::int16_t baselineMove = ToInt16(StrictParse(state.BaselineAbs));

  std::vector<PatchWrite> writes;
  const auto hex = [&](std::uint32_t offset, const std::string& text) {
    writes.push_back({offset, {}});
    Append(writes.back().bytes, HexToBytes(text), messages);
  };
  const auto single = [&](std::uint32_t offset, double value) {
    writes.push_back({offset, {}});
    Append(writes.back().bytes, SingleBytes(value), messages);
  };

  hex(0x0A7360, "0000E043");  // 448.0
  hex(0x0A73A8, "00006043");  // 224.0
  if (resolution1 == 240 && resolution2 == 512) {
    // The game's own reciprocals stay where they are, fixed at 1/512 and 1/240; the
    // eight bytes at 0x062FA6 become no-ops.
    hex(0x0A727C, "0000003B");
    hex(0x0A7280, "8988883B");
    hex(0x062FA6, "9090909090909090");
    for (std::uint32_t offset : {0x062A80u, 0x0630E7u, 0x063104u, 0x06315Fu, 0x063180u}) {
      hex(offset, "7C724A00");  // -> 0x0A727C, 1 / width
    }
    for (std::uint32_t offset : {0x062A5Bu, 0x062AA3u}) hex(offset, "80724A00");  // 1 / height
  } else {
    single(0x062FA6, inverse2);
    single(0x062FAA, inverse1);
    for (std::uint32_t offset : {0x062A80u, 0x0630E7u, 0x063104u, 0x06315Fu, 0x063180u}) {
      hex(offset, "A62F4600");  // -> 0x062FA6, 1 / width
    }
    for (std::uint32_t offset : {0x062A5Bu, 0x062AA3u}) hex(offset, "AA2F4600");  // 1 / height
  }
  single(0x0A728C, resolution1);
  single(0x0A7290, resolution2);
  single(0x0A7278, StrictParse(state.Spacing));
  single(0x0A7294, StrictParse(state.SquashedTextFactor));

  const double addRight = LenientParse(state.AddPixelsRight);
  const double addLeft = LenientParse(state.AddPixelsLeft);
  std::uint32_t offset = kFirstRecordOffset;
  for (const GlyphEntry& entry : table) {
    writes.push_back({offset, GlyphRecord(entry, stats, addRight, addLeft, baselineMove, messages)});
    offset += kRecordSize;
  }
  return writes;
}

int WritePatch(const std::filesystem::path& path, const std::vector<PatchWrite>& writes) {
  // Lay the writes over each other in order, later bytes winning, then write every run of
  // adjacent bytes in one call.
  std::map<std::uint32_t, std::uint8_t> image;
  for (const PatchWrite& write : writes) {
    for (std::size_t k = 0; k < write.bytes.size(); ++k) {
      image[write.offset + static_cast<std::uint32_t>(k)] = write.bytes[k];
    }
  }

  // in|out opens an existing file without truncating it and never creates one.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  if (!file.is_open()) throw std::runtime_error("Cannot open " + path.string() + " for writing.");
  int calls = 0;
  for (auto run = image.begin(); run != image.end();) {
    const std::uint32_t start = run->first;
    std::string bytes;
    for (; run != image.end() && run->first == start + bytes.size(); ++run) {
      bytes += static_cast<char>(run->second);
    }
    file.seekp(start);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++calls;
    if (!file) throw std::runtime_error("Cannot write " + path.string() + ".");
  }
  file.flush();
  file.close();
  if (file.fail()) throw std::runtime_error("Cannot write " + path.string() + ".");
  return calls;
}

PatchCommand::PatchCommand(MessageBoxes& messages) : messages_(messages) {}

void PatchCommand::Report(const std::vector<EncodingMessage>& encodingMessages) {
  for (const EncodingMessage& message : encodingMessages) {
    if (message.problem == EncodingProblem::HexDigits) {
      if (hexErrorShown_) continue;
      hexErrorShown_ = true;
    }
    messages_.Show(message.text, kProgramTitle, MessageButtons::Ok, MessageIcon::None);
  }
}

void PatchCommand::ModifyExe(const GlyphTable& table, const EditorState& state) {
  std::vector<EncodingMessage> encodingMessages;
  try {
    // Every byte is known before the file is opened: a bad value leaves it untouched.
    const std::vector<PatchWrite> writes = BuildPatch(table, state, encodingMessages);
    Report(encodingMessages);
    WritePatch(ExecutablePath(state), writes);
  } catch (const ConversionError&) {
    Report(encodingMessages);
    ShowPatchingError();
  } catch (const std::exception&) {  // file failures
    ShowPatchingError();
  }
}

void PatchCommand::Run(const GlyphTable& table, const EditorState& state) {
  if (!FileExists(ExecutablePath(state).string())) {
    messages_.Show("Tomb4.exe not found! Can't patch emptiness!", kProgramTitle,
                   MessageButtons::Ok, MessageIcon::None);
    return;
  }
  if (messages_.Show("Changes are irreversible! Really patch?", "Confirm file modifying",
                     MessageButtons::OkCancel, MessageIcon::None) != MessageAnswer::Ok) {
    return;
  }
  ModifyExe(table, state);
}

void PatchCommand::ShowPatchingError() {
  messages_.Show(
      "Errors when modifying .exe!\r\nMake sure you have access rights and all parameters "
      "are correct.",
      "Patching error", MessageButtons::Ok, MessageIcon::Critical);
}

}  // namespace tesnik
