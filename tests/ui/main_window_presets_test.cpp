// Save preset and Load preset through the main window's commands.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "preset/preset_file.h"
#include "tests/ui/main_window_fixture.h"

namespace tesnik {
namespace {

// Each test works in its own folder, reached through PathOf and folder.
class MainWindowPresets : public MainWindowFolderFixture {
 protected:
  // Queues the answer of the next save dialog and clicks Save preset. std::nullopt stands for a
  // cancelled dialog, as CancelledDialogsChangeNothing shows.
  void Save(const std::optional<std::string>& path) {
    platform.SaveChoices.push_back(path);
    logic.SavePresetClicked();
  }

  // Same for the open dialog and Load preset.
  void Load(const std::optional<std::string>& path) {
    platform.OpenChoices.push_back(path);
    logic.LoadPresetClicked();
  }

  // A 4×4 picture of one colour, so any pixel tells which file is on screen.
  static QImage Solid(QColor colour) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
  }

};

GlyphEntry Entry(int x, int y, std::int16_t width, std::int16_t height, std::int16_t baseline) {
  return GlyphEntry{x / 255.0, y / 255.0, width, height, baseline};
}

TEST_F(MainWindowPresets, SaveThenLoadRestoresTheWholeEdit) {
  logic.SetText(ParameterField::Resolution1, "600");
  logic.SetText(ParameterField::Resolution2, "800");
  logic.SetText(ParameterField::BaselineAbs, "-4");
  logic.SetText(ParameterField::Spacing, "0.0625");
  logic.SetText(ParameterField::SquashedTextFactor, "0.5");
  logic.SetText(ParameterField::AddPixelsRight, "12");
  logic.SetText(ParameterField::AddPixelsLeft, "-1");
  // With Shift, the drag sets ruler 1; without it, ruler 2. The values come back below as 33 and
  // −7.
  logic.DragAlignment(kMiddleButton, kShiftKey, 0, 33);  // ruler 1
  logic.DragAlignment(kMiddleButton, 0, 0, -7);          // ruler 2
  logic.Magnifier().SetAxesCheck(1);
  logic.Magnifier().SelectAxesColour(2);
  // A cut begun just left of the canvas, a wide one, a deep baseline.
  SetEntry(0, Entry(-1, 2, 30, 40, -1234));
  SetEntry(64, Entry(250, 255, 1000, 6, 9999));
  SetEntry(105, Entry(100, 200, 12, 20, -3));
  // A copy to compare every entry after the reload.
  const GlyphTable savedTable = table;
  const std::string file = PathOf("edit.tps");

  Save(file);
  ASSERT_TRUE(platform.Messages.empty());
  // Exactly one save dialog, starting with an empty file name.
  ASSERT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_EQ(platform.SaveRequests[0].title, "Save Tesnik preset");
  EXPECT_EQ(platform.SaveRequests[0].fileName, "");
  EXPECT_EQ(platform.SaveRequests[0].filter, kPresetFilter);
  EXPECT_EQ(Doc().PresetFile(), file);
  // 30 characters cover the first two lines: "Background=" plus CRLF is 13, and "Resolution1=600"
  // plus CRLF is 17. Background is written first and is empty here because no picture was loaded.
  EXPECT_EQ(ReadText(file).substr(0, 30), "Background=\r\nResolution1=600\r\n");

  // Undo everything, then load.
  logic.OldClicked();
  for (auto field : {ParameterField::BaselineAbs, ParameterField::Spacing,
                     ParameterField::SquashedTextFactor, ParameterField::AddPixelsRight,
                     ParameterField::AddPixelsLeft}) {
    logic.SetText(field, "9");
  }
  logic.DragAlignment(kMiddleButton, kShiftKey, 0, 0);
  logic.DragAlignment(kMiddleButton, 0, 0, 0);
  logic.Magnifier().SetAxesCheck(0);
  logic.Magnifier().SelectAxesColour(0);
  SetTable(GlyphTable{});
  logic.SetListIndex(64);
  // The open dialog below must start at this last preset file.
  Edit([&](EditSnapshot& edit) { edit.lastPresetFile = "/elsewhere.tps"; });

  Load(file);
  // The streamed Messages[0] is only evaluated when the assertion fails, which is exactly when the
  // list is non-empty.
  ASSERT_TRUE(platform.Messages.empty()) << platform.Messages[0].text;
  ASSERT_EQ(platform.OpenRequests.size(), 1u);
  EXPECT_EQ(platform.OpenRequests[0].title, "Load Tesnik preset");
  EXPECT_EQ(platform.OpenRequests[0].fileName, "/elsewhere.tps");
  EXPECT_EQ(platform.OpenRequests[0].filter, kPresetFilter);
  EXPECT_EQ(Doc().PresetFile(), file);

  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Texts().Resolution2, "800");
  EXPECT_EQ(logic.Controls().oldButtonColour, kPlainButton);
  EXPECT_EQ(Texts().BaselineAbs, "-4");
  EXPECT_EQ(Texts().Spacing, "0.0625");
  EXPECT_EQ(Texts().SquashedTextFactor, "0.5");
  EXPECT_EQ(Texts().AddPixelsRight, "12");
  EXPECT_EQ(Texts().AddPixelsLeft, "-1");
  EXPECT_EQ(logic.Controls().ruler1Top, 33);
  EXPECT_EQ(logic.Controls().ruler2Top, -7);
  EXPECT_EQ(logic.Magnifier().controls.axesCheck, 1);
  EXPECT_TRUE(logic.Magnifier().controls.verticalAxis.Visible);
  EXPECT_EQ(logic.Magnifier().controls.axesColour, 2);
  EXPECT_EQ(Doc().Magnifier().axes, 1.0);
  EXPECT_EQ(Doc().Magnifier().colour, 2);
  // Every entry is compared, with its index printed on failure.
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), savedTable.At(i)) << i;

  // Entry 0 is selected and shown.
  EXPECT_EQ(logic.Controls().selectedIndex, 0);
  // The shown cut rectangle keeps the saved x of −1 and width 30.
  EXPECT_EQ(logic.Cut().rect.Left, -1);
  EXPECT_EQ(logic.Cut().rect.Width, 30);
  EXPECT_EQ(logic.Controls().baselineReadout, "-1234");
}

TEST_F(MainWindowPresets, OddFieldTextsComeBackNormalisedWithTheirChangeLogic) {
  // Odd spellings: a trailing ".0", surrounding spaces, a fraction in an integer field, and a
  // missing leading zero.
  logic.SetText(ParameterField::Resolution1, "240.0");
  logic.SetText(ParameterField::Resolution2, " 512 ");
  logic.SetText(ParameterField::BaselineAbs, "2.5");
  logic.SetText(ParameterField::Spacing, ".50");
  const std::string file = PathOf("odd.tps");
  Save(file);
  // New resets the fields, which leaves the Old button plain, as asserted.
  logic.NewClicked();
  ASSERT_EQ(logic.Controls().oldButtonColour, kPlainButton);

  Load(file);
  ASSERT_TRUE(platform.Messages.empty());
  // "240.0" comes back as 240 and " 512 " as 512. The Old button turning highlighted shows the
  // loaded texts ran through each field's change handling.
  EXPECT_EQ(Texts().Resolution1, "240");
  EXPECT_EQ(Texts().Resolution2, "512");
  EXPECT_EQ(logic.Controls().oldButtonColour, kOldHighlight);
  // "2.5" is cut to 2, and ".50" becomes 0.5.
  EXPECT_EQ(Texts().BaselineAbs, "2");
  EXPECT_EQ(Texts().Spacing, "0.5");
}

TEST_F(MainWindowPresets, MissingBackgroundShowsTheNoticeAndKeepsTheCanvasPicture) {
  const QImage canvas = logic.Controls().referencePicture;
  // The picture path before the load, which must survive the failed reload.
  Edit([&](EditSnapshot& edit) { edit.backgroundPath = "/fonts/kept.bmp"; });
  const std::string file = WriteText(
      "missing.tps", "Background=" + PathOf("gone.bmp") + "\r\nMagnifierCodz=\r\nResolution1=600\r\n");
  // Set before the load, so the empty MagnifierCodz line can be seen to reset it to 0.
  logic.Magnifier().SetAxesCheck(1);

  Load(file);
  ASSERT_TRUE(platform.Messages.empty());
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_EQ(logic.Controls().notice.Caption, " Can't reload BMP! Using current. ");
  // This notice stays for 120 ticks.
  EXPECT_EQ(logic.Controls().noticeTicks, 120);
  // The reference, preview and magnified pictures all keep the picture already on screen.
  EXPECT_EQ(logic.Controls().referencePicture, canvas);
  EXPECT_EQ(logic.Controls().previewPicture, canvas);
  EXPECT_EQ(logic.Magnifier().controls.magnifiedPicture, canvas);
  // The lines after it are still read.
  EXPECT_EQ(logic.Magnifier().controls.axesCheck, 0);
  EXPECT_EQ(Doc().Magnifier().axes, 0.0);
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Doc().BackgroundPath(), "/fonts/kept.bmp");
  // Reading a background does not change Load BMP's start file.
  EXPECT_EQ(logic.Memory().LastBitmapFile, "");  // a background read is not a picture loaded
}

TEST_F(MainWindowPresets, ExistingBackgroundIsReloadedEverywhere) {
  const std::string bitmap = PathOf("sheet.bmp");
  ASSERT_TRUE(Solid(Qt::blue).save(QString::fromLocal8Bit(bitmap.c_str()), "BMP"));
  // The key is written in lower case here and is still read.
  const std::string file = WriteText("with.tps", "background=" + bitmap + "\r\n");

  Load(file);
  ASSERT_TRUE(platform.Messages.empty());
  EXPECT_EQ(QColor(logic.Controls().referencePicture.pixel(0, 0)), QColor(Qt::blue));
  // The preview and the magnifier get the same reloaded picture.
  EXPECT_EQ(logic.Controls().previewPicture, logic.Controls().referencePicture);
  EXPECT_EQ(logic.Magnifier().controls.magnifiedPicture, logic.Controls().referencePicture);
  EXPECT_FALSE(logic.Controls().notice.Visible);
  // The path names the picture on screen; Load BMP's dialog keeps its start file.
  EXPECT_EQ(Doc().BackgroundPath(), bitmap);
  EXPECT_EQ(logic.Memory().LastBitmapFile, "");
}

TEST_F(MainWindowPresets, FailingLineShowsTheErrorAndKeepsWhatTheLinesBeforeDid) {
  logic.SetListIndex(3);
  // Kept to show that the canvas is not redrawn after the failure.
  const RectControl shownBefore = logic.Cut().rect;
  const std::string file = WriteText("bad.tps",
                                     "Resolution1=600\r\n"
                                     "Spacing=0.5 ; tuned\r\n"
                                     "003=010,020,030,040,5\r\n"
                                     "MagnifierCodzColour=3\r\n"
                                     "Resolution2=800\r\n");
  // The load stops at the MagnifierCodzColour=3 line. Lines before it take effect, including
  // Spacing with its trailing "; tuned", while that line and the Resolution2 line after it do not.
  Load(file);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Error opening file! Make sure that selected preset isn't corrupted.");
  // This failure uses the Ok button with no icon, unlike a failed save's warning icon.
  EXPECT_EQ(platform.Messages[0].title, "Tesnik");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::None);

  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(Texts().Spacing, "0.5");
  EXPECT_EQ(table.At(3), Entry(10, 20, 30, 40, 5));
  EXPECT_EQ(Doc().Magnifier().colour, 0);
  EXPECT_EQ(Texts().Resolution2, "512");
  // No redisplay: the canvas still shows the rectangle entry 3 had before.
  EXPECT_EQ(logic.Controls().selectedIndex, 3);
  EXPECT_EQ(logic.Cut().rect.Width, shownBefore.Width);
  // A failed load does not record the file as the current preset.
  EXPECT_EQ(Doc().PresetFile(), "");
}

TEST_F(MainWindowPresets, BackgroundPathAlwaysNamesThePictureOnScreen) {
  const std::string a = PathOf("a.bmp");
  const std::string b = PathOf("b.bmp");
  ASSERT_TRUE(Solid(Qt::red).save(QString::fromLocal8Bit(a.c_str()), "BMP"));
  ASSERT_TRUE(Solid(Qt::blue).save(QString::fromLocal8Bit(b.c_str()), "BMP"));
  platform.OpenChoices.push_back(a);
  // Load BMP shows a.bmp; the preset then replaces it with b.bmp on screen.
  logic.LoadPictureClicked();
  Load(WriteText("b.tps", "Background=" + b + "\r\n"));
  EXPECT_EQ(QColor(logic.Controls().referencePicture.pixel(0, 0)), QColor(Qt::blue));
  EXPECT_EQ(logic.Memory().LastBitmapFile, a);  // Load BMP's dialog still starts at a

  const std::string saved = PathOf("saved.tps");
  Save(saved);
  // rfind with position 0 checks a prefix: the saved file's first line names b, the picture on
  // screen.
  EXPECT_EQ(ReadText(saved).rfind("Background=" + b + "\r\n", 0), 0u);
  // A failed Load BMP keeps the picture, and so the name.
  platform.OpenChoices.push_back(WriteText("junk.bmp", "not a picture"));
  logic.LoadPictureClicked();
  EXPECT_EQ(Doc().BackgroundPath(), b);
}

// The edit is modified whenever a save would write another preset than the one loaded: a
// picture loaded after the preset, or a preset whose Background does not name the picture
// that stays on screen.
TEST_F(MainWindowPresets, AnotherPictureThanThePresetNamesMarksTheEditModified) {
  const std::string a = PathOf("a.bmp");
  const std::string b = PathOf("b.bmp");
  ASSERT_TRUE(Solid(Qt::red).save(QString::fromLocal8Bit(a.c_str()), "BMP"));
  ASSERT_TRUE(Solid(Qt::blue).save(QString::fromLocal8Bit(b.c_str()), "BMP"));
  const std::string named = WriteText("named.tps", "Background=" + b + "\r\n");
  int announced = 0;
  // Counts CleanChanged signals, so the test can check that one change announces itself once.
  QObject::connect(&logic.Document(), &EditDocument::CleanChanged, [&](bool) { ++announced; });

  Load(named);
  EXPECT_FALSE(logic.Document().Modified());
  announced = 0;
  platform.OpenChoices.push_back(a);
  logic.LoadPictureClicked();  // as `tesnik-editor named.tps a.bmp` does
  EXPECT_TRUE(logic.Document().Modified());
  // Becoming modified is announced exactly once.
  EXPECT_EQ(announced, 1);
  Save(PathOf("saved.tps"));
  // A save makes the edit match its file again.
  EXPECT_FALSE(logic.Document().Modified());

  // An empty Background keeps the picture on screen, which a save would name.
  Load(WriteText("empty.tps", "Background=\r\n"));
  // An empty Background loads nothing, so a still stays on screen. A save would now write a where
  // the file says nothing, so the edit is modified.
  EXPECT_EQ(Doc().BackgroundPath(), a);
  EXPECT_TRUE(logic.Document().Modified());
  // Reloading named shows b again and leaves the edit clean.
  Load(named);
  EXPECT_FALSE(logic.Document().Modified());
}

TEST_F(MainWindowPresets, BackgroundThatCannotBeShownGivesTheNoticeAndTheRestLoads) {
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  // A valid 4×4 blue BMP in memory, used as the base for the broken variants.
  ASSERT_TRUE(Solid(Qt::blue).save(&buffer, "BMP"));
  QByteArray high = bmp;
  high[22] = 0x01;  // 16385 pixels high
  high[23] = 0x40;
  // Three backgrounds that cannot be shown: text that is no picture, the valid BMP with its last 8
  // bytes cut off, and the BMP with its height bytes changed.
  const std::string backgrounds[] = {WriteText("fake.bmp", "not a picture"),
                                     WriteText("cut.bmp", bmp.chopped(8).toStdString()),
                                     WriteText("high.bmp", high.toStdString())};
  for (const std::string& background : backgrounds) {
    // Reset every round, so each round checks the kept path and the resolution change anew.
    Edit([&](EditSnapshot& edit) { edit.backgroundPath = "/fonts/kept.bmp"; });
    SetText(ParameterField::Resolution1, "240");
    const QImage canvas = logic.Controls().referencePicture;
    Load(WriteText("with.tps", "Background=" + background + "\r\nResolution1=600\r\n"));
    // Each case shows only the notice, never a message box, and the rest of the preset still
    // loads.
    EXPECT_TRUE(platform.Messages.empty()) << background;
    EXPECT_EQ(logic.Controls().notice.Caption, " Can't reload BMP! Using current. ");
    EXPECT_EQ(logic.Controls().referencePicture, canvas);
    EXPECT_EQ(Texts().Resolution1, "600") << background;
    EXPECT_EQ(Doc().BackgroundPath(), "/fonts/kept.bmp");
    EXPECT_EQ(Doc().PresetFile(), PathOf("with.tps"));
  }
}

TEST_F(MainWindowPresets, BackgroundNamedInAnotherEncodingOpens) {
  // The file name holds two raw bytes above 0x7F.
  const std::string bitmap = PathOf("\xff\xfe.bmp");
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Solid(Qt::blue).save(&buffer, "BMP"));
  // Written with std::ofstream so the name's bytes are used as given.
  std::ofstream(bitmap, std::ios::binary).write(bmp.data(), bmp.size());
  Load(WriteText("odd.tps", "Background=" + bitmap + "\r\n"));
  // The picture opens by that name, and no notice is shown.
  EXPECT_FALSE(logic.Controls().notice.Visible);
  EXPECT_EQ(QColor(logic.Controls().referencePicture.pixel(0, 0)), QColor(Qt::blue));
  EXPECT_EQ(Doc().BackgroundPath(), bitmap);
}

TEST_F(MainWindowPresets, RefusedFilesSayWhy) {
  const std::string huge = WriteText("huge.tps", "Resolution1=600\r\n");
  // One byte over kMaxPresetBytes is enough to refuse the file before it is read.
  std::filesystem::resize_file(huge, kMaxPresetBytes + 1);
  Load(huge);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Error opening file! Make sure that selected preset isn't corrupted.\r\n"
            "The file is larger than 16 MB: " + huge);
  // 240 is the fixture's starting resolution text, untouched by the refused load.
  EXPECT_EQ(Texts().Resolution1, "240");

  const std::string locked = WriteText("locked.tps", "previous");
  // Only owner read permission, so the save is refused as read-only.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  Save(locked);
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[1].text,
            "Error saving file! Make sure that you have access rights.\r\n"
            "The file is read-only: " + locked);
  // The refused save leaves the old contents in place.
  EXPECT_EQ(ReadText(locked), "previous");
}

TEST_F(MainWindowPresets, MissingPresetFailsTheLoad) {
  // A file that does not exist gives the generic open error with no path added.
  Load(PathOf("none.tps"));
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Error opening file! Make sure that selected preset isn't corrupted.");
  EXPECT_EQ(Doc().PresetFile(), "");
}

TEST_F(MainWindowPresets, EmptyFileOnlySelectsTheFirstEntry) {
  logic.SetListIndex(9);
  // Changed in the table without a redisplay, so the canvas does not show it yet.
  EditEntry(0, [&](GlyphEntry& entry) { entry.width = 17; });  // not yet shown
  const std::string file = WriteText("empty.tps", "");
  // An empty preset changes no field but still selects entry 0 and shows its current width of 17.
  Load(file);
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_EQ(logic.Controls().selectedIndex, 0);
  EXPECT_EQ(logic.Cut().rect.Width, 17);
  EXPECT_EQ(Doc().PresetFile(), file);
  // Resolution1 keeps the fixture's 240.
  EXPECT_EQ(Texts().Resolution1, "240");
}

TEST_F(MainWindowPresets, CancelledDialogsChangeNothing) {
  Edit([&](EditSnapshot& edit) { edit.lastPresetFile = "/kept.tps"; });
  logic.SetListIndex(5);
  // Both dialogs are cancelled, so each was asked once and nothing else happens.
  Save(std::nullopt);
  Load(std::nullopt);
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_EQ(platform.OpenRequests.size(), 1u);
  // The open dialog starts at the last preset file.
  EXPECT_EQ(platform.OpenRequests[0].fileName, "/kept.tps");
  EXPECT_EQ(Doc().PresetFile(), "/kept.tps");
  EXPECT_EQ(logic.Controls().selectedIndex, 5);
  // Neither cancel wrote anything into the test folder.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(MainWindowPresets, FailedSaveTellsWhyAndKeepsTheLastFile) {
  Edit([&](EditSnapshot& edit) { edit.lastPresetFile = "/kept.tps"; });
  const std::string blocker = WriteText("blocker", "x");
  // Root ignores permission bits; a parent that is a file stops anyone.
  const std::string target = blocker + "/a.tps";
  Save(target);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text,
            "Error saving file! Make sure that you have access rights.\r\n" + target);
  EXPECT_EQ(platform.Messages[0].title, "Tesnik");
  EXPECT_EQ(platform.Messages[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(platform.Messages[0].icon, MessageIcon::Warning);
  EXPECT_EQ(Doc().PresetFile(), "/kept.tps");

  // A position that no preset line can hold fails the save and keeps the previous file.
  const std::string previous = WriteText("previous.tps", "Resolution1=600\r\n");
  // 40000 pixels is a position no preset line can hold.
  EditEntry(7, [&](GlyphEntry& entry) { entry.x = 40000 / 255.0; });
  Save(previous);
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[1].icon, MessageIcon::Warning);
  // The earlier file keeps its contents, and the current preset stays /kept.tps.
  EXPECT_EQ(ReadText(previous), "Resolution1=600\r\n");
  EXPECT_EQ(Doc().PresetFile(), "/kept.tps");
}

}  // namespace
}  // namespace tesnik
