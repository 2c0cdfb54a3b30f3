/*
 * Imports an AngelCode BMFont file into the edit document. The font and its page picture are read,
 * and the user is asked how to place a page that is not 256 x 256. A glyph table is built from the
 * font, and the document's table, reference picture, background path and three parameter texts are
 * replaced in one ChangeWhole step. The dialog overload hands the chosen path to
 * ImportBitmapFontFrom, and the ToolContext overload adds a message-box asker and a status line.
 * Every refusal goes through one message-box lambda and returns false before the document is
 * touched. BitmapFontWarningText builds the warning shown after a successful import.
 */
#include "ui/main/import_bitmap_font.h"

#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "core/native_files.h"
#include "core/number_text.h"
#include "core/utf8_text.h"
#include "game/font_page.h"
#include "game/font_page_export.h"
#include "slice/bmfont_file.h"
#include "slice/bmfont_table.h"
#include "ui/document/edit_document.h"
#include "ui/picture_file.h"
#include "ui/main/tool_context.h"
#include "ui/picture_image.h"
#include "ui/platform.h"

namespace tesnik {

namespace {

constexpr const char* kTitle = "Import bitmap font";
constexpr const char* kFilter = "Bitmap fonts (*.fnt)|*.fnt|All Files (*.*)|*.*";
constexpr const char* kNotAFont = "The file cannot be imported as a bitmap font (.fnt):";
constexpr const char* kNoPage = "The font's page cannot be loaded:";

// "A, B, C" from the captions of entries.
std::string EntryList(const std::vector<int>& entries) {
  std::string list;
  // Only the first caption gets no separator, so {3, 5} gives "caption 3, caption 5", and an empty
  // vector gives an empty string.
  for (int index : entries) list += (list.empty() ? "" : ", ") + CharacterName(index);
  return list;
}

// "é (U+00E9), ..." for characters of the font.
std::string CharacterList(const std::vector<long long>& characters) {
  std::string list;
  for (long long id : characters) {
    if (!list.empty()) list += ", ";
    // The character itself is shown only for code points above space, within Unicode, outside the
    // surrogates and other than DEL. So 0xE9 gives "é (U+00E9)", while 0x20 gives just "(U+0020)".
    if (id > 0x20 && id <= 0x10FFFF && (id < 0xD800 || id > 0xDFFF) && id != 0x7F) {
      AppendUtf8(list, static_cast<char32_t>(id));
      list += ' ';
    }
    char code[24];
    // Negative ids are not code points and print as a plain decimal, for example -1 gives "(-1)".
    // The 24-byte buffer holds any long long in either format.
    std::snprintf(code, sizeof code, id >= 0 ? "(U+%04llX)" : "(%lld)", id);
    list += code;
  }
  return list;
}

// Why the page picture did not load.
std::string PageFailure(const std::filesystem::path& page, const LoadedPicture& loaded) {
  // A reason that the path is not a usable file takes precedence over the loader's own reason.
  if (std::string reason = NotAFileReason(page); !reason.empty()) return reason;
  // A picture over the size rule always says why.
  if (!loaded.reason.empty()) return VisibleText(loaded.reason);
  return "It is not a picture that can be read, or it is damaged.";
}

// The page unscaled at the top left of the 256 x 256 page. The rest is transparent, or for a
// page without an alpha channel its ground colour (SheetGroundColour), so that the font.pc
// export makes the rest transparent with the page's ground.
QImage AtTopLeft(const QImage& page) {
  const bool alpha = page.hasAlphaChannel();
  // The format follows the page, so a page with alpha keeps it and one without stays opaque RGB.
  QImage placed(kFontPageSide, kFontPageSide, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  placed.fill(alpha ? QColor(Qt::transparent) : QColor::fromRgb(SheetGroundColour(PictureFromImage(page))));
  QPainter painter(&placed);
  // Source composition copies the page's pixels, alpha included, instead of blending them over the
  // fill, so transparent pixels of the page stay transparent.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, page);
  return placed;
}

}  // namespace

bool FitsFontPage(int width, int height) {
  // Both sides must be positive, so a 0-wide page never fits. For example, 256 x 128 fits and 257
  // x 10 does not.
  return width > 0 && height > 0 && width <= kFontPageSide && height <= kFontPageSide;
}

std::optional<PagePlacement> PageScaleBoxAsker::Ask(int width, int height) {
  const bool fits = FitsFontPage(width, height);
  const QString text =
      fits ? QObject::tr("The page is %1 x %2 pixels; the font page is 256 x 256. It can stand unscaled at the "
                         "top left of the font page, or be scaled to fill it. The table keeps its meaning either "
                         "way.")
           : QObject::tr("The page is %1 x %2 pixels; the font page is 256 x 256, so it will be scaled. "
                         "The table keeps its meaning: its positions are fractions of the picture.");
  QMessageBox box(QMessageBox::Question, QObject::tr("Import bitmap font"), text.arg(width).arg(height),
                  QMessageBox::Cancel, parent_);
  // For a page that does not fit, no Top left button exists and topLeft stays null.
  QPushButton* topLeft = fits ? box.addButton(QObject::tr("&Top left, unscaled"), QMessageBox::AcceptRole) : nullptr;
  QPushButton* smooth = box.addButton(QObject::tr("&Smooth"), QMessageBox::AcceptRole);
  QPushButton* nearest = box.addButton(QObject::tr("&Nearest (hard edges)"), QMessageBox::AcceptRole);
  box.setDefaultButton(fits ? topLeft : smooth);
  box.exec();
  // This check must come before the comparisons. For a larger page topLeft is null, and a null
  // clicked button would otherwise match it and answer TopLeft.
  if (box.clickedButton() == nullptr) return std::nullopt;
  if (box.clickedButton() == topLeft) return PagePlacement::TopLeft;
  if (box.clickedButton() == smooth) return PagePlacement::Smooth;
  if (box.clickedButton() == nearest) return PagePlacement::Nearest;
  // Cancel, or any other button, answers nothing.
  return std::nullopt;
}

bool ImportBitmapFont(EditDocument& document, Platform& platform, PageScaleAsker& asker) {
  const std::optional<std::string> chosen = platform.ShowOpenDialog({"Import bitmap font (.fnt)", "", kFilter});
  // A cancelled dialog returns false without touching the document.
  return chosen && ImportBitmapFontFrom(document, platform, asker, *chosen);
}

bool ImportBitmapFont(const ToolContext& tools) {
  PageScaleBoxAsker asker(tools.parent);
  if (!ImportBitmapFont(tools.document, tools.platform, asker)) return false;
  // The status line is reported only after success, and names the background path the import has
  // just set.
  tools.host.ReportOutcome("Bitmap font imported with its page " + FullPath(tools.document.BackgroundPath()));
  return true;
}

bool ImportBitmapFontFrom(EditDocument& document, Platform& platform, PageScaleAsker& asker,
                          const std::string& path) {
  // Shows the heading, the font's path and the detail as a warning, and returns false so that each
  // failure can be written as return refuse(...).
  const auto refuse = [&](const char* what, const std::string& detail) {
    platform.Show(std::string(what) + "\r\n" + VisibleText(path) + "\r\n" + detail, kTitle, MessageButtons::Ok,
                  MessageIcon::Warning);
    return false;
  };
  BmFontFile font;
  std::filesystem::path pagePath;
  try {
    // Both the font and its page path are read inside the try, so a BmFontError from either is
    // refused as not a font.
    font = ReadBmFontFile(PathFromLocal(path));
    pagePath = BmFontPagePath(font, PathFromLocal(path));
  } catch (const BmFontError& error) {
    return refuse(kNotAFont, error.what());
  }
  const std::string pageFile = LocalFromPath(pagePath);
  const LoadedPicture loaded = platform.LoadPicture(pageFile);
  // A page that does not load is refused before any change, with its file name and the reason
  // PageFailure finds.
  if (!loaded.Loaded()) return refuse(kNoPage, VisibleText(pageFile) + "\r\n" + PageFailure(pagePath, loaded));
  QImage page = loaded.picture;
  // A 256 x 256 page and a scaled page both keep the default Stretched, since the table's
  // positions are fractions of the picture. Only TopLeft changes how the table is made.
  BmFontPlacement placement = BmFontPlacement::Stretched;
  if (page.width() != kFontPageSide || page.height() != kFontPageSide) {
    const std::optional<PagePlacement> answer = asker.Ask(page.width(), page.height());
    // Cancelling the question ends the import with the document unchanged.
    if (!answer) return false;
    if (*answer == PagePlacement::TopLeft) {
      page = AtTopLeft(page);
      placement = BmFontPlacement::TopLeft;
    } else {
      // The rectangles are fractions of the page, so they keep their meaning.
      page = ImageFromPicture(ScaledToFontPage(
          PictureFromImage(page), *answer == PagePlacement::Nearest ? ScaleFilter::Nearest : ScaleFilter::Smooth));
    }
  }

  // The table is sized from loaded.picture, the page as read, not from the placed or scaled page.
  // Together with the placement, this tells MakeBmFontTable how the font's rectangles map onto the
  // 256 x 256 page.
  const BmFontTable made = MakeBmFontTable(font, loaded.picture.width(), loaded.picture.height(), placement);
  // Text still being typed into a field is committed first, so it is part of the snapshot the
  // change starts from.
  document.CommitTypedTexts();
  EditSnapshot after = document.Snapshot();
  // Starting from a fresh GlyphTable is what leaves every entry the font does not give uncut.
  after.table = GlyphTable();
  for (const Proposal& proposal : made.result.proposals) {
    // A proposal without a baseline gets baseline 0.
    after.table.Set(proposal.index, proposal.rect.ToEntry(proposal.baseline.value_or(0)));
  }
  for (ParameterField field : {ParameterField::AddPixelsLeft, ParameterField::AddPixelsRight, ParameterField::BaselineAbs}) {
    after.texts[static_cast<std::size_t>(field)] = "0";
  }
  after.referencePicture = page;
  after.backgroundPath = pageFile;
  // Table, texts, reference picture and background path change together as one step named "import
  // bitmap font".
  document.ChangeWhole(after, "import bitmap font");
  // The page just set as the reference picture is marked as carrying the new table.
  document.MarkPictureCarriesTable(page);

  // The warning comes after the change, so the import stands whatever it says.
  if (const std::string warning = BitmapFontWarningText(made); !warning.empty()) {
    platform.Show(warning, kTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
  return true;
}

std::string BitmapFontWarningText(const BmFontTable& table) {
  std::string text;
  // Paragraphs are joined with a blank line, and the first gets no separator.
  const auto paragraph = [&text](const std::string& line) { text += (text.empty() ? "" : "\r\n\r\n") + line; };
  if (table.padding.Any()) {
    paragraph("The font's padding " + table.padding.Text() +
              " (up, right, down, left) was taken out of every cut.");
  }
  if (!table.spacingDiffers.empty()) {
    paragraph("These characters advance by more or less than their width in the font; the game advances by the "
              "rectangle's width, so spacing will differ in the game:\r\n" +
              EntryList(table.spacingDiffers));
  }
  if (!table.ignored.empty()) {
    paragraph("These characters of the font have no entry in the table and were ignored:\r\n" +
              CharacterList(table.ignored));
  }
  if (!table.uncut.empty()) {
    paragraph("These entries are not in the font and are left uncut:\r\n" + EntryList(table.uncut));
  }
  // The table's remaining problems follow the specific lists, one paragraph each.
  for (const std::string& problem : table.result.problems) paragraph(problem);
  return text;
}

}  // namespace tesnik
