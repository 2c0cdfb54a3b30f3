// Wiring of the main window's widgets to its logic, on the offscreen platform.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/parameter_texts.h"
#include "core/glyph_table.h"
#include "tests/ui/fake_platform.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/magnifier/magnifier_window.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"

namespace tesnik {
namespace {

// Each test here starts after window.Start(), so the window is already shown and in its start
// state.
class MainWindowWidgets : public MainWindowWidgetFixture {
 protected:
  MainWindowWidgets() { window.Start(); }
};

TEST_F(MainWindowWidgets, WindowHasItsLaidOutSizeTitleAndStartState) {
  // The client area keeps its laid-out size; the menu bar sits above it and the status line
  // below, saying from the start which game Patch writes (here: none yet).
  EXPECT_EQ(window.ClientArea()->size(), QSize(711, 591));
  EXPECT_EQ(window.ClientArea()->y(), window.menuBar()->height());
  // The window's height is the client area's 591 plus the menu bar plus 22 for the status line
  // row. For example, with a 20-pixel menu bar the window is 633 high.
  EXPECT_EQ(window.size(), QSize(711, 591 + window.menuBar()->height() + 22));
  // The status line's top, mapped into window coordinates, must lie at or below the client area's
  // bottom edge, so it never covers the laid-out area.
  EXPECT_GE(window.StatusLine()->mapTo(&window, QPoint(0, 0)).y(), 591 + window.menuBar()->height());
  EXPECT_EQ(window.StatusLine()->text().toStdString(),
            "No game yet: " + testing::NativePath("/game") + " holds no tomb4.exe; File > Game executable... chooses one.");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tesnik / Brodda 0.43"));
  EXPECT_EQ(window.Canvas()->size(), QSize(516, 516));
  // The list starts with 106 rows, and the first row is selected.
  EXPECT_EQ(window.CharacterList()->count(), 106);
  EXPECT_EQ(window.CharacterList()->currentRow(), 0);
  EXPECT_EQ(window.Field(ParameterField::Resolution1)->text(), QStringLiteral("240"));
  EXPECT_EQ(window.Field(ParameterField::Resolution2)->text(), QStringLiteral("512"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.Magnifier()->isVisible());
}

TEST_F(MainWindowWidgets, TypedFieldTextReachesTheDocumentAndColoursOld) {
  // Focus and selectAll come first so that the typed keys replace the field's whole text instead
  // of appending to it.
  window.Field(ParameterField::Resolution1)->setFocus();
  window.Field(ParameterField::Resolution1)->selectAll();
  QTest::keyClicks(window.Field(ParameterField::Resolution1), QStringLiteral("2400"));
  // The text reaches the document while the field still has focus; no focus change is needed for
  // "2400" to arrive.
  EXPECT_EQ(Texts().Resolution1, "2400");
  EXPECT_EQ(logic.Controls().oldButtonColour, kPlainButton);
}

// Each field is tidied by its own focus loss, and only the height, width and baseline fields
// are tidied at all.
TEST_F(MainWindowWidgets, FocusLeavingAFieldTidiesThatField) {
  // The window must be active for setFocus to move focus and so deliver the focus-out that tidies
  // a field. Without it the loop would read untidied text.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // For example, " 241x" is shown as "241", "0.50" as "0.5" and "-3 px" as "-3". Spacing keeps
  // "0.0750" because it is not tidied.
  const struct {
    ParameterField field;
    const char* typed;
    const char* shown;
  } cases[] = {{ParameterField::Resolution1, " 241x", "241"},
               {ParameterField::Resolution2, "0.50", "0.5"},
               {ParameterField::BaselineAbs, "-3 px", "-3"},
               {ParameterField::Spacing, "0.0750", "0.0750"}};
  for (const auto& c : cases) {
    QLineEdit* field = window.Field(c.field);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    // Moving focus to AddPixelsLeft, which is not among the cases, is what makes the field just
    // typed into lose focus and be tidied.
    window.Field(ParameterField::AddPixelsLeft)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown)) << c.typed;
    // The document's text must match the tidied widget text, so tidying rewrites the document as
    // well as the field.
    EXPECT_EQ(Texts()[c.field], c.shown) << c.typed;
  }
}

TEST_F(MainWindowWidgets, ButtonClicksReachTheirHandlers) {
  // NEW resets the parameters; here Resolution1 becomes 600 and Resolution2 becomes 800.
  QTest::mouseClick(window.Button(CommandButton::New), Qt::LeftButton);  // NEW
  EXPECT_EQ(Texts().Resolution1, "600");
  EXPECT_EQ(window.Field(ParameterField::Resolution2)->text(), QStringLiteral("800"));
  // Either the focus sink holds focus after the click, or the window is not active and no widget
  // can hold focus.
  EXPECT_TRUE(window.FocusSink()->hasFocus() || !window.isActiveWindow());

  // The fake platform has no tomb4.exe in /game, so Patch records exactly one message instead of
  // writing.
  QTest::mouseClick(window.Button(CommandButton::Patch), Qt::LeftButton);  // Patch: no tomb4.exe in /game
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].text, "Tomb4.exe not found! Can't patch emptiness!");
}

TEST_F(MainWindowWidgets, SelectingInTheListRunsRefreshSelection) {
  // The entry holds x and y as fractions of 255, so 100/255 gives a cut left of 100; its last
  // value, -13, becomes the baseline readout.
  SetEntry(5, GlyphEntry{100.0 / 255, 10.0 / 255, 12, 14, -13});
  window.CharacterList()->setCurrentRow(5);
  EXPECT_EQ(logic.Controls().selectedIndex, 5);
  EXPECT_EQ(logic.Cut().rect.Left, 100);
  EXPECT_EQ(logic.Controls().baselineReadout, "-13");
}

TEST_F(MainWindowWidgets, DragOnTheCanvasThenRightPressStoresTheCut) {
  window.CharacterList()->setCurrentRow(3);
  CanvasView* canvas = window.Canvas();
  // The press alone sets nothing. The first move at the press point takes the anchor, so the cut
  // runs from (20,30) to (32,41).
  QTest::mousePress(canvas, Qt::LeftButton, {}, CanvasPoint(20, 30));
  QTest::mouseMove(canvas, CanvasPoint(20, 30));  // the first move takes the anchor
  QTest::mouseMove(canvas, CanvasPoint(27, 35));
  QTest::mouseMove(canvas, CanvasPoint(32, 41));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, CanvasPoint(32, 41));
  // The right press stores the dragged cut into entry 3 and raises the notice.
  QTest::mousePress(canvas, Qt::RightButton, {}, CanvasPoint(32, 41));
  QTest::mouseRelease(canvas, Qt::RightButton, {}, CanvasPoint(32, 41));

  const GlyphEntry& stored = table.At(3);
  EXPECT_DOUBLE_EQ(stored.x, 20.0 / 255);
  EXPECT_DOUBLE_EQ(stored.y, 30.0 / 255);
  // The stored size is the drag's extent: width 12 = 32 - 20, height 11 = 41 - 30.
  EXPECT_EQ(stored.width, 12);
  EXPECT_EQ(stored.height, 11);
  EXPECT_TRUE(logic.Controls().notice.Visible);
  EXPECT_EQ(logic.Controls().notice.Caption, " Coordinates saved! ");
}

TEST_F(MainWindowWidgets, MagnifierToggleShowsAndItsCloseBoxUnloadsIt) {
  QTest::mouseClick(window.MagnifierToggle(), Qt::LeftButton);
  ASSERT_NE(logic.MagnifierIfLoaded(), nullptr);
  EXPECT_TRUE(window.Magnifier()->isVisible());
  // Closing the magnifier's window unloads its logic and unchecks the toggle, as the checks below
  // require.
  window.Magnifier()->close();
  EXPECT_EQ(logic.MagnifierIfLoaded(), nullptr);
  EXPECT_FALSE(window.MagnifierToggle()->isChecked());
  EXPECT_FALSE(window.Magnifier()->isVisible());
}

}  // namespace
}  // namespace tesnik
