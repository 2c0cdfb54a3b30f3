// The command line as whole processes against bare programs doing the same work: `tesnik
// patch` against a C program making the same writes with the same flushes, `tesnik strings`
// against a C program that reads, decodes and measures the strings, `tesnik font-pc`
// of a 256 x 256 picture against a C converter over stb, and the editor started through
// `tesnik` against the editor started directly. The pairs run one after the other, in
// alternating order, so that neither side always runs with warmer caches; the counters give
// the mean times and their ratio.
//
// The editor's start is measured without a display: both processes load the whole window
// toolkit and end at the editor's check for a display, so the ratio is the most that going
// through `tesnik` can add to the editor's start-up (a shown window only adds to both sides).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "game/game_font.h"
#include "game/language_file.h"
#include "picture/picture_codec.h"
#include "patch/patcher.h"
#include "tests/game_executable.h"
#include "preset/preset_file.h"

extern char** environ;

namespace tesnik {
namespace {

// A preset of these fields and this table, with the window's other settings at their start.
PresetContents PresetOf(const ParameterTexts& fields, const GlyphTable& table) {
  PresetContents contents;
  contents.texts = fields;
  contents.table = table;
  return contents;
}

namespace fs = std::filesystem;

// The work folder, under the temporary folder and removed at the end.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("tesnik_command_bench-" + std::to_string(std::random_device()()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// Runs a program to its end with its output thrown away, without a display; returns seconds.
double Run(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> kept;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") && !text.starts_with("QT_QPA_PLATFORM=")) {
      kept.push_back(text);
    }
  }
  std::vector<char*> env;
  for (std::string& text : kept) env.push_back(text.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string previous = fs::current_path().string();
  fs::current_path(folder);
  const auto begin = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0 || !WIFEXITED(status)) throw std::runtime_error("cannot run " + arguments[0]);
  return std::chrono::duration<double>(end - begin).count();
}

// `measured` against `bare`, pair by pair.
void Pairs(benchmark::State& state, const std::vector<std::string>& measured, const std::vector<std::string>& bare,
           const fs::path& folder) {
  double measuredSeconds = 0, bareSeconds = 0;
  long count = 0;
  for (auto _ : state) {
    try {
      double m = 0, b = 0;
      if (count % 2 == 0) {
        b = Run(bare, folder);
        m = Run(measured, folder);
      } else {
        m = Run(measured, folder);
        b = Run(bare, folder);
      }
      state.SetIterationTime(m);
      measuredSeconds += m;
      bareSeconds += b;
      ++count;
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
      return;
    }
  }
  if (count == 0) return;
  state.counters["tesnik_ms"] = 1000 * measuredSeconds / count;
  state.counters["bare_ms"] = 1000 * bareSeconds / count;
  state.counters["ratio"] = measuredSeconds / bareSeconds;
}

void WriteBytes(const fs::path& path, const void* data, std::size_t size) {
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void BM_PatchAgainstBareC(benchmark::State& state) {
  const Folder folder;
  tesnik::testing::WriteGameExecutable(folder.path / "tomb4.exe");
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                  static_cast<std::int16_t>(12 + i % 5), static_cast<std::int16_t>(-3 + i % 9)});
  }
  ParameterTexts fields;
  fields.Resolution1 = "600";
  fields.Resolution2 = "800";
  WritePresetFile(folder.path / "font.tps", PresetLines(PresetOf(fields, table)));
  // The bare program's input: the runs the preset gives, as offset, length and bytes.
  std::vector<EncodingMessage> messages;
  std::string runs;
  for (const PatchRun& run : PatchRuns(BuildPatch(table, fields, messages))) {
    const std::uint32_t head[2] = {run.offset, static_cast<std::uint32_t>(run.bytes.size())};
    runs.append(reinterpret_cast<const char*>(head), sizeof head);
    runs.append(reinterpret_cast<const char*>(run.bytes.data()), run.bytes.size());
  }
  WriteBytes(folder.path / "runs.bin", runs.data(), runs.size());
  // The first patch keeps the backup; every measured one finds it kept.
  Run({TESNIK_PROGRAM, "patch", "font.tps"}, folder.path);
  Pairs(state, {TESNIK_PROGRAM, "patch", "font.tps"}, {BARE_PATCH, "runs.bin", "tomb4.exe"}, folder.path);
}
BENCHMARK(BM_PatchAgainstBareC)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_FontPcAgainstBareStb(benchmark::State& state) {
  const Folder folder;
  Picture sheet{256, 256, std::vector<std::uint32_t>(256 * 256), true};
  for (std::size_t i = 0; i < sheet.pixels.size(); ++i) {
    sheet.pixels[i] = (i / 256 / 16 + i % 256 / 16) % 2 == 0 ? 0xFFFFFFFFu : 0x00000000u;
  }
  WritePngFile(folder.path / "sheet.png", sheet);
  Run({TESNIK_PROGRAM, "font-pc", "sheet.png", "font.pc"}, folder.path);
  Pairs(state, {TESNIK_PROGRAM, "font-pc", "sheet.png", "font.pc"}, {BARE_FONT_PC, "sheet.png", "bare.pc"},
        folder.path);
}
BENCHMARK(BM_FontPcAgainstBareStb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Strings as a language file holds them: words of 2 to 9 letters, about 17 bytes a string at
// the median (as the game's own), a few longer ones with a second line, now and then an accented
// letter; or, for the largest file, 30,000 strings of one letter each.
std::vector<std::string> LanguageStrings(int count, bool oneByte) {
  std::vector<std::string> strings;
  std::mt19937 random(17);
  for (int at = 0; at < count; ++at) {
    if (oneByte) {
      strings.emplace_back(1, static_cast<char>('a' + at % 26));
      continue;
    }
    const int length = random() % 20 == 0 ? 30 + static_cast<int>(random() % 30) : 4 + static_cast<int>(random() % 17);
    std::string string;
    while (static_cast<int>(string.size()) < length) {
      if (!string.empty()) string += random() % 6 == 0 && length >= 30 ? '\n' : ' ';
      const int word = 2 + static_cast<int>(random() % 8);
      for (int letter = 0; letter < word; ++letter) {
        string += random() % 40 == 0 ? static_cast<char>(130) : static_cast<char>('a' + random() % 26);
      }
      if (string.size() == static_cast<std::size_t>(word)) string[0] = static_cast<char>('A' + random() % 26);
    }
    strings.push_back(std::move(string));
  }
  return strings;
}

// `tesnik strings` of a language file with a preset, against the bare C program given the
// lengths the same preset gives each byte on the 640 x 480 screen.
void BM_StringsAgainstBareC(benchmark::State& state) {
  const Folder folder;
  GlyphTable table;
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    table.Set(i, {(i % 16) * 16 / 255.0, (i / 16) * 20 / 255.0, static_cast<std::int16_t>(7 + i % 5), 12, -10});
  }
  ParameterTexts fields;
  fields.Resolution1 = "240";
  fields.Resolution2 = "512";
  WritePresetFile(folder.path / "font.tps", PresetLines(PresetOf(fields, table)));
  const GameFontResult built = BuildGameFont(table, fields, {640, 480});
  const GameFont& font = *built.font;
  std::vector<std::int16_t> widths(257, 0);
  widths[0] = 640;
  for (int byte = 20; byte < 128; ++byte) {
    if (byte == ' ') {
      widths[1 + byte] = static_cast<std::int16_t>(font.BlankWidth());
    } else {
      widths[1 + byte] = font.Glyph(byte < 32 ? byte - 20 + 94 : byte - 33).screenWidth;
    }
  }
  widths[1 + '\t'] = 40;
  WriteBytes(folder.path / "widths.bin", widths.data(), widths.size() * sizeof widths[0]);
  const std::vector<std::uint8_t> file = WriteLanguageFile(
      LanguageStrings(static_cast<int>(state.range(0)), state.range(1) != 0));
  WriteBytes(folder.path / "ENGLISH.DAT", file.data(), file.size());
  Pairs(state, {TESNIK_PROGRAM, "strings", "ENGLISH.DAT", "--preset", "font.tps"},
        {BARE_STRINGS, "widths.bin", "ENGLISH.DAT"}, folder.path);
}
BENCHMARK(BM_StringsAgainstBareC)
    ->Args({300, 0})
    ->Args({3000, 0})
    ->Args({30000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

void BM_EditorStartThroughTesnik(benchmark::State& state) {
  const Folder folder;
  Pairs(state, {TESNIK_PROGRAM}, {TESNIK_EDITOR}, folder.path);
}
BENCHMARK(BM_EditorStartThroughTesnik)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace tesnik

BENCHMARK_MAIN();
