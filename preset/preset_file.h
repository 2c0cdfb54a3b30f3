#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/glyph_table.h"
#include "core/safe_file.h"
#include "preset/key_value_parser.h"
#include "preset/preset_contents.h"

namespace tesnik {

inline const std::string kPresetFilter = "Tesnik preset (*.tps)|*.tps|All Files (*.*)|*.*";

// The entry line of one glyph, e.g. "007=000,000,000,000,0".
std::string EntryLine(int index, const GlyphEntry& entry);

// The 118 lines of a preset (12 settings, 106 entries), without line ends. Throws
// ConversionError when an entry's x or y does not convert to a 16-bit integer.
std::vector<std::string> PresetLines(const PresetContents& contents);

// Presets larger than this are refused before reading: no preset comes near it, and reading
// a huge file by mistake would stall the editor.
inline constexpr std::uintmax_t kMaxPresetBytes = 16 * 1024 * 1024;

// A preset file that the user cannot or should not replace or read as asked; what() is a
// line to show under the error message.
using PresetFileRefused = FileRefused;

// Writes the lines, each ended by CR LF, with WriteFileSafely: to a file of its own beside the
// target, renamed over the target only when every line is written and flushed. A symbolic
// link has its target written, so the link stays. Throws PresetFileRefused when the target
// is read-only or not a regular file (a folder, a pipe, a device), std::runtime_error with a
// readable reason on other failures; the target is then left as it was.
void WritePresetFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The whole content of a preset file, as bytes. Throws PresetFileRefused for anything but a
// regular file and for a file larger than kMaxPresetBytes (checked before reading), and
// std::runtime_error with a readable reason when it cannot be opened or read.
std::string ReadPresetFile(const std::filesystem::path& path);

// True when the file's first line is a line of a preset: one of its settings or a
// character's entry ("007=..."). Reads only that line; false for anything but a regular file.
bool StartsWithPresetLine(const std::filesystem::path& path);

// Splits a preset's content into lines: a line ends at CR LF, at a lone CR or at a lone LF.
// A last line without an end counts.
std::vector<std::string> SplitPresetLines(std::string_view content);

// What a preset line set: an entry, a setting, or the background, whose picture a window
// then loads.
enum class PresetLineKind { Entry, Setting, Background };

// Reads one preset line into the contents. Throws ConversionError when the line fails the
// load; a failing setting changes nothing, a failing entry keeps the fields read before the
// failing one. Texts are kept as a preset loads them (ParameterTextAsLoaded), ruler tops as
// whole 16-bit numbers; the AXES value and the colour index are refused outside 0..2 as
// the magnifier's check box and options refuse them. An entry line's five fields are taken
// between its commas when it has at least four, else at the fixed positions of 3-character
// fields; a zero-padded negative ('0-5') reads as -5.
PresetLineKind ApplyPresetLine(std::string_view line, PresetContents& contents);

// Reads the lines in order; the first failing line throws and keeps what the lines before it did.
void ApplyPresetLines(const std::vector<std::string>& lines, PresetContents& contents);

// A preset file read over the editor's start. Throws what ReadPresetFile and ApplyPresetLine throw.
PresetContents ReadPreset(const std::filesystem::path& path);

}  // namespace tesnik
