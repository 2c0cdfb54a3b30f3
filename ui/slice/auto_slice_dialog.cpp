/*
 * Proposes glyph rectangles on a reference picture, by a grid or by detection, and previews them.
 * The constructor builds the settings form and wires every control to ScheduleRecompute, which
 * folds many changes into one Recompute on the next turn of the event loop. Recompute reads all
 * the controls and runs SliceGrid or SliceDetect on the picture's pixels. It then keeps the
 * result, fills the summary and problems list, draws the proposals on a 256x256 copy of the
 * picture, chooses the default button and emits ProposalsChanged. Apply only accepts; the caller
 * reads Result().
 */
#include "ui/slice/auto_slice_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/glyph_catalogue.h"
#include "slice/detect_slicer.h"
#include "slice/grid_slicer.h"

namespace tesnik {

namespace {

constexpr int kSheetSide = 256;  // the dialog's picture: one pixel per canvas unit
const QColor kProposalPen(230, 90, 0);
const QColor kSuspectPen(220, 0, 0);

}  // namespace

// sheet_ is the picture scaled to kSheetSide a side, ignoring its aspect ratio (the default of
// QImage::scaled), and made opaque RGB32. A null picture leaves sheet_ null, and DrawProposals
// then draws nothing.
AutoSliceDialog::AutoSliceDialog(const QImage& picture, QWidget* parent, bool carriesTable)
    : QDialog(parent),
      picture_(picture),
      sheet_(picture.isNull() ? QImage()
                              : picture.scaled(kSheetSide, kSheetSide).convertToFormat(QImage::Format_RGB32)),
      carriesTable_(carriesTable) {
  setWindowTitle(tr("Auto-slice"));
  auto* layout = new QVBoxLayout(this);
  // The note appears only for a sheet that came with its table; ChooseDefaultButton also keeps
  // Apply from being the default then.
  if (carriesTable_) {
    auto* note = new QLabel(
        tr("This sheet came with its table (made by New sheet from a font or Import bitmap font): every "
           "character already has its rectangle and baseline, so it needs no slicing. Apply would replace them."),
        this);
    note->setObjectName("carries table");
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  form_ = new QFormLayout;
  columns->addLayout(form_);
  sheetView_ = new QLabel(this);
  sheetView_->setObjectName("sheet");
  sheetView_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  columns->addWidget(sheetView_);

  mode_ = new QComboBox(this);
  mode_->setObjectName("mode");
  mode_->addItems({tr("Grid"), tr("Detect")});
  form_->addRow(tr("Mode"), mode_);

  // Origins lie within the 256-unit canvas and cells are at least 1 unit, so no grid setting can
  // be zero.
  originX_ = AddSpin("Origin x", 0, 255, 0);
  originY_ = AddSpin("Origin y", 0, 255, 0);
  cellWidth_ = AddSpin("Cell width", 1, 256, 16);
  cellHeight_ = AddSpin("Cell height", 1, 256, 16);
  columns_ = AddSpin("Columns", 1, 256, 16);

  first_ = new QComboBox(this);
  first_->setObjectName("First character");
  // One item per table entry in order, so the combo's index is the entry index passed on as
  // `first`.
  for (int i = 0; i < GlyphTable::kCount; ++i) {
    first_->addItem(QString::fromStdString(CharacterName(i)));
  }
  form_->addRow(tr("First character"), first_);

  // 0 stands for every character from the first one to the end of the list.
  count_ = AddSpin("Count", 0, GlyphTable::kCount, 0);
  // The special text is shown in place of the minimum, 0, which Recompute turns into "no count".
  count_->setSpecialValueText(tr("To the end"));

  trim_ = new QCheckBox(tr("Trim to ink"), this);
  trim_->setObjectName("Trim to ink");
  trim_->setChecked(true);
  form_->addRow(QString(), trim_);

  // Both start at InkSettings' own defaults, so an untouched dialog slices as the default ink test
  // would.
  tolerance_ = AddSpin("Colour tolerance", 0, 255, InkSettings{}.tolerance);
  alphaThreshold_ = AddSpin("Alpha threshold", 0, 255, InkSettings{}.alphaThreshold);

  baselines_ = new QCheckBox(tr("Baselines from the sheet"), this);
  baselines_->setObjectName("Baselines from the sheet");
  baselines_->setChecked(true);
  form_->addRow(QString(), baselines_);
  baselineOffset_ = AddSpin("Baseline offset", -255, 255, 0);

  summary_ = new QLabel(this);
  layout->addWidget(summary_);
  problems_ = new QListWidget(this);
  problems_->setObjectName("problems");
  layout->addWidget(problems_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
  apply_ = buttons->button(QDialogButtonBox::Apply);
  apply_->setObjectName("Apply");
  // Apply is wired straight to accept, because the button box's Apply role does not accept the
  // dialog by itself.
  connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  for (QComboBox* box : {mode_, first_}) {
    connect(box, &QComboBox::currentIndexChanged, this, &AutoSliceDialog::ScheduleRecompute);
  }
  for (QCheckBox* box : {trim_, baselines_}) {
    connect(box, &QCheckBox::toggled, this, &AutoSliceDialog::ScheduleRecompute);
  }
  // The grid's own settings mean nothing to detection.
  connect(mode_, &QComboBox::currentIndexChanged, this, [this](int mode) {
    // Index 0 is Grid. Detect greys out the grid-only controls but keeps their values for a switch
    // back. The lambda first runs on a change, which is harmless because the combo starts on Grid
    // with everything enabled.
    for (QWidget* w : {static_cast<QWidget*>(originX_), static_cast<QWidget*>(originY_),
                       static_cast<QWidget*>(cellWidth_), static_cast<QWidget*>(cellHeight_),
                       static_cast<QWidget*>(columns_), static_cast<QWidget*>(count_),
                       static_cast<QWidget*>(trim_)}) {
      w->setEnabled(mode == 0);
    }
  });
  // Runs at once rather than scheduled, so Result() and the preview are filled before the dialog
  // is first shown.
  Recompute();
}

// The untranslated name is both the object name and the label's source text. The valueChanged
// connection comes after setValue, so setting the starting value schedules nothing.
QSpinBox* AutoSliceDialog::AddSpin(const char* name, int minimum, int maximum, int value) {
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  form_->addRow(tr(name), spin);
  connect(spin, &QSpinBox::valueChanged, this, &AutoSliceDialog::ScheduleRecompute);
  return spin;
}

// Several settings may change in one go (typing, arrows held down); they are folded into one
// pass once the event loop is free again.
void AutoSliceDialog::ScheduleRecompute() {
  // A pass is already queued and will read every control's current value, so one more is not
  // needed.
  if (pending_) return;
  pending_ = true;
  // With `this` as the context, the queued call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, this, &AutoSliceDialog::Recompute);
}

void AutoSliceDialog::Recompute() {
  // Cleared first, so a change made after this pass has begun queues a new one.
  pending_ = false;
  const PixelView view = picture_.View();
  const InkSettings ink{tolerance_->value(), alphaThreshold_->value()};
  const BaselineSettings baselines{baselines_->isChecked(), baselineOffset_->value()};
  if (mode_->currentIndex() == 0) {
    GridSettings grid;
    grid.originX = originX_->value();
    grid.originY = originY_->value();
    grid.cellWidth = cellWidth_->value();
    grid.cellHeight = cellHeight_->value();
    grid.columns = columns_->value();
    grid.first = first_->currentIndex();
    // Count 0 ("To the end") leaves grid.count at its default.
    if (count_->value() > 0) grid.count = count_->value();
    grid.trimToInk = trim_->isChecked();
    grid.baselines = baselines;
    result_ = SliceGrid(view, grid, ink);
  } else {
    DetectSettings detect;
    detect.first = first_->currentIndex();
    detect.baselines = baselines;
    result_ = SliceDetect(view, detect, ink);
  }
  // %n picks the plural form from the proposal count.
  QString summary = tr("%n rectangle(s) proposed.", nullptr, static_cast<int>(result_.proposals.size()));
  if (!result_.suspect.empty()) summary += tr(" The red boxes may hold a split or merged glyph.");
  summary_->setText(summary);
  problems_->clear();
  for (const std::string& problem : result_.problems) {
    problems_->addItem(QString::fromStdString(problem));
  }
  // The assignment lines are indented under a heading so they stand apart from the problems above
  // them.
  if (!result_.assignment.empty()) {
    problems_->addItem(tr("Apply gives the rectangles, in reading order, to:"));
    for (const std::string& line : result_.assignment) problems_->addItem(QStringLiteral("  ") + QString::fromStdString(line));
  }
  DrawProposals();
  ChooseDefaultButton();
  emit ProposalsChanged();
}

void AutoSliceDialog::ChooseDefaultButton() {
  // Return in a field applies (Apply has no accept role, so Return would otherwise reach
  // Cancel), unless the proposals are in doubt: then Return does nothing.
  const bool sure = result_.suspect.empty() && !carriesTable_ && !result_.proposals.empty();
  // Both are set: autoDefault also controls whether Apply takes Return when it has focus.
  apply_->setDefault(sure);
  apply_->setAutoDefault(sure);
}

void AutoSliceDialog::DrawProposals() {
  if (sheet_.isNull()) return;
  QImage drawn = sheet_;
  QPainter painter(&drawn);
  // Entries in result_.suspect are indices into proposals; this turns them into a per-proposal
  // flag for the loop.
  std::vector<bool> suspect(result_.proposals.size(), false);
  for (std::size_t p : result_.suspect) suspect[p] = true;
  for (std::size_t p = 0; p < result_.proposals.size(); ++p) {
    const UnitRect& r = result_.proposals[p].rect;
    // Suspect boxes are red and 2 pixels wide; the others are orange and 1 pixel wide.
    painter.setPen(QPen(suspect[p] ? kSuspectPen : kProposalPen, suspect[p] ? 2 : 1));
    painter.drawRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // Painting is ended before the image is copied into the pixmap.
  painter.end();
  sheetView_->setPixmap(QPixmap::fromImage(drawn));
}

}  // namespace tesnik
