#pragma once

#include <QDialog>

#include "ui/main/character_values.h"

class QSpinBox;

namespace tesnik {

struct ToolContext;

// Edit > Character values... (and a double-click in the list): the dialog of the selected
// character, modal over the window; OK stores what was typed as one step. Returns whether the
// edit changed.
bool EditCharacterValues(const ToolContext& tools);

// The selected character's rectangle (whole canvas units) and baseline as spin boxes, each
// held to what a cut on the canvas can make and a preset keeps.
class CharacterValuesDialog : public QDialog {
  Q_OBJECT

 public:
  CharacterValuesDialog(const QString& character, const CharacterValues& values,
                        QWidget* parent);
  CharacterValues Values() const;

  QSpinBox* X() const { return x_; }
  QSpinBox* Y() const { return y_; }
  QSpinBox* Width() const { return width_; }
  QSpinBox* Height() const { return height_; }
  QSpinBox* Baseline() const { return baseline_; }

 private:
  void KeepInsideCanvas();
  QSpinBox* x_;
  QSpinBox* y_;
  QSpinBox* width_;
  QSpinBox* height_;
  QSpinBox* baseline_;
};

}  // namespace tesnik
