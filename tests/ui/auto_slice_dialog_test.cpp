#include "ui/slice/auto_slice_dialog.h"

#include "ui/sheet/font_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace tesnik {
namespace {

// Two glyphs on a white 256 x 256 picture, in the first two 16-unit cells.
QImage TwoGlyphs() {
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int y = 3; y <= 11; ++y) {
    for (int x = 4; x <= 9; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
    for (int x = 20; x <= 27; ++x) picture.setPixel(x, y + 2, qRgb(0, 0, 0));
  }
  return picture;
}

TEST(AutoSliceDialog, RecomputesTheProposalsWhenASettingChanges) {
  AutoSliceDialog dialog(TwoGlyphs());
  QSignalSpy changed(&dialog, &AutoSliceDialog::ProposalsChanged);
  // Grid mode from the start: two glyphs, 104 empty cells.
  ASSERT_EQ(dialog.Result().proposals.size(), 2u);
  EXPECT_EQ(dialog.Result().proposals[1].rect, (UnitRect{20, 5, 27, 13}));
  EXPECT_EQ(dialog.Result().problems.size(), 104u);

  // Several changes in a row are folded into one pass.
  dialog.findChild<QSpinBox*>("Count")->setValue(2);
  dialog.findChild<QCheckBox*>("Trim to ink")->setChecked(false);
  EXPECT_EQ(changed.count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(changed.count(), 1);
  ASSERT_EQ(dialog.Result().proposals.size(), 2u);
  EXPECT_EQ(dialog.Result().proposals[1].rect, (UnitRect{16, 0, 31, 15}));
  EXPECT_TRUE(dialog.Result().problems.empty());

  // Detection from the character 'PSX L1' on: one more glyph than characters left.
  dialog.findChild<QComboBox*>("First character")->setCurrentIndex(105);
  dialog.findChild<QComboBox*>("mode")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialog.Result().proposals.size(), 1u);
  EXPECT_EQ(dialog.Result().proposals[0].index, 105);
  EXPECT_EQ(dialog.Result().proposals[0].rect, (UnitRect{4, 3, 9, 11}));
  const auto* problems = dialog.findChild<QListWidget*>("problems");
  // The problems, then which characters Apply gives the rectangles to.
  ASSERT_EQ(problems->count(), static_cast<int>(dialog.Result().problems.size() + 2));
  EXPECT_EQ(problems->item(problems->count() - 1)->text().toStdString(), "  Row 1: 'PSX L2'");
  EXPECT_EQ(problems->item(1)->text().toStdString(),
            "The last glyph (row 1) got no character.");
  EXPECT_FALSE(dialog.findChild<QSpinBox*>("Cell width")->isEnabled());
}

TEST(AutoSliceDialog, ReturnInAFieldApplies) {
  AutoSliceDialog dialog(TwoGlyphs());
  dialog.show();
  auto* count = dialog.findChild<QSpinBox*>("Count");
  count->setFocus();
  QTest::keyClicks(count, QStringLiteral("2"));
  QTest::keyClick(count, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Four rows of glyphs, the first with one glyph more than the others: a split glyph.
QImage ALongerFirstRow() {
  QImage picture(256, 256, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < (row == 0 ? 5 : 4); ++i) {
      for (int y = 10 + 30 * row; y < 30 + 30 * row; ++y) {
        for (int x = 10 + 20 * i; x < 20 + 20 * i; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
      }
    }
  }
  return picture;
}

// Whether Return in a field accepts the dialog.
bool ReturnApplies(AutoSliceDialog& dialog) {
  dialog.show();
  auto* first = dialog.findChild<QComboBox*>("First character");
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Return);
  const bool applied = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
  dialog.hide();
  return applied;
}

TEST(AutoSliceDialog, ProposalsInDoubtAreMarkedAndApplyIsNotTheDefault) {
  AutoSliceDialog dialog(ALongerFirstRow());
  // As many characters as glyphs: only the longer row tells of a split.
  dialog.findChild<QComboBox*>("First character")->setCurrentIndex(106 - 17);
  dialog.findChild<QComboBox*>("mode")->setCurrentIndex(1);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialog.Result().suspect.size(), 5u);
  EXPECT_FALSE(dialog.findChild<QPushButton*>("Apply")->isDefault());
  // The dialog's picture marks the suspect boxes in red, the others in orange.
  const QImage sheet = dialog.findChild<QLabel*>("sheet")->pixmap().toImage();
  EXPECT_EQ(QColor(sheet.pixel(10, 15)), QColor(220, 0, 0));
  EXPECT_EQ(QColor(sheet.pixel(10, 45)), QColor(230, 90, 0));
  const auto* problems = dialog.findChild<QListWidget*>("problems");
  EXPECT_EQ(problems->item(0)->text().toStdString(), "Row 1 has 5 glyphs; most rows have 4.");
  EXPECT_FALSE(ReturnApplies(dialog));
}

TEST(AutoSliceDialog, ASheetThatCameWithItsTableNeedsNoSlicing) {
  const struct {
    bool carriesTable;
    bool noteShown;
    bool returnApplies;
  } cases[] = {{false, false, true}, {true, true, false}};
  for (const auto& c : cases) {
    AutoSliceDialog dialog(TwoGlyphs(), nullptr, c.carriesTable);
    EXPECT_EQ(dialog.findChild<QLabel*>("carries table") != nullptr, c.noteShown);
    EXPECT_EQ(ReturnApplies(dialog), c.returnApplies) << c.carriesTable;
  }
}

// Detect on sheets made by New sheet from a font: it either finds each glyph the sheet's own
// table has, or it marks rectangles as suspect and Return does not apply them.
TEST(AutoSliceDialog, DetectOnAMadeSheetIsRightOrRefusesToApplyByDefault) {
  for (const std::optional<int> size : {std::optional<int>(), std::optional<int>(16), std::optional<int>(24)}) {
    FontSheetSettings settings;
    settings.family = QStringLiteral("DejaVu Sans");
    settings.pixelSize = size;
    const FontSheet sheet = GenerateFontSheet(settings);
    ASSERT_EQ(sheet.table.proposals.size(), 106u) << size.value_or(0);
    AutoSliceDialog dialog(sheet.picture);
    dialog.findChild<QComboBox*>("mode")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const SliceResult& detected = dialog.Result();
    bool right = detected.proposals.size() == sheet.table.proposals.size();
    // Right: each glyph found lies in the rectangle the sheet gave its character.
    for (std::size_t i = 0; right && i < detected.proposals.size(); ++i) {
      const UnitRect& found = detected.proposals[i].rect;
      const UnitRect& made = sheet.table.proposals[i].rect;
      right = detected.proposals[i].index == sheet.table.proposals[i].index && found.left >= made.left &&
              found.top >= made.top && found.right <= made.right && found.bottom <= made.bottom;
    }
    SCOPED_TRACE(size.value_or(0));
    if (right) continue;
    EXPECT_FALSE(detected.suspect.empty() && detected.problems.empty());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Apply")->isDefault());
  }
}

TEST(AutoSliceDialog, WithoutAPictureSaysSo) {
  AutoSliceDialog dialog{QImage()};
  EXPECT_TRUE(dialog.Result().proposals.empty());
  EXPECT_EQ(dialog.Result().problems, std::vector<std::string>{"There is no picture to slice."});
}

}  // namespace
}  // namespace tesnik
