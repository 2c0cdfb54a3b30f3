/*
 * Builds a font sheet interactively: every control change calls ScheduleRecompute, which folds a
 * burst of changes into one Recompute on the next event-loop pass. Recompute reads the controls
 * through Settings, calls GenerateFontSheet, fills the summary and the problem list, shows the
 * sheet and the sample line, and enables OK only when every glyph fits. A font file added with
 * AddFontFileClicked replaces the family from the list until the list's font changes again. accept
 * saves the picture as PNG and records the saved path before closing.
 */
#include "ui/sheet/font_sheet_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/native_files.h"
#include "ui/platform.h"
#include "ui/sheet/sample_line.h"
#include "ui/png_output.h"

namespace tesnik {

namespace {
const char* const kTitle = "New sheet from a font";
const char* const kDefaultSample = "Lara's journal: {Cross} to choose, ¿Qué? ¡Déjà vu! {R1} {L2}";
// Each sheet pixel is shown as a 2 x 2 block, so the 256 x 256 sheet takes a 512 x 512 view.
constexpr int kSheetZoom = 2;
// Bounds, in both directions, of the shadow offset spin boxes.
constexpr int kLargestShadow = 16;

// The button gets a 16 x 16 swatch and the colour's "#rrggbb" name, for example "#ffffff" for
// white.
void ShowColour(QPushButton* button, const QColor& colour) {
  QPixmap swatch(16, 16);
  swatch.fill(colour);
  button->setIcon(swatch);
  button->setText(colour.name());
}

// The sheet on a checkerboard, so that both light and dark glyphs show.
QPixmap SheetPixmap(const QImage& sheet) {
  // The height is taken from the width as well, so the pixmap is square: a 256-wide sheet gives a
  // side of 512.
  const int side = sheet.width() * kSheetZoom;
  QPixmap pixmap(side, side);
  QPainter painter(&pixmap);
  constexpr int kSquare = 16;
  for (int y = 0; y < side; y += kSquare) {
    for (int x = 0; x < side; x += kSquare) {
      // x and y are multiples of 16, so the parity of (x + y) / 16 alternates per square: (16, 0)
      // gives 1 and the lighter grey, (16, 16) gives 2 and the darker one.
      painter.fillRect(x, y, kSquare, kSquare, ((x + y) / kSquare) % 2 ? QColor(64, 64, 72) : QColor(48, 48, 56));
    }
  }
  // The sheet is stretched over the whole pixmap, which applies the zoom.
  painter.drawImage(QRect(0, 0, side, side), sheet);
  return pixmap;
}
// The longest part of a file name taken from a family's name.
constexpr qsizetype kLongestFamilyName = 64;
}  // namespace

// Builds a suggested file name from an ASCII-only form of the family and the size. For example,
// "Déjà Vu" at 24 gives "Deja Vu 24.png". Any run of other characters becomes one space, and
// leading ones are dropped because the name is still empty.
QString SheetFileName(const QString& family, int pixelSize) {
  QString name;
  // Letters with accents keep their base letter: "Ü" gives "U".
  for (const QChar c : family.normalized(QString::NormalizationForm_KD)) {
    // NFKD splits an accented letter into its base letter and a combining mark; dropping the mark
    // keeps the base.
    if (c.category() == QChar::Mark_NonSpacing) continue;
    // Only ASCII letters, digits, '-' and '_' survive; a space in the family name is rebuilt by
    // the branch below.
    const bool kept = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_');
    if (kept) {
      name += c;
    } else if (!name.isEmpty() && !name.endsWith(u' ')) {
      name += u' ';
    }
  }
  // Cutting at 64 may leave a trailing space, which trimmed removes; a name with nothing kept
  // falls back to "font".
  name = name.left(kLongestFamilyName).trimmed();
  if (name.isEmpty()) name = QStringLiteral("font");
  // Windows opens a device for these names whatever the extension.
  static const QRegularExpression kDevice(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                          QRegularExpression::CaseInsensitiveOption);
  // A size suffix such as " 24" already stops the name from matching a device name. Only a name
  // with no size needs " font": "Con" at size 0 gives "Con font.png".
  if (pixelSize > 0) {
    name += QStringLiteral(" %1").arg(pixelSize);
  } else if (kDevice.match(name).hasMatch()) {
    name += QStringLiteral(" font");
  }
  return name + QStringLiteral(".png");
}

FontSheetDialog::FontSheetDialog(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
  setWindowTitle(tr(kTitle));
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  columns->addLayout(left);
  form_ = new QFormLayout;
  left->addLayout(form_);

  family_ = new QFontComboBox(this);
  family_->setObjectName("Font");
  family_->setCurrentFont(QFont("DejaVu Sans"));
  auto* addFile = new QPushButton(tr("Add font file..."), this);
  addFile->setObjectName("Add font file");
  connect(addFile, &QPushButton::clicked, this, &FontSheetDialog::AddFontFileClicked);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(family_, 1);
  fontRow->addWidget(addFile);
  form_->addRow(tr("Font"), fontRow);
  fontFileLabel_ = new QLabel(this);
  fontFileLabel_->setObjectName("font file");
  fontFileLabel_->hide();
  form_->addRow(QString(), fontFileLabel_);
  // A family chosen in the list is an installed one (or a file's that no installed font has).
  connect(family_, &QFontComboBox::currentFontChanged, this, [this] {
    fontFile_ = {};
    fontFileLabel_->hide();
    ScheduleRecompute();
  });

  // 0 stands for the largest size whose glyphs fit.
  pixelSize_ = AddSpin("Pixel size", 0, kLargestPixelSize, 0);
  pixelSize_->setSpecialValueText(tr("largest that fits"));
  bold_ = AddCheck("Bold", false);
  italic_ = AddCheck("Italic", false);
  antialiased_ = AddCheck("Anti-aliasing", true);
  AddColourButton("Glyph colour", &colour_);
  outlineWidth_ = AddSpin("Outline width", 0, 8, 0);
  outlineWidth_->setSpecialValueText(tr("None"));
  AddColourButton("Outline colour", &outlineColour_);
  shadowX_ = AddSpin("Shadow x", -kLargestShadow, kLargestShadow, 0);
  shadowY_ = AddSpin("Shadow y", -kLargestShadow, kLargestShadow, 0);
  AddColourButton("Shadow colour", &shadowColour_);

  target_ = new QComboBox(this);
  target_->setObjectName("Target");
  // The item order matters: Settings maps index 1 to the legacy target and every other index to
  // custom.
  target_->addItems({tr("Custom mode 600 x 800"), tr("Legacy mode 240 x 512")});
  form_->addRow(tr("Target"), target_);
  connect(target_, &QComboBox::currentIndexChanged, this, &FontSheetDialog::ScheduleRecompute);
  allowFallback_ = AddCheck("Draw missing characters from a fallback font", false);

  summary_ = new QLabel(this);
  summary_->setObjectName("summary");
  summary_->setWordWrap(true);
  left->addWidget(summary_);
  problems_ = new QListWidget(this);
  problems_->setObjectName("problems");
  // A long line wraps at the list's width rather than scroll sideways.
  problems_->setWordWrap(true);
  problems_->setTextElideMode(Qt::ElideNone);
  problems_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  problems_->setResizeMode(QListView::Adjust);
  left->addWidget(problems_);

  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  sheetView_ = new QLabel(this);
  sheetView_->setObjectName("sheet");
  sheetView_->setFixedSize(256 * kSheetZoom, 256 * kSheetZoom);
  right->addWidget(sheetView_);
  sampleText_ = new QLineEdit(QString::fromUtf8(kDefaultSample), this);
  sampleText_->setObjectName("Sample text");
  right->addWidget(sampleText_);
  // Editing the sample redraws only the sample line from the current sheet; no new sheet is
  // generated.
  connect(sampleText_, &QLineEdit::textChanged, this, &FontSheetDialog::ShowSample);
  sampleView_ = new QLabel(this);
  sampleView_->setObjectName("sample");
  sampleView_->setMinimumHeight(48);
  right->addWidget(sampleView_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // accepted goes to this class's accept, which saves before closing and can keep the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &FontSheetDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  right->addWidget(buttons);
  // Called directly rather than scheduled, so the dialog opens with a sheet already built.
  Recompute();
}

// The untranslated name becomes the object name, and its translation the row label; every change
// schedules a recompute.
QSpinBox* FontSheetDialog::AddSpin(const char* name, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  form_->addRow(tr(name), spin);
  connect(spin, &QSpinBox::valueChanged, this, &FontSheetDialog::ScheduleRecompute);
  return spin;
}

QCheckBox* FontSheetDialog::AddCheck(const char* name, bool checked) {
  auto* box = new QCheckBox(tr(name), this);
  box->setObjectName(name);
  box->setChecked(checked);
  form_->addRow(QString(), box);
  connect(box, &QCheckBox::toggled, this, &FontSheetDialog::ScheduleRecompute);
  return box;
}

QPushButton* FontSheetDialog::AddColourButton(const char* name, QColor* colour) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  ShowColour(button, *colour);
  form_->addRow(tr(name), button);
  // colour points at the dialog's member that Settings reads, so a choice takes effect at the next
  // recompute.
  connect(button, &QPushButton::clicked, this, [this, button, colour, name] {
    const QColor chosen = QColorDialog::getColor(*colour, this, tr(name));
    // Cancelling the colour dialog gives an invalid colour, which leaves the old one in place.
    if (!chosen.isValid()) return;
    *colour = chosen;
    ShowColour(button, chosen);
    ScheduleRecompute();
  });
  return button;
}

FontSheetSettings FontSheetDialog::Settings() const {
  FontSheetSettings settings;
  // With a file loaded, its own family name is sent along with its id; otherwise the list's family
  // is used with fontFile -1.
  settings.family = fontFile_.id >= 0 ? fontFile_.family : family_->currentFont().family();
  settings.fontFile = fontFile_.id;
  // Spin value 0 leaves pixelSize empty, which asks for the largest size that fits.
  if (pixelSize_->value() > 0) settings.pixelSize = pixelSize_->value();
  settings.bold = bold_->isChecked();
  settings.italic = italic_->isChecked();
  settings.antialiased = antialiased_->isChecked();
  settings.colour = colour_;
  settings.outlineWidth = outlineWidth_->value();
  settings.outlineColour = outlineColour_;
  settings.shadowOffset = QPoint(shadowX_->value(), shadowY_->value());
  settings.shadowColour = shadowColour_;
  settings.target = target_->currentIndex() == 1 ? SheetTarget::Legacy : SheetTarget::Custom;
  settings.allowFallback = allowFallback_->isChecked();
  return settings;
}

void FontSheetDialog::AddFontFileClicked() {
  const std::optional<std::string> path = platform_.ShowOpenDialog(
      {"Add font file", "", "Font files (*.ttf;*.otf;*.ttc)|*.ttf;*.otf;*.ttc|All Files (*.*)|*.*"});
  if (!path) return;
  const QString file = QString::fromLocal8Bit(path->c_str());
  const AddedFontFile added = AddFontFile(file);
  // A negative id means the file could not be read as a font; the dialog state is left unchanged.
  if (added.id < 0) {
    platform_.Show("The file " + *path + " is not a font that can be read.", kTitle, MessageButtons::Ok,
                   MessageIcon::Critical);
    return;
  }
  // The list shows the file's family name; the glyphs still come from the file.
  family_->setCurrentFont(QFont(added.family));
  fontFile_ = added;
  fontFileLabel_->setText(tr("From the file %1").arg(QFileInfo(added.path).fileName()));
  fontFileLabel_->show();
  ScheduleRecompute();
}

// Several settings may change in one go (typing, arrows held down); they are folded into one
// pass once the event loop is free again.
void FontSheetDialog::ScheduleRecompute() {
  // The first call queues one pass; later calls return until Recompute clears pending_.
  if (pending_) return;
  pending_ = true;
  // A zero timeout runs Recompute once the events already queued have been handled.
  QTimer::singleShot(0, this, &FontSheetDialog::Recompute);
}

void FontSheetDialog::Recompute() {
  // Cleared before generating, so a change arriving after this point queues a fresh pass.
  pending_ = false;
  sheet_ = GenerateFontSheet(Settings());
  if (sheet_.table.proposals.empty()) {
    summary_->setText(tr("No glyph was drawn."));
  } else if (sheet_.fits) {
    summary_->setText(tr("%1 glyphs at %2 pixels fit on the page.")
                          .arg(sheet_.table.proposals.size())
                          .arg(sheet_.pixelSize));
  } else {
    summary_->setText(tr("At %1 pixels the glyphs do not fit on the page.").arg(sheet_.pixelSize));
  }
  problems_->clear();
  for (const std::string& problem : sheet_.table.problems) problems_->addItem(QString::fromStdString(problem));
  // Widened glyphs are listed after the generator's own problems as notes for the user.
  for (int entry : sheet_.widened) {
    problems_->addItem(QString::fromStdString(CharacterName(entry) +
                                              " reaches past its advance: the game will space it wider."));
  }
  // Saving is offered only when every glyph found room on the page.
  ok_->setEnabled(sheet_.fits);
  sheetView_->setPixmap(SheetPixmap(sheet_.picture));
  // The sample line is redrawn from the new sheet and its parameter texts.
  ShowSample();
  emit SheetChanged();
}

void FontSheetDialog::ShowSample() {
  ParameterTexts parameters;
  // Turns the sheet's list of field and value pairs into the ParameterTexts map that
  // RenderSampleLine takes.
  for (const auto& [field, value] : sheet_.parameters) parameters[field] = value;
  const SampleLine sample =
      RenderSampleLine(sheet_.picture, sheet_.Table(), parameters, sampleText_->text().toStdU32String());
  // A null picture means the line could not be drawn; the pixmap is cleared so the failure text
  // shows instead.
  if (sample.picture.isNull()) {
    sampleView_->setPixmap(QPixmap());
    sampleView_->setText(QString::fromStdString(sample.failure));
  } else {
    sampleView_->setPixmap(QPixmap::fromImage(sample.picture));
  }
}

void FontSheetDialog::accept() {
  // Checked again here because accept is a public slot and can be called while OK is disabled.
  if (!sheet_.fits) return;
  std::optional<std::string> path = platform_.ShowSaveDialog(
      {"Save the sheet", SheetFileName(Settings().family, sheet_.pixelSize).toStdString(), "PNG pictures (*.png)|*.png"});
  if (!path) return;
  QString file = QString::fromLocal8Bit(path->c_str());
  // A name with no suffix gets ".png", for example "sheet" becomes "sheet.png"; a name with any
  // suffix is kept as typed.
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");
  // An empty reason means the save succeeded; any other reason is shown to the user, and the
  // dialog stays open.
  if (const std::string reason = SavePngSafely(sheet_.picture, file.toLocal8Bit().toStdString()); !reason.empty()) {
    platform_.Show("The sheet could not be saved to " + file.toStdString() + ": " + reason, kTitle,
                   MessageButtons::Ok, MessageIcon::Critical);
    return;
  }
  // Recorded only after a successful save, before the dialog closes.
  savedPath_ = file.toLocal8Bit().toStdString();
  QDialog::accept();
}

}  // namespace tesnik
