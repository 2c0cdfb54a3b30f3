#include "ui/main/import_bitmap_font.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "core/native_files.h"
#include "core/number_text.h"
#include "core/utf8_text.h"
#include "game/font_page.h"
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
  for (int index : entries) list += (list.empty() ? "" : ", ") + CharacterName(index);
  return list;
}

// "é (U+00E9), ..." for characters of the font.
std::string CharacterList(const std::vector<long long>& characters) {
  std::string list;
  for (long long id : characters) {
    if (!list.empty()) list += ", ";
    if (id > 0x20 && id <= 0x10FFFF && (id < 0xD800 || id > 0xDFFF) && id != 0x7F) {
      AppendUtf8(list, static_cast<char32_t>(id));
      list += ' ';
    }
    char code[24];
    std::snprintf(code, sizeof code, id >= 0 ? "(U+%04llX)" : "(%lld)", id);
    list += code;
  }
  return list;
}

// Why the page picture did not load.
std::string PageFailure(const std::filesystem::path& page, const LoadedPicture& loaded) {
  if (std::string reason = NotAFileReason(page); !reason.empty()) return reason;
  if (!loaded.reason.empty()) return VisibleText(loaded.reason);
  if (loaded.problem == PictureProblem::TooLarge) {
    return "It is larger than " + std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
           " pixels.";
  }
  return "It is not a picture that can be read, or it is damaged.";
}

}  // namespace

std::optional<ScaleFilter> PageScaleBoxAsker::Ask(int width, int height) {
  QMessageBox box(QMessageBox::Question, QObject::tr("Import bitmap font"),
                  QObject::tr("The page is %1 x %2 pixels; the font page is 256 x 256, so it will be scaled. "
                              "The table keeps its meaning: its positions are fractions of the picture.")
                      .arg(width)
                      .arg(height),
                  QMessageBox::Cancel, parent_);
  QPushButton* smooth = box.addButton(QObject::tr("&Smooth"), QMessageBox::AcceptRole);
  QPushButton* nearest = box.addButton(QObject::tr("&Nearest (hard edges)"), QMessageBox::AcceptRole);
  box.setDefaultButton(smooth);
  box.exec();
  if (box.clickedButton() == smooth) return ScaleFilter::Smooth;
  if (box.clickedButton() == nearest) return ScaleFilter::Nearest;
  return std::nullopt;
}

bool ImportBitmapFont(EditDocument& document, Platform& platform, PageScaleAsker& asker) {
  const std::optional<std::string> chosen = platform.ShowOpenDialog({"Import bitmap font (.fnt)", "", kFilter});
  return chosen && ImportBitmapFontFrom(document, platform, asker, *chosen);
}

bool ImportBitmapFont(const ToolContext& tools) {
  PageScaleBoxAsker asker(tools.parent);
  if (!ImportBitmapFont(tools.document, tools.platform, asker)) return false;
  tools.host.ReportOutcome("Bitmap font imported with its page " + FullPath(tools.document.BackgroundPath()));
  return true;
}

bool ImportBitmapFontFrom(EditDocument& document, Platform& platform, PageScaleAsker& asker,
                          const std::string& path) {
  const auto refuse = [&](const char* what, const std::string& detail) {
    platform.Show(std::string(what) + "\r\n" + VisibleText(path) + "\r\n" + detail, kTitle, MessageButtons::Ok,
                  MessageIcon::Warning);
    return false;
  };
  BmFontFile font;
  std::filesystem::path pagePath;
  try {
    font = ReadBmFontFile(PathFromLocal(path));
    pagePath = BmFontPagePath(font, PathFromLocal(path));
  } catch (const BmFontError& error) {
    return refuse(kNotAFont, error.what());
  }
  const std::string pageFile = LocalFromPath(pagePath);
  const LoadedPicture loaded = platform.LoadPicture(pageFile);
  if (!loaded.Loaded()) return refuse(kNoPage, VisibleText(pageFile) + "\r\n" + PageFailure(pagePath, loaded));
  QImage page = loaded.picture;
  if (page.width() != kFontPageSide || page.height() != kFontPageSide) {
    const std::optional<ScaleFilter> filter = asker.Ask(page.width(), page.height());
    if (!filter) return false;
    // The rectangles are fractions of the page, so they keep their meaning.
    page = ImageFromPicture(ScaledToFontPage(PictureFromImage(page), *filter));
  }

  const BmFontTable made = MakeBmFontTable(font, loaded.picture.width(), loaded.picture.height());
  document.CommitTypedTexts();
  EditSnapshot after = document.Snapshot();
  after.table = GlyphTable();
  for (const Proposal& proposal : made.result.proposals) {
    after.table.Set(proposal.index, proposal.rect.ToEntry(proposal.baseline.value_or(0)));
  }
  for (ParameterField field : {ParameterField::AddPixelsLeft, ParameterField::AddPixelsRight, ParameterField::BaselineAbs}) {
    after.texts[static_cast<std::size_t>(field)] = "0";
  }
  after.referencePicture = page;
  after.backgroundPath = pageFile;
  document.ChangeWhole(after, "import bitmap font");

  if (const std::string warning = BitmapFontWarningText(made); !warning.empty()) {
    platform.Show(warning, kTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
  return true;
}

std::string BitmapFontWarningText(const BmFontTable& table) {
  std::string text;
  const auto paragraph = [&text](const std::string& line) { text += (text.empty() ? "" : "\r\n\r\n") + line; };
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
  for (const std::string& problem : table.result.problems) paragraph(problem);
  return text;
}

}  // namespace tesnik
