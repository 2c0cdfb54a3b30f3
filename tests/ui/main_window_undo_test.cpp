// The edit's undo stack: every kind of step undone and redone, merged nudges, whole-state
// preset loads and the clean state.
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"
#include "ui/main/apply_slices.h"
#include "ui/main/character_values.h"
#include "ui/main/nudge.h"

namespace tesnik {
namespace {


constexpr int kA = 32;  // 'A' in the character list
constexpr int kB = 33;

GlyphEntry Entry(int x, int y, std::int16_t width, std::int16_t height, std::int16_t baseline) {
  return GlyphEntry{x / 255.0, y / 255.0, width, height, baseline};
}

class MainWindowUndo : public MainWindowFolderFixture {
 protected:
  bool Exists(const std::string& path) const { return QFile::exists(QString::fromLocal8Bit(path.c_str())); }

  std::string UndoText() const { return logic.Document().History().undoText().toStdString(); }

  // The canvas's cut rectangle shows `entry` (the selection was redisplayed).
  void ExpectShown(const GlyphEntry& entry) {
    EXPECT_EQ(logic.Cut().rect.Width, entry.width);
    EXPECT_EQ(logic.Cut().rect.Height, entry.height);
    EXPECT_EQ(logic.Controls().baselineReadout, std::to_string(entry.baseline));
  }

  // The steps a table of cases runs.
 public:
  MainWindowLogic& Logic() { return logic; }

  void StoreCanvasCut() {
    Move(kLeftButton, 10.5F, 20.5F);  // the first move takes the anchor
    Move(kLeftButton, 30, 45);
    Down(kRightButton, 30, 45);
  }

  void StoreMagnifierCut() {
    MagnifierLogic& magnifier = logic.Magnifier();
    magnifier.ViewPressed(kLeftButton, 0, 9, 10);
    magnifier.ViewMoved(kLeftButton, 0, 9, 10);
    magnifier.ViewMoved(kLeftButton, 0, 49, 30);
    magnifier.ViewPressed(kRightButton, 0, 49, 30);
  }

  void StoreBaseline() {
    logic.PanelMoved(kLeftButton, 0, 0, 100);  // the preview's bottom edge gives baseline 12
    logic.PanelPressed(kRightButton, 0, 0, 0);
  }
};

// Steps that change one glyph entry: each undoes and redoes that entry, selecting it.
struct EntryStepCase {
  const char* text;
  std::function<void(MainWindowUndo&)> act;
};

class EntrySteps : public MainWindowUndo, public ::testing::WithParamInterface<EntryStepCase> {};

TEST_P(EntrySteps, UndoAndRedoPutTheEntryBackAndSelectIt) {
  const EntryStepCase& c = GetParam();
  const GlyphEntry before = Entry(40, 50, 6, 7, -2);
  SetEntry(kA, before);
  logic.SetListIndex(kA);

  c.act(*this);
  const GlyphEntry after = table.At(kA);
  ASSERT_NE(after, before);
  ASSERT_EQ(logic.Document().History().count(), 1);
  EXPECT_EQ(UndoText(), c.text);
  EXPECT_TRUE(logic.Document().Modified());

  logic.SetListIndex(kB);
  logic.UndoClicked();
  EXPECT_EQ(table.At(kA), before);
  EXPECT_EQ(logic.Controls().selectedIndex, kA);
  ExpectShown(before);
  EXPECT_FALSE(logic.Document().Modified());

  logic.SetListIndex(kB);
  logic.RedoClicked();
  EXPECT_EQ(table.At(kA), after);
  EXPECT_EQ(logic.Controls().selectedIndex, kA);
  ExpectShown(after);
  EXPECT_TRUE(logic.Document().Modified());
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    if (i != kA) {
      EXPECT_EQ(table.At(i), GlyphEntry{}) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EntrySteps,
    ::testing::Values(
        EntryStepCase{"store cut of 'A'", [](MainWindowUndo& t) { t.StoreCanvasCut(); }},
        EntryStepCase{"store cut of 'A'", [](MainWindowUndo& t) { t.StoreMagnifierCut(); }},
        EntryStepCase{"store baseline of 'A'", [](MainWindowUndo& t) { t.StoreBaseline(); }},
        EntryStepCase{"move 'A'",
                      [](MainWindowUndo& t) { NudgeSelected(t.Logic().Tools(), NudgeKind::Move, 1, 0); }},
        EntryStepCase{"resize 'A'",
                      [](MainWindowUndo& t) { NudgeSelected(t.Logic().Tools(), NudgeKind::Resize, 0, 1); }},
        EntryStepCase{"move baseline of 'A'",
                      [](MainWindowUndo& t) { NudgeSelected(t.Logic().Tools(), NudgeKind::Baseline, 0, -1); }},
        EntryStepCase{"set values of 'A'",
                      [](MainWindowUndo& t) { StoreCharacterValues(t.Logic().Document(), t.Logic().SelectedIndex(), {1, 2, 3, 4, 5}); }}));

// Steps that change the parameter texts, with their change logic (OLD's colour) on undo.
TEST_F(MainWindowUndo, TextStepsUndoAndRedoTheTextsThroughTheirChangeLogic) {
  const struct {
    const char* text;
    std::function<void()> act;
  } cases[] = {
      {"NEW resolution", [&] { logic.NewClicked(); }},
      {"OLD resolution", [&] { logic.OldClicked(); }},
      {"edit parameter fields",
       [&] {
         logic.SetText(ParameterField::Spacing, "0.25");
         logic.SetText(ParameterField::Resolution2, "800");
         logic.FieldLostFocus(ParameterField::Resolution2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    logic.SetText(ParameterField::Resolution1, "600");
    logic.FieldLostFocus(ParameterField::Resolution1);
    const std::vector<std::string> before{Texts().Resolution1, Texts().Resolution2, Texts().Spacing};
    const BgrColour colourBefore = logic.Controls().oldButtonColour;
    const int steps = logic.Document().History().count();

    c.act();
    const std::vector<std::string> after{Texts().Resolution1, Texts().Resolution2, Texts().Spacing};
    const BgrColour colourAfter = logic.Controls().oldButtonColour;
    ASSERT_NE(after, before);
    EXPECT_EQ(logic.Document().History().count(), steps + 1);
    EXPECT_EQ(UndoText(), c.text);

    logic.UndoClicked();
    EXPECT_EQ((std::vector<std::string>{Texts().Resolution1, Texts().Resolution2, Texts().Spacing}), before);
    EXPECT_EQ(logic.Controls().oldButtonColour, colourBefore);
    logic.RedoClicked();
    EXPECT_EQ((std::vector<std::string>{Texts().Resolution1, Texts().Resolution2, Texts().Spacing}), after);
    EXPECT_EQ(logic.Controls().oldButtonColour, colourAfter);
  }
}

// Typing keeps the field's own undo: only leaving the field, or a command, makes it a step.
TEST_F(MainWindowUndo, TypedTextBecomesAStepWhenACommandComesFirst) {
  const std::string spacing = Texts().Spacing;
  logic.SetListIndex(kA);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  logic.SetText(ParameterField::Spacing, "0.5");
  EXPECT_EQ(logic.Document().History().count(), 1);

  logic.UndoClicked();  // the typed text is committed first, and is what the undo takes back
  EXPECT_EQ(Texts().Spacing, spacing);
  EXPECT_EQ(table.At(kA).x, 1 / 255.0);
  logic.UndoClicked();
  EXPECT_EQ(table.At(kA), GlyphEntry{});
  EXPECT_FALSE(logic.Document().Modified());
}

TEST_F(MainWindowUndo, NudgesMergeOnlyWhileCharacterAndKindRepeat) {
  const struct {
    const char* name;
    std::vector<std::pair<int, NudgeKind>> nudges;  // character, kind; each one unit right/down
    int steps;
  } cases[] = {
      {"same character, same kind", {{kA, NudgeKind::Move}, {kA, NudgeKind::Move}, {kA, NudgeKind::Move}}, 1},
      {"another kind", {{kA, NudgeKind::Move}, {kA, NudgeKind::Resize}, {kA, NudgeKind::Move}}, 3},
      {"baseline after move", {{kA, NudgeKind::Move}, {kA, NudgeKind::Baseline}}, 2},
      {"another character", {{kA, NudgeKind::Move}, {kB, NudgeKind::Move}, {kA, NudgeKind::Move}}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logic.Document().History().clear();
    SetTable(GlyphTable{});
    for (const auto& [index, kind] : c.nudges) {
      logic.SetListIndex(index);
      NudgeSelected(logic.Tools(), kind, 1, 1);
    }
    EXPECT_EQ(logic.Document().History().count(), c.steps);
    for (int i = 0; i < c.steps; ++i) logic.UndoClicked();
    EXPECT_EQ(table.At(kA), GlyphEntry{});
    EXPECT_EQ(table.At(kB), GlyphEntry{});
  }
}

TEST_F(MainWindowUndo, MergedNudgesKeepTheirStartAndLeaveNoStepWhenBackWhereTheyBegan) {
  SetEntry(kA, Entry(40, 50, 6, 7, 0));
  logic.SetListIndex(kA);
  StoreCanvasCut();  // a stored cut never merges with the nudges after it
  const GlyphEntry cut = table.At(kA);
  for (int i = 0; i < 5; ++i) NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 0, 1);
  EXPECT_EQ(logic.Document().History().count(), 2);
  EXPECT_EQ(UndoText(), "move 'A'");
  logic.UndoClicked();
  EXPECT_EQ(table.At(kA), cut);

  logic.RedoClicked();
  for (int i = 0; i < 5; ++i) NudgeSelected(logic.Tools(), NudgeKind::Move, -1, 0);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 0, -1);
  EXPECT_EQ(table.At(kA), cut);
  EXPECT_EQ(logic.Document().History().count(), 1);
  EXPECT_EQ(UndoText(), "store cut of 'A'");
}

// Save marks the clean state: a nudge after it is a new step, and its undo is clean again.
TEST_F(MainWindowUndo, NudgesDoNotMergeAcrossASave) {
  logic.SetListIndex(kA);
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  platform.SaveChoices.push_back(PathOf("saved.tps"));
  logic.SavePresetClicked();
  ASSERT_FALSE(logic.Document().Modified());
  NudgeSelected(logic.Tools(), NudgeKind::Move, 1, 0);
  EXPECT_TRUE(logic.Document().Modified());
  logic.UndoClicked();
  EXPECT_FALSE(logic.Document().Modified());
  EXPECT_EQ(table.At(kA).x, 1 / 255.0);
}

// A preset load is one step that puts back everything it changed.
TEST_F(MainWindowUndo, UndoOfAPresetLoadRestoresTheWholeState) {
  const std::string picture = PathOf("sheet.bmp");
  QImage blue(4, 4, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QString::fromLocal8Bit(picture.c_str()), "BMP"));
  const std::string preset = WriteText("b.tps",
                                       "Background=" + picture + "\r\n"
                                       "Resolution1=600\r\nResolution2=800\r\nSpacing=0.5\r\n"
                                       "Ruler1=40\r\nRuler2=-7\r\n"
                                       "MagnifierCodz=1\r\nMagnifierCodzColour=2\r\n"
                                       "032=010,020,030,040,5\r\n");
  SetEntry(kA, Entry(1, 2, 3, 4, 5));
  SetEntry(105, Entry(100, 100, 20, 20, -3));
  logic.SetText(ParameterField::AddPixelsLeft, "7");  // typed, not yet a step
  logic.DragAlignment(kMiddleButton, kShiftKey, 0, 11);  // ruler 1
  logic.Magnifier().SetAxesCheck(0);
  logic.SetListIndex(kB);
  const EditSnapshot before = logic.Document().Snapshot();
  const std::string backgroundBefore = Doc().BackgroundPath();

  platform.OpenChoices.push_back(preset);
  logic.LoadPresetClicked();
  ASSERT_TRUE(platform.Messages.empty()) << platform.Messages[0].text;
  const EditSnapshot loaded = logic.Document().Snapshot();
  ASSERT_EQ(Texts().Resolution1, "600");
  ASSERT_EQ(table.At(kA), Entry(10, 20, 30, 40, 5));
  ASSERT_EQ(Doc().BackgroundPath(), picture);
  EXPECT_EQ(UndoText(), "load preset 'b.tps'");
  EXPECT_EQ(logic.Document().History().count(), 2);  // the typed text, then the load
  EXPECT_FALSE(logic.Document().Modified());

  const auto expectState = [&](const EditSnapshot& s) {
    for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), s.table.At(i)) << i;
    EXPECT_EQ(logic.Document().Texts(), s.texts);
    EXPECT_EQ(logic.Controls().ruler1Top, s.ruler1Top);
    EXPECT_EQ(logic.Controls().ruler2Top, s.ruler2Top);
    EXPECT_EQ(Doc().Magnifier().axes, s.magnifier.axes);
    EXPECT_EQ(Doc().Magnifier().colour, s.magnifier.colour);
    EXPECT_EQ(logic.Magnifier().controls.axesCheck, s.magnifier.axes.value_or(0));
    EXPECT_EQ(logic.Magnifier().controls.axesColour, s.magnifier.colour);
    EXPECT_EQ(logic.Controls().referencePicture, s.referencePicture);
    EXPECT_EQ(logic.Controls().previewPicture, s.referencePicture);
    EXPECT_EQ(logic.Magnifier().controls.magnifiedPicture, s.referencePicture);
    EXPECT_EQ(Doc().BackgroundPath(), s.backgroundPath);
    ExpectShown(table.At(logic.Controls().selectedIndex));
  };
  logic.UndoClicked();
  {
    SCOPED_TRACE("undone");
    expectState(before);
    EXPECT_EQ(Doc().BackgroundPath(), backgroundBefore);
    EXPECT_EQ(Texts().AddPixelsLeft, "7");
    EXPECT_EQ(logic.Controls().oldButtonColour, kOldHighlight);
    EXPECT_TRUE(logic.Document().Modified());
  }
  logic.RedoClicked();
  {
    SCOPED_TRACE("redone");
    expectState(loaded);
    EXPECT_EQ(logic.Controls().oldButtonColour, kPlainButton);
    EXPECT_FALSE(logic.Document().Modified());
  }
}

TEST_F(MainWindowUndo, UndoOfALoadThatFailedPartWayReturnsToTheStateBeforeIt) {
  const std::string preset = WriteText("bad.tps",
                                       "Resolution1=600\r\n"
                                       "032=010,020,030,040,5\r\n"
                                       "Ruler2=33\r\n"
                                       "MagnifierCodzColour=3\r\n"
                                       "Resolution2=800\r\n");
  platform.SaveChoices.push_back(PathOf("first.tps"));
  logic.SavePresetClicked();
  ASSERT_FALSE(logic.Document().Modified());
  const EditSnapshot before = logic.Document().Snapshot();

  logic.LoadPresetFrom(preset);
  ASSERT_EQ(platform.Messages.size(), 1u);
  ASSERT_EQ(Texts().Resolution1, "600");  // the lines before the failing one took effect
  ASSERT_EQ(logic.Controls().ruler2Top, 33);
  ASSERT_EQ(Texts().Resolution2, "512");
  EXPECT_TRUE(logic.Document().Modified());  // what the failed load left is not the saved preset
  EXPECT_EQ(Doc().PresetFile(), PathOf("first.tps"));
  EXPECT_EQ(logic.Document().History().count(), 1);

  logic.UndoClicked();
  for (int i = 0; i < GlyphTable::kCount; ++i) EXPECT_EQ(table.At(i), before.table.At(i)) << i;
  EXPECT_EQ(logic.Document().Texts(), before.texts);
  EXPECT_EQ(logic.Controls().ruler2Top, before.ruler2Top);
  EXPECT_EQ(logic.Controls().oldButtonColour, kOldHighlight);
  EXPECT_FALSE(logic.Document().Modified());
  logic.RedoClicked();
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(table.At(kA), Entry(10, 20, 30, 40, 5));
}

// A preset loaded by mistake and undone: Save writes the edit back into its own preset,
// never into the one that was loaded.
TEST_F(MainWindowUndo, SaveAfterAnUndoneLoadWritesThePresetOfTheEdit) {
  platform.SaveChoices.push_back(PathOf("mine.tps"));
  logic.SavePresetClicked();
  const std::string other = WriteText("other.tps", "Resolution1=600\r\n");
  logic.LoadPresetFrom(other);
  ASSERT_EQ(Doc().PresetFile(), other);
  logic.UndoClicked();
  EXPECT_EQ(Doc().PresetFile(), PathOf("mine.tps"));
  logic.SavePresetInPlaceClicked();
  EXPECT_EQ(ReadText(other), "Resolution1=600\r\n");
  EXPECT_FALSE(logic.Document().Modified());
}

TEST_F(MainWindowUndo, CleanAfterSaveAndLoadAndModifiedOtherwise) {
  EXPECT_FALSE(logic.Document().Modified());
  logic.SetListIndex(kA);
  StoreCanvasCut();
  EXPECT_TRUE(logic.Document().Modified());
  const std::string saved = PathOf("saved.tps");
  platform.SaveChoices.push_back(saved);
  logic.SavePresetClicked();
  EXPECT_FALSE(logic.Document().Modified());

  const std::string spacing = Texts().Spacing;
  logic.SetText(ParameterField::Spacing, "0.5");  // typed: committed by the next command
  logic.LoadPresetFrom(saved);
  EXPECT_FALSE(logic.Document().Modified());
  EXPECT_EQ(Texts().Spacing, spacing);
  logic.UndoClicked();  // back to the typed text, which was never saved
  EXPECT_EQ(Texts().Spacing, "0.5");
  EXPECT_TRUE(logic.Document().Modified());
  logic.SavePresetInPlaceClicked();  // in place: no dialog
  EXPECT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_FALSE(logic.Document().Modified());
}

// A whole-state step, then a picture loaded outside the stack (Load BMP) and a ruler moved:
// undo and redo give back exactly the state each was taken from, the later picture too.
struct WholeStepCase {
  const char* text;
  std::function<void(MainWindowUndo&)> act;
};

class WholeSteps : public MainWindowUndo, public ::testing::WithParamInterface<WholeStepCase> {
 public:
  // A picture of one colour saved as a BMP of the test's folder; its path.
  std::string SavePicture(const char* name, Qt::GlobalColor colour) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    const std::string path = PathOf(name);
    EXPECT_TRUE(picture.save(QString::fromLocal8Bit(path.c_str()), "BMP"));
    return path;
  }
  std::string WriteFile(const char* name, const std::string& content) { return WriteText(name, content); }
};

TEST_P(WholeSteps, RedoAfterUndoGivesBackWhatWasLoadedSince) {
  const WholeStepCase& c = GetParam();
  c.act(*this);
  ASSERT_EQ(UndoText(), c.text);
  const EditSnapshot before = Logic().Document().Snapshot();

  const std::string later = SavePicture("later.bmp", Qt::green);
  Logic().LoadPictureFrom(later);
  Logic().DragAlignment(kMiddleButton, 0, 0, 77);  // the middle button moves ruler 2
  ASSERT_EQ(Doc().BackgroundPath(), later);
  const EditSnapshot loaded = Logic().Document().Snapshot();

  Logic().UndoClicked();
  EXPECT_NE(Logic().Controls().referencePicture, loaded.referencePicture);
  Logic().RedoClicked();
  EXPECT_EQ(Doc().BackgroundPath(), later);
  EXPECT_EQ(Logic().Controls().referencePicture, loaded.referencePicture);
  EXPECT_EQ(Logic().Magnifier().controls.magnifiedPicture, loaded.referencePicture);
  EXPECT_EQ(Logic().Controls().ruler2Top, 77);
  EXPECT_EQ(static_cast<const PresetContents&>(Logic().Document().Snapshot()),
            static_cast<const PresetContents&>(loaded));
  EXPECT_EQ(table.At(kA), before.table.At(kA));

  // And back again: the undo after the redo still returns to the state before the step.
  Logic().UndoClicked();
  EXPECT_NE(Doc().BackgroundPath(), later);
  EXPECT_NE(table.At(kA), before.table.At(kA));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WholeSteps,
    ::testing::Values(
        WholeStepCase{"load preset 'p.tps'",
                      [](MainWindowUndo& test) {
                        auto& self = static_cast<WholeSteps&>(test);
                        const std::string first = self.SavePicture("first.bmp", Qt::red);
                        self.Logic().LoadPresetFrom(self.WriteFile(
                            "p.tps", "Background=" + first + "\r\n032=010,020,030,040,5\r\n"));
                      }},
        WholeStepCase{"auto-slice 1 character",
                      [](MainWindowUndo& test) {
                        ApplySlices(test.Logic().Document(), {Proposal{kA, UnitRect{10, 20, 40, 60}, 5}});
                      }}));

// The magnifier's AXES check and crosshair colour are settings of the edit: each choice is
// one step that marks the edit modified, and undo and redo show it in the magnifier.
TEST_F(MainWindowUndo, MagnifierSettingsAreStepsOfTheEdit) {
  MagnifierLogic& magnifier = logic.Magnifier();
  magnifier.SetAxesCheck(1);
  EXPECT_EQ(UndoText(), "magnifier axes");
  EXPECT_TRUE(logic.Document().Modified());
  magnifier.SelectAxesColour(2);
  EXPECT_EQ(UndoText(), "axes colour");
  ASSERT_EQ(logic.Document().History().count(), 2);
  EXPECT_EQ(logic.Document().Magnifier(), (MagnifierSettings{1.0, 2}));

  logic.UndoClicked();
  EXPECT_EQ(logic.Document().Magnifier(), (MagnifierSettings{1.0, 0}));
  EXPECT_EQ(magnifier.controls.axesColour, 0);
  EXPECT_EQ(magnifier.controls.verticalAxis.Colour, kCrosshairColours[0]);
  logic.UndoClicked();
  EXPECT_EQ(logic.Document().Magnifier(), MagnifierSettings{});
  EXPECT_EQ(magnifier.controls.axesCheck, 0);
  EXPECT_FALSE(magnifier.controls.verticalAxis.Visible);
  EXPECT_FALSE(logic.Document().Modified());
  EXPECT_EQ(logic.Document().History().count(), 2);  // showing a setting makes no step

  logic.RedoClicked();
  logic.RedoClicked();
  EXPECT_EQ(logic.Document().Magnifier(), (MagnifierSettings{1.0, 2}));
  EXPECT_EQ(magnifier.controls.axesCheck, 1);
  EXPECT_TRUE(magnifier.controls.verticalAxis.Visible);
  EXPECT_EQ(magnifier.controls.horizontalAxis.Colour, kCrosshairColours[2]);

  // A preset's fraction is kept as the setting while the check shows it rounded.
  logic.LoadPresetFrom(WriteText("f.tps", "MagnifierCodz=0.6\r\n"));
  EXPECT_EQ(Doc().Magnifier().axes, 0.6);
  EXPECT_EQ(magnifier.controls.axesCheck, 1);
  EXPECT_EQ(logic.Document().History().count(), 3);
}

}  // namespace
}  // namespace tesnik
