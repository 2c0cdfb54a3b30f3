#pragma once

#include <QDialog>
#include <QImage>

#include "ui/font_pc/font_pc_export.h"

class QLabel;
class QRadioButton;

namespace tesnik {

// The font page as the export would write it, drawn over a checkerboard at `zoom` times its
// size, so that what becomes transparent shows.
QImage CheckerboardPreview(const QImage& page, int zoom);

// The export's choices for one picture: how a picture that is not 256 x 256 is scaled (the
// dialog says that it will be), and for a picture without alpha which colour becomes
// transparent (the sheet's ground by default, black, or none). The result shows over a
// checkerboard as the choices change.
class FontPcExportDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPreviewZoom = 2;

  explicit FontPcExportDialog(FontPcOffer offer, QWidget* parent = nullptr);

  FontPageChoices Choices() const;
  // The page the current choices give, as it is drawn in the preview.
  const QImage& PreviewPage() const { return page_; }

 private:
  QRadioButton* AddRadio(const QString& text, const char* name, bool checked);
  void UpdatePreview();

  FontPcOffer offer_;
  QImage page_;
  QRadioButton* smooth_ = nullptr;
  QRadioButton* nearest_ = nullptr;
  QRadioButton* groundClear_ = nullptr;
  QRadioButton* blackClear_ = nullptr;
  QRadioButton* noneClear_ = nullptr;
  QLabel* preview_ = nullptr;
};

// Asks through FontPcExportDialog, modal over `parent`.
class FontPcDialogAsker : public FontPcChoiceAsker {
 public:
  explicit FontPcDialogAsker(QWidget* parent) : parent_(parent) {}
  std::optional<FontPageChoices> Ask(const FontPcOffer& offer) override;

 private:
  QWidget* parent_;
};

}  // namespace tesnik
