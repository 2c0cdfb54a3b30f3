#include "ui/slice/auto_slice_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/glyph_catalogue.h"
#include "slice/detect_slicer.h"
#include "slice/grid_slicer.h"

namespace tesnik {

AutoSliceDialog::AutoSliceDialog(const QImage& picture, QWidget* parent)
    : QDialog(parent),
      picture_(picture) {
  setWindowTitle(tr("Auto-slice"));
  auto* layout = new QVBoxLayout(this);
  form_ = new QFormLayout;
  layout->addLayout(form_);

  mode_ = new QComboBox(this);
  mode_->setObjectName("mode");
  mode_->addItems({tr("Grid"), tr("Detect")});
  form_->addRow(tr("Mode"), mode_);

  originX_ = AddSpin("Origin x", 0, 255, 0);
  originY_ = AddSpin("Origin y", 0, 255, 0);
  cellWidth_ = AddSpin("Cell width", 1, 256, 16);
  cellHeight_ = AddSpin("Cell height", 1, 256, 16);
  columns_ = AddSpin("Columns", 1, 256, 16);

  first_ = new QComboBox(this);
  first_->setObjectName("First character");
  for (int i = 0; i < GlyphCatalogue::kCount; ++i) {
    first_->addItem(QString::fromStdString(CharacterName(i)));
  }
  form_->addRow(tr("First character"), first_);

  // 0 stands for every character from the first one to the end of the list.
  count_ = AddSpin("Count", 0, GlyphCatalogue::kCount, 0);
  count_->setSpecialValueText(tr("To the end"));

  trim_ = new QCheckBox(tr("Trim to ink"), this);
  trim_->setObjectName("Trim to ink");
  trim_->setChecked(true);
  form_->addRow(QString(), trim_);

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
  // Return applies: Apply has no accept role, and Return would otherwise reach Cancel.
  buttons->button(QDialogButtonBox::Apply)->setDefault(true);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &QDialog::accept);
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
    for (QWidget* w : {static_cast<QWidget*>(originX_), static_cast<QWidget*>(originY_),
                       static_cast<QWidget*>(cellWidth_), static_cast<QWidget*>(cellHeight_),
                       static_cast<QWidget*>(columns_), static_cast<QWidget*>(count_),
                       static_cast<QWidget*>(trim_)}) {
      w->setEnabled(mode == 0);
    }
  });
  Recompute();
}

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
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, &AutoSliceDialog::Recompute);
}

void AutoSliceDialog::Recompute() {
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
  summary_->setText(tr("%n rectangle(s) proposed.", nullptr,
                       static_cast<int>(result_.proposals.size())));
  problems_->clear();
  for (const std::string& problem : result_.problems) {
    problems_->addItem(QString::fromStdString(problem));
  }
  emit ProposalsChanged();
}

}  // namespace tesnik
