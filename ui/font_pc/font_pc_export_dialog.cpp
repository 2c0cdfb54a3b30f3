/*
 * Builds the export dialog from an offer and turns its radio buttons into FontPageChoices. Only
 * the groups the offer needs are built, so the scaling and transparency buttons may be null, and
 * Choices() reads a null button as not chosen. Each button switched on rebuilds the page with the
 * same FontPageFromPicture the export uses and shows it enlarged over a ground, so the preview is
 * the page as it would be written. FontPcDialogAsker runs the dialog modally and returns its
 * choices only on accept.
 */
#include "ui/font_pc/font_pc_export_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "game/font_page.h"
#include "ui/picture_image.h"
#include "ui/scaled_picture.h"

namespace tesnik {

namespace {

QString ColourName(std::uint32_t colour) {
  // The top byte is masked off and HexRgb names only red, green and blue, e.g. 0xFF00FF00 shows as
  // #00FF00.
  return QColor::fromRgb(colour & 0x00FFFFFFu).name(QColor::HexRgb).toUpper();
}

}  // namespace

QImage GroundPreview(const QImage& page, int zoom, std::optional<GroundChoice> ground) {
  // Whole pixels, as the page's pixels are what the game gets.
  const QImage zoomed = page.scaled(page.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Without a ground the page is shown as opaque RGB32; with one, OverGround composes it over that
  // ground.
  return ground ? OverGround(zoomed, *ground) : zoomed.convertToFormat(QImage::Format_RGB32);
}

FontPcExportDialog::FontPcExportDialog(FontPcOffer offer, QWidget* parent, std::optional<GroundChoice> chosenGround)
    : QDialog(parent), offer_(std::move(offer)), chosenGround_(chosenGround) {
  setWindowTitle(tr("Export font.pc"));
  auto* layout = new QVBoxLayout(this);

  // Only a picture that is not already the page's size gets this group; otherwise smooth_ and
  // nearest_ stay null and Choices() falls back to Smooth.
  if (offer_.NeedsScaling()) {
    auto* group = new QGroupBox(tr("Scaling"), this);
    auto* box = new QVBoxLayout(group);
    auto* question = new QLabel(tr("The picture is %1 x %2 pixels; font.pc is 256 x 256, so it will be scaled. "
                                   "The table keeps its meaning: its positions are fractions of the picture.")
                                    .arg(offer_.picture.width)
                                    .arg(offer_.picture.height),
                                group);
    question->setObjectName("scaling question");
    question->setWordWrap(true);
    box->addWidget(question);
    // AddRadio parents the button to the dialog; adding it to the box's layout moves it into the
    // group box, and the QButtonGroup makes the two exclusive.
    smooth_ = AddRadio(tr("&Smooth"), "smooth", true);
    nearest_ = AddRadio(tr("&Nearest (hard edges)"), "nearest", false);
    auto* buttons = new QButtonGroup(group);
    for (QRadioButton* radio : {smooth_, nearest_}) {
      buttons->addButton(radio);
      box->addWidget(radio);
    }
    layout->addWidget(group);
  }

  auto* transparency = new QGroupBox(tr("Transparency"), this);
  auto* box = new QVBoxLayout(transparency);
  // A picture with its own alpha gets no transparency buttons, so the three pointers stay null and
  // both transparency flags come out false.
  if (offer_.OffersTransparency()) {
    groundClear_ = AddRadio(tr("The sheet's &ground (%1) becomes transparent").arg(ColourName(offer_.ground)),
                            "ground transparent", true);
    blackClear_ = AddRadio(tr("&Black becomes transparent"), "black transparent", false);
    noneClear_ = AddRadio(tr("Nothing becomes transparent"), "none transparent", false);
    auto* buttons = new QButtonGroup(transparency);
    for (QRadioButton* radio : {groundClear_, blackClear_, noneClear_}) {
      buttons->addButton(radio);
      box->addWidget(radio);
    }
  } else {
    auto* kept = new QLabel(tr("The picture has an alpha channel of its own: it is kept."), transparency);
    kept->setObjectName("alpha kept");
    box->addWidget(kept);
  }
  layout->addWidget(transparency);

  preview_ = new QLabel(this);
  preview_->setObjectName("preview");
  // Fixed at the zoomed page size, so the dialog keeps its size as previews change.
  preview_->setFixedSize(kFontPageSide * kPreviewZoom, kFontPageSide * kPreviewZoom);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK is renamed because a save dialog still follows it.
  buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export..."));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // Connected after every button already has its initial check, so building the dialog triggers no
  // preview; the call below draws the first one.
  for (QRadioButton* radio : findChildren<QRadioButton*>()) {
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles one button off and another on; reacting only to on rebuilds the page
      // once.
      if (on) UpdatePreview();
    });
  }
  UpdatePreview();
}

QRadioButton* FontPcExportDialog::AddRadio(const QString& text, const char* name, bool checked) {
  auto* radio = new QRadioButton(text, this);
  radio->setObjectName(name);
  radio->setChecked(checked);
  return radio;
}

FontPageChoices FontPcExportDialog::Choices() const {
  FontPageChoices choices;
  // Smooth unless nearest exists and is checked.
  choices.scale = nearest_ != nullptr && nearest_->isChecked() ? ScaleFilter::Nearest : ScaleFilter::Smooth;
  // The button group keeps these two flags from both being true.
  choices.groundTransparent = groundClear_ != nullptr && groundClear_->isChecked();
  choices.blackTransparent = blackClear_ != nullptr && blackClear_->isChecked();
  return choices;
}

void FontPcExportDialog::UpdatePreview() {
  // The preview's ground comes from GroundFor, given the ground the caller chose and the ink of
  // the page just built.
  page_ = ImageFromPicture(FontPageFromPicture(offer_.picture, Choices(), offer_.ground));
  preview_->setPixmap(
      QPixmap::fromImage(GroundPreview(page_, kPreviewZoom, GroundFor(chosenGround_, InkOfPicture(page_)))));
}

std::optional<FontPageChoices> FontPcDialogAsker::Ask(const FontPcOffer& offer) {
  // A new dialog per Ask, so each starts again from Smooth and the ground becoming transparent.
  FontPcExportDialog dialog(offer, parent_, chosenGround_);
  // Any close but accept, Escape or Cancel included, gives no choices and so no export.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choices();
}

}  // namespace tesnik
