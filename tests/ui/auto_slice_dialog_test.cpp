#include "ui/slice/auto_slice_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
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
  ASSERT_EQ(problems->count(), static_cast<int>(dialog.Result().problems.size()));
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

TEST(AutoSliceDialog, WithoutAPictureSaysSo) {
  AutoSliceDialog dialog{QImage()};
  EXPECT_TRUE(dialog.Result().proposals.empty());
  EXPECT_EQ(dialog.Result().problems, std::vector<std::string>{"There is no picture to slice."});
}

}  // namespace
}  // namespace tesnik
