// Import table from tomb4.exe: the dialog, the checks, and the table and fields it applies.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game_executable.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main/import_table.h"

namespace tesnik {
namespace {

// Imports from a fake tomb4.exe in the test's temporary folder. The folder also serves as the game
// folder, and every table entry gets distinct values, so a wrong entry after import names itself.
class MainWindowImport : public MainWindowFolderFixture {
 protected:
  void SetUp() override {
    // Restarting in the temporary folder makes it the game directory, which is where the open
    // dialog proposes tomb4.exe.
    StartIn(testing::NativePath(folder.path().toLocal8Bit().toStdString()));
    exe = PathOf("tomb4.exe");
    testing::WriteGameExecutable(exe);
    // Each entry's values vary with its index. For example, entry 10 gets x 13/255, y 10/255, then
    // 5, 14 and 0 for the three integer fields.
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      SetEntry(i, {(3 + i) / 255.0, (i % 50) / 255.0, static_cast<std::int16_t>(4 + i % 9),
                    static_cast<std::int16_t>(10 + i % 6), static_cast<std::int16_t>(i % 7 - 3)});
    }
  }

  // Patches with the fields as they are, then imports the table back from the file.
  void PatchAndImport() {
    // Patching writes the table and fields into the file; the notice is the sign that it
    // succeeded.
    logic.PatchClicked();
    ASSERT_TRUE(logic.Controls().notice.Visible);
    // Clearing the messages leaves only the import's own messages to be checked, and the queued
    // path answers the import's open dialog.
    platform.Messages.clear();
    platform.OpenChoices.push_back(exe);
    ImportTable(logic.Tools());
  }

  std::string exe;
};

TEST_F(MainWindowImport, APatchedTableAndItsFieldsComeBack) {
  logic.SetText(ParameterField::Resolution1, "600");
  logic.SetText(ParameterField::Resolution2, "800");
  logic.SetText(ParameterField::Spacing, "0.1");
  logic.SetText(ParameterField::AddPixelsLeft, "2");
  logic.PatchClicked();
  ASSERT_TRUE(logic.Controls().notice.Visible);
  const GlyphTable patched = table;

  // The table is emptied and the fields are changed, including OLD's 240 x 512 and a different
  // Spacing. Only a real read from the file can restore the patched values checked below.
  SetTable(GlyphTable{});
  logic.OldClicked();
  logic.SetText(ParameterField::Spacing, "0.075");
  platform.Messages.clear();
  platform.OpenChoices.push_back(exe);
  ImportTable(logic.Tools());

  // Exactly one open dialog is shown, and it proposes tomb4.exe in the game directory.
  ASSERT_EQ(platform.OpenRequests.size(), 1u);
  EXPECT_EQ(platform.OpenRequests[0].fileName, (std::filesystem::path(logic.Memory().GameDirectory) / "tomb4.exe").string());
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_EQ(logic.Controls().outcome, "Table imported from " + exe);
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), patched.At(i)) << i;
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Texts().Resolution2, "800");
  EXPECT_EQ(Texts().Spacing, "0.1");
  // The field's change logic ran: OLD is no longer highlighted.
  EXPECT_EQ(logic.Controls().oldButtonColour, kPlainButton);
}

// The file is cut to 1,000 bytes, below the size the patch needs. The import is refused with one
// message naming both sizes, and every entry keeps its value.
TEST_F(MainWindowImport, AFileTooShortIsRefusedAndTheTableKept) {
  std::filesystem::resize_file(exe, 1000);
  const GlyphTable before = table;
  platform.OpenChoices.push_back(exe);
  ImportTable(logic.Tools());
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].title, "Import table");
  EXPECT_EQ(platform.Messages[0].text, "Error reading the table from the file!\r\n" + exe +
                                           " is 1,000 bytes; the patch needs at least 709,688 bytes.");
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), before.At(i));
}

// Entry 0 sits at x = 0 while 2 pixels are added on the left. The entry reads back as 2, and a
// single Ok message lists it as possibly cut off.
TEST_F(MainWindowImport, EdgesCutOffByTheLeftPixelsAreListed) {
  EditEntry(0, [&](GlyphEntry& entry) { entry.x = 0.0; });
  logic.SetText(ParameterField::AddPixelsLeft, "2");
  PatchAndImport();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Some characters could not be read back exactly and were imported as near as possible:\r\n"
            "character 0: x was written as 0 and may have been cut off at the left edge; read as 2");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::Ok);
}

// The window's import gives every field as a saved preset loads it back, computes the table
// with those values, and lists each field whose value changed on the way.
TEST_F(MainWindowImport, FieldsComeBackAsAPresetLoadsThemAndChangesAreListed) {
  // Resolution1 240.5 and AddPixelsLeft 1.4 come back as 240 and 1, and both are listed in one
  // message. "&O7" comes back as 7 but does not appear in the list.
  logic.SetText(ParameterField::Resolution1, "240.5");
  logic.SetText(ParameterField::AddPixelsLeft, "1.4");
  logic.SetText(ParameterField::BaselineAbs, "&O7");
  // The table from before the patch; the imported table must equal it entry by entry.
  const GlyphTable patched = table;
  PatchAndImport();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Some fields do not keep their value in a preset and were imported as a preset loads them:\r\n"
            "AddPixelsLeft 1.4 read as 1\r\nResolution1 240.5 read as 240");
  EXPECT_EQ(Texts().Resolution1, "240");
  EXPECT_EQ(Texts().AddPixelsLeft, "1");
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), patched.At(i)) << i;
  EXPECT_EQ(Texts().BaselineAbs, "7");
}

// ApplyImportedTable records its table and texts as one history step. A single undo restores both
// and clears Modified, and a redo brings the import back.
TEST_F(MainWindowImport, AnImportedTableIsOneStepThatUndoesWhole) {
  logic.SetListIndex(kLetterA);
  ImportedTable imported;
  imported.table.Set(kLetterA, EntryOfUnits(10, 20, 30, 40, 5));
  imported.table.Set(105, EntryOfUnits(1, 2, 3, 4, -6));
  imported.texts.Resolution1 = "600";
  imported.texts.Resolution2 = "800";
  imported.texts.Spacing = "0.5";
  imported.texts.SquashedTextFactor = "0.75";
  // The snapshot taken before the import is what the undo must return to, texts included.
  const EditSnapshot before = logic.Document().Snapshot();

  ApplyImportedTable(logic.Document(), imported);
  EXPECT_TRUE(logic.Document().Modified());
  EXPECT_EQ(logic.Document().History().count(), 1);
  logic.UndoClicked();
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), before.table.At(i)) << i;
  EXPECT_EQ(logic.Document().Texts(), before.texts);
  EXPECT_FALSE(logic.Document().Modified());
  logic.RedoClicked();
  EXPECT_EQ(table.At(105), EntryOfUnits(1, 2, 3, 4, -6));
  EXPECT_EQ(Texts().SquashedTextFactor, "0.75");
}

}  // namespace
}  // namespace tesnik
