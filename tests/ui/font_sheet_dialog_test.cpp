/*
 * Drives the font sheet dialog through its widgets, found by object name, with a fake platform
 * answering its open and save dialogs. Setting changes are gathered and the sheet is redrawn once
 * the event loop runs. OK asks for a save path, writes the sheet as PNG and closes only when the
 * write succeeds. An added font file is drawn until another family is picked in the list.
 * SheetFileName is checked on its own, for names every file system takes.
 */
#include "ui/sheet/font_sheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/fake_platform.h"
#include "tests/ui/renamed_font.h"

namespace tesnik {
namespace {

QPushButton* Ok(FontSheetDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// No SheetChanged fires until events are processed; three changes made together give exactly one
// redraw.
TEST(FontSheetDialog, RecomputesOncePerBurstOfChanges) {
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  QSignalSpy changed(&dialog, &FontSheetDialog::SheetChanged);
  // DejaVu Sans at the largest size that fits, from the start.
  EXPECT_EQ(dialog.Settings().family, "DejaVu Sans");
  EXPECT_TRUE(dialog.Sheet().fits);
  EXPECT_EQ(dialog.Sheet().table.proposals.size(), 106u);

  dialog.findChild<QSpinBox*>("Pixel size")->setValue(20);
  dialog.findChild<QCheckBox*>("Bold")->setChecked(true);
  // Index 1 of the Target list is the legacy target.
  dialog.findChild<QComboBox*>("Target")->setCurrentIndex(1);
  EXPECT_EQ(changed.count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(dialog.Sheet().pixelSize, 20);
  EXPECT_TRUE(dialog.Settings().bold);
  EXPECT_EQ(dialog.Settings().target, SheetTarget::Legacy);
  EXPECT_FALSE(dialog.findChild<QLabel*>("sample")->pixmap().isNull());

  // A size whose glyphs do not fit cannot be applied, and says so.
  dialog.findChild<QSpinBox*>("Pixel size")->setValue(90);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog.Sheet().fits);
  EXPECT_FALSE(Ok(dialog)->isEnabled());
  EXPECT_TRUE(dialog.findChild<QLabel*>("summary")->text().contains("do not fit"));
}

// The name the sheet is offered under: the family and size, with nothing a file system refuses.
TEST(SheetFileName, NamesTheFamilyAndSizeInCharactersEveryFileSystemTakes) {
  // Runs of whitespace collapse to one space and reserved characters become spaces. Path parts
  // such as ".." and trailing dots are dropped, and accented letters lose their accents. A name
  // left with nothing usable becomes "font". A size of 0 adds no number, so a reserved device name
  // such as NUL or COM1 gets " font" instead; with a size, as in "CON 12", it is left as typed.
  const struct {
    const char* family;
    int size;
    const char* expected;
  } cases[] = {
      {"DejaVu Sans", 24, "DejaVu Sans 24.png"},
      {"Liberation Sans Narrow", 7, "Liberation Sans Narrow 7.png"},
      {"  Spaced \t  Out\n ", 12, "Spaced Out 12.png"},
      {"a/b\\c:d*e?f\"g<h>i|j", 10, "a b c d e f g h i j 10.png"},
      {"../../etc/passwd", 30, "etc passwd 30.png"},
      {"Fira_Code-Retina", 18, "Fira_Code-Retina 18.png"},
      {"Libert\u00e9 \u00dcnic\u00f6de", 20, "Liberte Unicode 20.png"},
      {"\u660e\u671d", 16, "font 16.png"},
      {"...", 16, "font 16.png"},
      {"", 16, "font 16.png"},
      {"Trailing. ", 9, "Trailing 9.png"},
      {"CON", 12, "CON 12.png"},
      {"nul", 0, "nul font.png"},
      {"COM1", 0, "COM1 font.png"},
      {"Console", 0, "Console.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SheetFileName(QString::fromUtf8(c.family), c.size).toStdString(), c.expected) << c.family;
  }
  // A very long family is cut short.
  EXPECT_EQ(SheetFileName(QString(200, u'x'), 24), QString(64, u'x') + " 24.png");
}

// OK offers the sheet under its family and the size it was drawn at.
TEST(FontSheetDialog, OffersTheSheetUnderItsFamilyAndSize) {
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  dialog.show();
  dialog.findChild<QSpinBox*>("Pixel size")->setValue(20);
  QCoreApplication::processEvents();
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  // Size 0 asks for the largest size that fits; the offered name carries the size actually drawn,
  // which is larger than 20 here.
  dialog.findChild<QSpinBox*>("Pixel size")->setValue(0);  // the largest that fits
  QCoreApplication::processEvents();
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  ASSERT_EQ(platform.SaveRequests.size(), 2u);
  EXPECT_EQ(platform.SaveRequests[0].fileName, "DejaVu Sans 20.png");
  EXPECT_EQ(platform.SaveRequests[1].fileName, "DejaVu Sans " + std::to_string(dialog.Sheet().pixelSize) + ".png");
  EXPECT_GT(dialog.Sheet().pixelSize, 20);
}

// A line of the list longer than the list is wide wraps at its width: no sideways scrolling.
TEST(FontSheetDialog, ALongProblemWrapsInTheList) {
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  auto* problems = dialog.findChild<QListWidget*>("problems");
  // The width is fixed before show so that the long problem line is much wider than the list.
  problems->setFixedWidth(180);
  dialog.show();
  dialog.findChild<QSpinBox*>("Pixel size")->setValue(90);  // "At 90 pixels the glyphs do not fit ..."
  QCoreApplication::processEvents();
  ASSERT_GT(problems->count(), 0);
  QListWidgetItem* first = problems->item(0);
  // The text is at least twice the viewport's width, so fitting it in the viewport needs three
  // lines or more.
  ASSERT_GT(problems->fontMetrics().horizontalAdvance(first->text()), 2 * problems->viewport()->width());
  EXPECT_EQ(problems->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(problems->horizontalScrollBar()->isVisible());
  const QRect shown = problems->visualItemRect(first);
  EXPECT_LE(shown.width(), problems->viewport()->width());
  EXPECT_GE(shown.height(), 3 * problems->fontMetrics().lineSpacing());
}

TEST(FontSheetDialog, OkSavesTheSheetWhereTheUserSaysFirst) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  dialog.show();

  // Cancelling the question keeps the dialog open with nothing written.
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  ASSERT_EQ(platform.SaveRequests.size(), 1u);
  EXPECT_NE(platform.SaveRequests[0].filter.find("*.png"), std::string::npos);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.SavedPath().empty());

  // The path is given without an extension, and ".png" is added to it.
  const std::string path = folder.filePath("sheet").toStdString();  // the extension is added
  platform.SaveChoices.push_back(path);
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SavedPath(), path + ".png");
  const QImage saved(QString::fromStdString(dialog.SavedPath()));
  ASSERT_FALSE(saved.isNull());
  // The file reads back, in ARGB32, as exactly the dialog's sheet picture.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), dialog.Sheet().picture);
  EXPECT_TRUE(platform.Messages.empty());
}

TEST(FontSheetDialog, AFailedSaveIsReportedAndTheDialogStaysOpen) {
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  dialog.show();
  // The folder does not exist, so the write fails.
  platform.SaveChoices.push_back(std::string("/nonexistent-folder/sheet.png"));
  QTest::mouseClick(Ok(dialog), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].text.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(dialog.SavedPath().empty());
}

TEST(FontSheetDialog, AFontFileThatCannotBeReadIsRefused) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString notAFont = folder.filePath("broken.ttf");
  // Bytes that are not a font are refused with one message, and the family stays the default.
  ASSERT_TRUE(test::WriteFontFile(notAFont, "not a font"));
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  platform.OpenChoices.push_back(notAFont.toStdString());
  QTest::mouseClick(dialog.findChild<QPushButton*>("Add font file"), Qt::LeftButton);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].text.find("is not a font that can be read"), std::string::npos);
  EXPECT_EQ(dialog.Settings().family, "DejaVu Sans");
}

// A file whose family is an installed family's name is drawn from the file until another
// family is chosen in the list.
TEST(FontSheetDialog, AnAddedFontFileIsDrawnUntilAnotherFamilyIsChosen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString renamed = folder.filePath("renamed.ttf");
  // An installed serif font file rewritten under the default family's name, so the family name
  // alone cannot tell the two apart.
  ASSERT_TRUE(test::WriteFontFile(
      renamed, test::RenamedFont("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Sans", "TEST")));
  testing::FakePlatform platform;
  FontSheetDialog dialog(platform);
  platform.OpenChoices.push_back(renamed.toStdString());
  QTest::mouseClick(dialog.findChild<QPushButton*>("Add font file"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(platform.Messages.empty());
  EXPECT_EQ(dialog.Settings().family, "DejaVu Sans");
  // Calling AddFontFile again for the same file gives the id the dialog holds; an id of 0 or more
  // means the file is in use.
  EXPECT_EQ(dialog.Settings().fontFile, AddFontFile(renamed).id);
  EXPECT_GE(dialog.Settings().fontFile, 0);
  EXPECT_EQ(dialog.findChild<QLabel*>("font file")->text(), "From the file renamed.ttf");
  EXPECT_TRUE(dialog.Sheet().fits);

  // Picking a family in the list drops the file (id -1) and hides the file label.
  dialog.findChild<QFontComboBox*>("Font")->setCurrentFont(QFont("DejaVu Serif"));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.Settings().fontFile, -1);
  EXPECT_EQ(dialog.Settings().family, "DejaVu Serif");
  EXPECT_TRUE(dialog.findChild<QLabel*>("font file")->isHidden());
}

}  // namespace
}  // namespace tesnik
