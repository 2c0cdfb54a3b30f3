/*
 * Exercises the operations shared by the menu and the command line against real files in the
 * fixture's temporary folder. OpenPreset parses a preset or returns the loader's headline and
 * reason. ImportGameTable reads a generated game image or refuses it. OutputRefusal decides
 * whether a writing command may use a path. Each Outcome is tested as a boolean first, then read
 * through -> for its value or through Why() for its error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/message_texts.h"
#include "core/native_files.h"
#include "operations/import_game_table.h"
#include "operations/open_preset.h"
#include "operations/output_refusal.h"
#include "tests/game_executable.h"
#include "tests/temp_folder.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;
using OperationsTest = testing::TempFolder;

// The string's bytes go to the file unchanged, so the \r\n line ends reach it exactly as written.
void WriteText(const fs::path& path, const std::string& text) { testing::WriteBytes(path, {text.begin(), text.end()}); }

// The same answer for the menu and the command line: the preset, or the loader's headline
// with the reason that names the file's fault.
TEST_F(OperationsTest, OpenPresetGivesTheContentsOrTheLoadersReason) {
  WriteText(folder_ / "good.tps", "Resolution1=600\r\n032=10,20,30,40,5\r\n");
  const Outcome<PresetContents> good = OpenPreset(folder_ / "good.tps");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->texts.Resolution1, "600");
  EXPECT_EQ(good->table.At(32).width, 30);

  const Outcome<PresetContents> missing = OpenPreset(folder_ / "gone.tps");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Why().headline, kPresetLoadError);
  EXPECT_NE(missing.Why().reason.find("gone.tps"), std::string::npos) << missing.Why().reason;
}

TEST_F(OperationsTest, ImportGameTableReadsTheGameOrSaysWhy) {
  const fs::path game = folder_ / "tomb4.exe";
  testing::WriteGameExecutable(game);
  ParameterTexts madeWith;
  // With default parameter texts the read succeeds and reports AddPixelsLeft as "0".
  const Outcome<ImportedTable> read = ImportGameTable(game, madeWith);
  ASSERT_TRUE(read) << read.Why().reason;
  EXPECT_EQ(read->texts.AddPixelsLeft, "0");

  madeWith.BaselineAbs = "99999";
  const Outcome<ImportedTable> refused = ImportGameTable(game, madeWith);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Why().headline, kImportError);
  // rfind with position 0 matches only at the start, so this checks that the reason begins with
  // the parameter's name and its rejected value.
  EXPECT_EQ(refused.Why().reason.rfind("BaselineAbs '99999': ", 0), 0u) << refused.Why().reason;

  WriteText(folder_ / "short.exe", "MZ");
  // A two-byte file holding only "MZ" ends long before the table's offset and is refused.
  EXPECT_FALSE(ImportGameTable(folder_ / "short.exe", ParameterTexts{}));
}

// One refusal for every writing command: a preset never over the program it reads or its
// backup, over another kind of file only when forced; the font outputs by their own check.
TEST_F(OperationsTest, OutputRefusalKeepsProgramsAndForeignFiles) {
  const fs::path game = folder_ / "tomb4.exe";
  testing::WriteGameExecutable(game);
  WriteText(folder_ / "notes.txt", "not a preset");
  WriteText(folder_ / "old.tps", "Resolution1=240\r\n");
  fs::create_directory(folder_ / "folder");
  // An empty refusalStart means the output may be written, "x" accepts any refusal, and any other
  // text must begin the refusal.
  const struct {
    const char* name;
    fs::path output;
    OutputKind kind;
    bool force;
    std::string refusalStart;  // empty: may write
  } cases[] = {
      {"a new preset", folder_ / "new.tps", OutputKind::Preset, false, ""},
      {"an older preset", folder_ / "old.tps", OutputKind::Preset, false, ""},
      {"a text file", folder_ / "notes.txt", OutputKind::Preset, false, DisplayPath(folder_ / "notes.txt") + " is not a preset"},
      {"a text file, forced", folder_ / "notes.txt", OutputKind::Preset, true, ""},
      {"the program read", game, OutputKind::Preset, true, DisplayPath(game) + " is " + DisplayPath(game) + " itself"},
      {"a folder", folder_ / "folder", OutputKind::Preset, true, DisplayPath(folder_ / "folder") + "\n"},
      {"font.pc over the game", game, OutputKind::FontPage, true, "x"},
      {"a PNG over the game", game, OutputKind::Png, true, "x"},
      {"a new font.pc", folder_ / "font.pc", OutputKind::FontPage, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The game is passed as the program being read, which is what makes writing over it refused
    // even when forced.
    const std::string refusal = OutputRefusal(c.output, c.kind, c.force, game);
    if (c.refusalStart.empty()) {
      EXPECT_EQ(refusal, "");
    } else if (c.refusalStart == "x") {
      EXPECT_NE(refusal, "");
    } else {
      EXPECT_EQ(refusal.rfind(c.refusalStart, 0), 0u) << refusal;
    }
  }
}

}  // namespace
}  // namespace tesnik
