#pragma once

#include <QColor>
#include <QDialog>
#include <string>

#include "ui/sheet/font_sheet.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tesnik {

class Platform;

// The name the sheet of `family` at `pixelSize` pixels is offered under: "DejaVu Sans 24.png".
// Only ASCII letters, digits, blanks, '-' and '_' of the family are kept (any other character
// becomes a blank, runs of blanks one), so the name holds no path separator nor a character
// that Windows or the local 8-bit encoding refuses; a letter with an accent keeps its base
// letter, and "font" stands for a family of none of them. A size of 0 or less is left out; a
// name that Windows keeps for a device (CON, NUL, COM1...) then takes " font" after it.
QString SheetFileName(const QString& family, int pixelSize);

// Generates a sheet and table from a font while the user tunes the settings, and shows the
// sheet and a sample line as the game sets it. On OK it asks where to save the sheet (PNG) and
// writes it; it never touches the glyph table: whoever opened it applies Sheet() and
// SavedPath() when it is accepted.
class FontSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // `platform` shows the file dialogs and the messages.
  explicit FontSheetDialog(Platform& platform, QWidget* parent = nullptr);

  FontSheetSettings Settings() const;
  const FontSheet& Sheet() const { return sheet_; }
  // Where the sheet was saved, once the dialog is accepted.
  const std::string& SavedPath() const { return savedPath_; }

  void accept() override;

 signals:
  // The sheet was generated anew.
  void SheetChanged();

 private:
  QSpinBox* AddSpin(const char* name, int minimum, int maximum, int value);
  QPushButton* AddColourButton(const char* name, QColor* colour);
  QCheckBox* AddCheck(const char* name, bool checked);
  void AddFontFileClicked();
  void ScheduleRecompute();
  void Recompute();
  void ShowSample();

  Platform& platform_;
  FontSheet sheet_;
  std::string savedPath_;
  bool pending_ = false;
  QColor colour_ = Qt::white;
  QColor outlineColour_ = Qt::black;
  QColor shadowColour_ = Qt::black;

  QFormLayout* form_ = nullptr;
  QFontComboBox* family_ = nullptr;
  AddedFontFile fontFile_;  // the file the glyphs come from; none: the family of the list
  QLabel* fontFileLabel_ = nullptr;
  QSpinBox* pixelSize_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* antialiased_ = nullptr;
  QSpinBox* outlineWidth_ = nullptr;
  QSpinBox* shadowX_ = nullptr;
  QSpinBox* shadowY_ = nullptr;
  QComboBox* target_ = nullptr;
  QCheckBox* allowFallback_ = nullptr;
  QLineEdit* sampleText_ = nullptr;
  QLabel* sheetView_ = nullptr;
  QLabel* sampleView_ = nullptr;
  QLabel* summary_ = nullptr;
  QListWidget* problems_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tesnik
