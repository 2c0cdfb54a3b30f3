/*
 * Shows a modal dialog of spin boxes for the selected character's place and baseline. On OK it
 * hands the values to StoreCharacterValues, which makes the change.
 */
#include "ui/main/character_values_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/main/nudge.h"
#include "ui/main/tool_context.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {

QSpinBox* SpinBox(int minimum, int maximum, int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

}  // namespace

bool EditCharacterValues(const ToolContext& tools) {
  // The selection is read once. The dialog and the store both use this index.
  const int index = tools.host.SelectedIndex();
  CharacterValuesDialog dialog(ToQString(GlyphCatalogue::Name(index)), ValuesOfEntry(tools.document, index),
                               tools.parent);
  // Cancel leaves the document untouched and reports no change.
  if (dialog.exec() != QDialog::Accepted) return false;
  return StoreCharacterValues(tools.document, index, dialog.Values());
}

CharacterValuesDialog::CharacterValuesDialog(const QString& character,
                                             const CharacterValues& values,
                                             QWidget* parent)
    : QDialog(parent),
      x_(SpinBox(0, kCanvasUnits, values.x, this)),
      y_(SpinBox(0, kCanvasUnits, values.y, this)),
      width_(SpinBox(0, kCanvasUnits, values.width, this)),
      height_(SpinBox(0, kCanvasUnits, values.height, this)),
      baseline_(SpinBox(kMinBaseline, kMaxBaseline, values.baseline,
                        this)) {
  setWindowTitle(tr("Character values"));
  auto* form = new QFormLayout(this);
  // A row with a null field shows only the character's name as a label.
  form->addRow(tr("Character %1").arg(character), static_cast<QWidget*>(nullptr));
  form->addRow(tr("&X (canvas units):"), x_);
  form->addRow(tr("&Y (canvas units):"), y_);
  form->addRow(tr("&Width:"), width_);
  form->addRow(tr("&Height:"), height_);
  form->addRow(tr("&Baseline:"), baseline_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The rectangle's far edges stay on the canvas: the size limits follow the corner.
  connect(x_, &QSpinBox::valueChanged, this, [this] { KeepInsideCanvas(); });
  connect(y_, &QSpinBox::valueChanged, this, [this] { KeepInsideCanvas(); });
  // Called once here so the first limits match the starting x and y before any edit.
  KeepInsideCanvas();
}

void CharacterValuesDialog::KeepInsideCanvas() {
  // With an x of kCanvasUnits, the largest width allowed is 0.
  width_->setMaximum(kCanvasUnits - x_->value());
  height_->setMaximum(kCanvasUnits - y_->value());
}

CharacterValues CharacterValuesDialog::Values() const {
  return {x_->value(), y_->value(), width_->value(), height_->value(), baseline_->value()};
}

}  // namespace tesnik
