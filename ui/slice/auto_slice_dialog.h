#pragma once

#include <QDialog>
#include <QImage>

#include "slice/slice_result.h"
#include "ui/ink_picture.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tesnik {

// Finds glyph rectangles on the reference picture by a grid or by detecting the glyphs, and
// shows what it found while the user tunes the settings. It never touches the glyph table:
// whoever opened it applies Result() when it is accepted.
class AutoSliceDialog : public QDialog {
  Q_OBJECT

 public:
  // `carriesTable`: the picture came with its table (a sheet made from a font, a bitmap
  // font's page), so it needs no slicing; the dialog says so.
  explicit AutoSliceDialog(const QImage& picture, QWidget* parent = nullptr, bool carriesTable = false);

  const SliceResult& Result() const { return result_; }

 signals:
  // The proposals were computed anew; the canvas may draw them.
  void ProposalsChanged();

 private:
  QSpinBox* AddSpin(const char* name, int minimum, int maximum, int value);
  void ScheduleRecompute();
  void Recompute();
  // The sheet with the proposals on it, the suspect ones marked.
  void DrawProposals();
  // Apply is the default (Return) only when nothing in the proposals is in doubt.
  void ChooseDefaultButton();

  InkPicture picture_;
  QImage sheet_;
  bool carriesTable_;
  SliceResult result_;
  bool pending_ = false;

  QComboBox* mode_ = nullptr;
  QSpinBox* originX_ = nullptr;
  QSpinBox* originY_ = nullptr;
  QSpinBox* cellWidth_ = nullptr;
  QSpinBox* cellHeight_ = nullptr;
  QSpinBox* columns_ = nullptr;
  QComboBox* first_ = nullptr;
  QSpinBox* count_ = nullptr;
  QCheckBox* trim_ = nullptr;
  QSpinBox* tolerance_ = nullptr;
  QSpinBox* alphaThreshold_ = nullptr;
  QCheckBox* baselines_ = nullptr;
  QSpinBox* baselineOffset_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* sheetView_ = nullptr;
  QPushButton* apply_ = nullptr;
  QListWidget* problems_ = nullptr;
  QFormLayout* form_ = nullptr;
};

}  // namespace tesnik
