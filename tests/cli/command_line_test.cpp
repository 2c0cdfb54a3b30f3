/*
 * Runs the command-line tool end to end in a temporary folder holding the game program's bytes and
 * a preset made from a generated cut table. SetUp rebuilds that folder from nothing, so a test can
 * call it again to start a case afresh. The tests check exit codes: 0 on success, 1 for refusals
 * and failures, 2 for usage errors. They also check the exact text on out and err, that backups,
 * dry runs and --force do what they say, and that a failure leaves the program's bytes and the
 * folder's files as they were. Import tests read the saved preset back and compare it byte for
 * byte with the one written.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/native_files.h"
#include "patch/patcher.h"
#include "preset/preset_file.h"
#include "tests/game_executable.h"
#include "tests/cli/run_command_line.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

// Reads in binary, so the bytes, line ends included, are compared exactly as stored.
Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  // Truncating first means a shorter write leaves no tail of the old file behind.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder with a 720,000-byte stand-in for the game and a preset of a cut table.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder named after the test keeps tests from sharing files. It is removed first, so files
    // from an earlier run cannot change the counts.
    dir = fs::temp_directory_path() /
          ("tesnik_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    exe = dir / "tomb4.exe";
    // original keeps these bytes, so each test can compare the program with them after a run.
    const std::vector<std::uint8_t> game = testing::GameExecutableBytes();
    original.assign(game.begin(), game.end());
    WriteAll(exe, original);
    // Entry i sits in column i % 16 and row i / 16, with widths 6..12, heights 12..16 and
    // baselines -3..5. For example, i = 17 gives left 18/255, top 36/255, width 9, height 14 and
    // baseline 5.
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      // Every left edge lies right of the one added left pixel, so none is cut off.
      table.Set(i, {((i % 16) * 16 + 2) / 255.0, (i / 16) * 36 / 255.0, static_cast<std::int16_t>(6 + i % 7),
                    static_cast<std::int16_t>(12 + i % 5), static_cast<std::int16_t>(-3 + i % 9)});
    }
    // The import tests pass the same values by flag (--add-pixels-left 1, --add-pixels-right 2,
    // --baseline-abs -1), so the preset they save can match this one byte for byte.
    state.AddPixelsLeft = "1";
    state.AddPixelsRight = "2";
    state.BaselineAbs = "-1";
    state.Resolution1 = "600";
    state.Resolution2 = "800";
    preset = dir / "font.tps";
    PresetContents contents;
    contents.texts = state;
    contents.table = table;
    WritePresetFile(preset, PresetLines(contents));
  }
  void TearDown() override { fs::remove_all(dir); }

  // The run writes to the fixture's out and err, which the tests read afterwards.
  int Run(std::vector<std::string> arguments) { return RunTesnik(std::move(arguments), out, err); }

  // Right after SetUp the folder holds the program and the preset, so 2 means no run added a file
  // such as a backup.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  fs::path dir, exe, preset;
  Bytes original;
  GlyphTable table;
  ParameterTexts state;
  std::ostringstream out, err;
};

TEST_F(CommandLineTest, PatchWritesReportsAndKeepsABackup) {
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string()}), 0);
  // The summary, with its byte and run counts and the program's path, is matched as printed,
  // followed by one line per run.
  EXPECT_NE(out.str().find("Wrote 1756 bytes in 13 runs to " + exe.string()), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  0x0ACD98  1696 bytes\n"), std::string::npos);
  EXPECT_EQ(err.str(), "");
  // The backup holds the bytes from before the patch, and the patched program keeps its length.
  EXPECT_EQ(ReadAll(dir / "tomb4.exe.bak"), original);
  const Bytes patched = ReadAll(exe);
  EXPECT_EQ(patched.size(), original.size());
  EXPECT_NE(patched, original);

  // Patching again keeps the first backup.
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string()}), 0);
  // Had the second run replaced the backup, it would hold patched bytes; matching original shows
  // the first backup stayed.
  EXPECT_EQ(ReadAll(dir / "tomb4.exe.bak"), original);
  EXPECT_EQ(out.str().find("The original is kept"), std::string::npos);
}

TEST_F(CommandLineTest, DryRunAndNoBackupWriteWhatTheySay) {
  // A dry run reports with "Would write", leaves the program's bytes alone and adds no backup.
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string(), "--dry-run"}), 0);
  EXPECT_NE(out.str().find("Would write 1756 bytes in 13 runs"), std::string::npos);
  EXPECT_EQ(ReadAll(exe), original);
  EXPECT_EQ(FilesInFolder(), 2u);

  // --no-backup patches without creating the .bak file.
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string(), "--no-backup"}), 0);
  EXPECT_NE(ReadAll(exe), original);
  EXPECT_FALSE(fs::exists(dir / "tomb4.exe.bak"));
}

// Refusals and failures exit 1 with the window's message and leave the folder as it was.
TEST_F(CommandLineTest, FailuresWriteNothing) {
  // Each case arranges its own fault, then the same checks run over every case.
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string patchError =
      "Errors when modifying .exe!\nMake sure you have access rights and all parameters are correct.\n";
  const std::string kAnotherBuild =
      "At 0x0ACD98 the bytes do not read as a character table: this looks like another build of tomb4.exe (a table "
      "of 106 records stands at 0x0ACDA8).";
  const std::string kNotForced = "Not done: give --force to go on anyway.\n";
  // Each message is the whole of err: the window's heading line first, then the detail.
  const std::vector<Case> cases = {
      {"short", [&] { fs::resize_file(exe, 100); }, {"patch", preset.string(), "--exe", exe.string()},
       patchError + exe.string() + " is 100 bytes; the patch needs at least 709,688 bytes.\n"},
      {"not a program", [&] { Bytes b = original; b[0] = 'X'; WriteAll(exe, b); },
       {"patch", preset.string(), "--exe", exe.string()},
       "tomb4.exe does not look like a Windows program. Patch it anyway?\nNot done: give --force to go on anyway.\n"},
      // Another build: the table stands 16 bytes further on. The patch and the import say so.
      {"another build", [&] { Bytes b = original; std::rotate(b.begin() + 0x0ACD98, b.begin() + 0x0AD438, b.begin() + 0x0AD448); WriteAll(exe, b); },
       {"patch", preset.string(), "--exe", exe.string()}, kAnotherBuild + " Patch it anyway?\n" + kNotForced},
      {"import from another build", [&] { Bytes b = original; std::rotate(b.begin() + 0x0ACD98, b.begin() + 0x0AD438, b.begin() + 0x0AD448); WriteAll(exe, b); },
       {"import", exe.string(), (dir / "back.tps").string()}, kAnotherBuild + " Import from it anyway?\n" + kNotForced},
      {"missing", [&] { fs::remove(exe); }, {"patch", preset.string(), "--exe", exe.string()},
       "Tomb4.exe not found! Can't patch emptiness!\n" + exe.string() + " does not exist.\n"},
      {"bad preset", [&] { std::ofstream(preset, std::ios::binary) << "Resolution1=abc\r\n"; },
       {"patch", preset.string(), "--exe", exe.string()},
       "Error opening file! Make sure that selected preset isn't corrupted.\nType mismatch: 'abc' is not a number.\n"},
      // The bytes of a file are quoted with their control characters shown, never sent to the terminal.
      {"escapes in a preset", [&] { std::ofstream(preset, std::ios::binary) << "Resolution1=\x1B[2Jx\a\tab\r\n"; },
       {"patch", preset.string(), "--exe", exe.string()},
       "Error opening file! Make sure that selected preset isn't corrupted.\nType mismatch: '\\x1B[2Jx\\x07\\tab' is "
       "not a number.\n"},
      {"backup is a folder", [&] { fs::create_directory(dir / "tomb4.exe.bak"); },
       {"patch", preset.string(), "--exe", exe.string()},
       patchError + (dir / "tomb4.exe.bak").string() + " is a folder, not a backup. Move it away, or patch without a backup.\n"},
      // The import never writes over the program it reads, its backup, or a file that is no preset.
      {"import over the program", [] {}, {"import", exe.string(), exe.string()},
       "Error saving file! Make sure that you have access rights.\n" + exe.string() + " is " + exe.string() +
           " itself; the preset would replace it.\n"},
      {"import over the backup", [&] { fs::copy_file(exe, dir / "tomb4.exe.bak"); },
       {"import", exe.string(), (dir / "tomb4.exe.bak").string()},
       "Error saving file! Make sure that you have access rights.\n" + (dir / "tomb4.exe.bak").string() + " is " +
           (dir / "tomb4.exe.bak").string() + " itself; the preset would replace it.\n"},
      {"import over a text", [&] { std::ofstream(dir / "notes.txt") << "my notes\n"; },
       {"import", exe.string(), (dir / "notes.txt").string()},
       "Error saving file! Make sure that you have access rights.\n" + (dir / "notes.txt").string() +
           " is not a preset (it does not start with a preset line).\nNot done: give --force to replace it.\n"},
      {"import over a folder", [&] { fs::create_directory(dir / "out.tps"); },
       {"import", exe.string(), (dir / "out.tps").string()},
       "Error saving file! Make sure that you have access rights.\n" + (dir / "out.tps").string() +
           "\nIt is not a regular file: " + (dir / "out.tps").string() + "\n"},
      {"same baselines",
       [&] { WritePresetFile(preset, PresetLines(PresetContents{})); },
       {"patch", preset.string(), "--exe", exe.string()},
       patchError + "all characters have the same baseline: cut and align characters first\n"},
  };
  // SetUp runs again for every case, so each arrange starts from a fresh folder, program and
  // preset.
  for (const Case& c : cases) {
    SetUp();
    c.arrange();
    // before and files are taken after arranging, so the checks compare against the arranged
    // state, not the fixture's start.
    const Bytes before = fs::exists(exe) ? ReadAll(exe) : Bytes{};
    const std::size_t files = FilesInFolder();
    EXPECT_EQ(Run(c.arguments), 1) << c.name << err.str();
    EXPECT_EQ(err.str(), c.message) << c.name;
    EXPECT_EQ(out.str(), "") << c.name;
    // The program is compared only when it exists, since the "missing" case removes it.
    if (fs::exists(exe)) EXPECT_EQ(ReadAll(exe), before) << c.name;
    EXPECT_EQ(FilesInFolder(), files) << c.name;
  }
}

TEST_F(CommandLineTest, ForcePatchesAFileThatIsNotAWindowsProgram) {
  // Changing the first byte is enough for the program check to refuse, as in the "not a program"
  // case; --force lets the patch go ahead.
  original[0] = 'X';
  WriteAll(exe, original);
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string(), "--force"}), 0);
  EXPECT_NE(ReadAll(exe), original);
}

TEST_F(CommandLineTest, UsageErrorsExitTwoAndHelpAndVersionZero) {
  // Each list is a usage error: no arguments, a missing operand, an unknown command, an unknown
  // option, or a value its option rejects (not a number, not whole, or out of the 16-bit range).
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"patch"}, {"frobnicate"}, {"import", exe.string()},
                                             {"patch", preset.string(), "--speed", "3"},
                                             {"import", exe.string(), "x.tps", "--baseline-abs", "2 px"},
                                             {"import", exe.string(), "x.tps", "--add-pixels-right", "1.5"},
                                             {"import", exe.string(), "x.tps", "--add-pixels-left", "40000"}}) {
    EXPECT_EQ(Run(arguments), 2) << (arguments.empty() ? "" : arguments[0]);
  }
  // A relative x.tps would land in the working folder; its absence shows a usage error saves
  // nothing.
  EXPECT_FALSE(fs::exists("x.tps"));
  EXPECT_EQ(err.str(), "--add-pixels-left: '40000' is not a whole number from -32768 to 32767.\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out.str().find("patch"), std::string::npos);
  EXPECT_EQ(Run({"--version"}), 0);
  // The output is the name, a space and TESNIK_VERSION, then a newline.
  EXPECT_EQ(out.str(), std::string("tesnik ") + TESNIK_VERSION + "\n");
}

// A preset imported from a patched program loads back as the table and fields it came from.
TEST_F(CommandLineTest, ImportSavesAPresetThatLoadsAsTheTable) {
  // The import reads the table back from the freshly patched program. Given the same three flags
  // as the fixture's fields, it rebuilds the preset byte for byte.
  ASSERT_EQ(Run({"patch", preset.string(), "--exe", exe.string()}), 0);
  const fs::path back = dir / "back.tps";
  EXPECT_EQ(Run({"import", exe.string(), back.string(), "--add-pixels-left", "1", "--add-pixels-right", "2",
                 "--baseline-abs", "-1"}),
            0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(ReadAll(back), ReadAll(preset));

  const PresetContents loaded = ReadPreset(back);
  // Each entry is also compared after loading, so the match does not rest on the text alone.
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(loaded.table.At(i), table.At(i)) << i;

  // A file too short to hold a table creates no preset.
  fs::resize_file(exe, 1000);
  EXPECT_EQ(Run({"import", exe.string(), (dir / "none.tps").string()}), 1);
  EXPECT_FALSE(fs::exists(dir / "none.tps"));
}

// A second run while a patch holds the program is refused at once; the folder stays as it was.
TEST_F(CommandLineTest, APatchWhileAnotherRunsIsRefused) {
  // The lock is held for the whole test, so the run finds the program busy.
  const FileLock running(exe);
  ASSERT_EQ(running.State(), FileLock::Result::Locked);
  EXPECT_EQ(Run({"patch", preset.string(), "--exe", exe.string()}), 1);
  EXPECT_EQ(err.str(), "Errors when modifying .exe!\nMake sure you have access rights and all parameters are "
                       "correct.\ntomb4.exe is being patched by another program\n");
  EXPECT_EQ(ReadAll(exe), original);
  // Still two files, so no backup was made.
  EXPECT_EQ(FilesInFolder(), 2u);
}

// An existing preset is replaced as always, another file only when forced; a program of
// exactly the patch's length is read.
TEST_F(CommandLineTest, ImportReplacesAPresetOrAForcedFileAndReadsAJustLongEnoughProgram) {
  ASSERT_EQ(Run({"patch", preset.string(), "--exe", exe.string()}), 0);
  // 709,688 is the least length named in the "short" case's message; a program cut to exactly that
  // length must still import.
  fs::resize_file(exe, 709688);
  const std::string arguments[] = {"--add-pixels-left", "1", "--add-pixels-right", "2", "--baseline-abs", "-1"};
  const fs::path copy = dir / "copy.tps";
  fs::copy_file(preset, copy);
  // The appended line makes the copy differ from the preset while it still starts with a preset
  // line, so it is replaced without --force.
  std::ofstream(copy, std::ios::binary | std::ios::app) << "; an older preset\r\n";
  EXPECT_EQ(Run({"import", exe.string(), copy.string(), arguments[0], arguments[1], arguments[2], arguments[3],
                 arguments[4], arguments[5]}),
            0)
      << err.str();
  EXPECT_EQ(ReadAll(copy), ReadAll(preset));
  const fs::path notes = dir / "notes.txt";
  // Plain notes do not start with a preset line, so only --force lets the import replace them.
  std::ofstream(notes) << "my notes\n";
  EXPECT_EQ(Run({"import", exe.string(), notes.string(), arguments[0], arguments[1], arguments[2], arguments[3],
                 arguments[4], arguments[5], "--force"}),
            0)
      << err.str();
  EXPECT_EQ(ReadAll(notes), ReadAll(preset));
}

// What the import saves loads back as what it computed with: a resolution the window typed as
// 240.5 is saved as the 240 a preset loads, and listed; an octal BaselineAbs is saved as its value.
TEST_F(CommandLineTest, ImportSavesEveryFieldAsItLoadsAndListsTheChanged) {
  // The window's field holds 240.5, where a preset loads 240. BaselineAbs 7 is later given to the
  // import as &O7, the octal form of the same value.
  state.Resolution1 = "240.5";
  state.BaselineAbs = "7";
  std::vector<EncodingMessage> messages;
  // The patch is built and written directly, so the program holds what these fields produce before
  // any import runs.
  WritePatch(exe, BuildPatch(table, state, messages));
  const fs::path back = dir / "back.tps";
  EXPECT_EQ(Run({"import", exe.string(), back.string(), "--add-pixels-left", "1", "--add-pixels-right", "2",
                 "--baseline-abs", "&O7"}),
            0)
      << err.str();
  EXPECT_EQ(err.str(),
            "Some fields do not keep their value in a preset and were imported as a preset loads them:\n"
            "Resolution1 240.5 read as 240\n");
  const std::string saved(ReadAll(back).data(), ReadAll(back).size());
  EXPECT_NE(saved.find("\r\nResolution1=240\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nBaselineAbs=7\r\n"), std::string::npos) << saved;

  // Saved again from what it loads, the preset is the same bytes: nothing changes on the way.
  PresetContents loaded;
  ApplyPresetLines(SplitPresetLines(saved), loaded);
  loaded.magnifier.axes.reset();  // the import saves the window's start, where it is unset
  std::string again;
  // Rebuilt with the CRLF line ends the saved file uses, so the texts compare line for line.
  for (const std::string& line : PresetLines(loaded)) again += line + "\r\n";
  EXPECT_EQ(again, saved);
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(loaded.table.At(i), table.At(i)) << i;
}

}  // namespace
}  // namespace tesnik
