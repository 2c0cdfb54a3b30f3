#pragma once

#include <QDialog>
#include <QImage>
#include <optional>

#include "ui/font_pc/font_pc_export.h"
#include "ui/transparent_ground.h"

class QLabel;
class QRadioButton;

namespace tesnik {

// The font page as the export would write it, at `zoom` times its size, its transparent
// pixels over `ground` (an opaque page shows as it is).
QImage GroundPreview(const QImage& page, int zoom, std::optional<GroundChoice> ground);

// The export's choices for one picture: how a picture that is not 256 x 256 is scaled (the
// dialog says that it will be), and for a picture without alpha which colour becomes
// transparent (the sheet's ground by default, black, or none). The result shows as the
// choices change, what becomes transparent over the transparent ground the user chose (none
// yet: the one that contrasts with the page's ink).
class FontPcExportDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPreviewZoom = 2;

  explicit FontPcExportDialog(FontPcOffer offer, QWidget* parent = nullptr,
                              std::optional<GroundChoice> chosenGround = std::nullopt);

  FontPageChoices Choices() const;
  // The page the current choices give, as it is drawn in the preview.
  const QImage& PreviewPage() const { return page_; }

 private:
  QRadioButton* AddRadio(const QString& text, const char* name, bool checked);
  void UpdatePreview();

  FontPcOffer offer_;
  std::optional<GroundChoice> chosenGround_;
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
  FontPcDialogAsker(QWidget* parent, std::optional<GroundChoice> chosenGround)
      : parent_(parent), chosenGround_(chosenGround) {}
  std::optional<FontPageChoices> Ask(const FontPcOffer& offer) override;

 private:
  QWidget* parent_;
  std::optional<GroundChoice> chosenGround_;
};

}  // namespace tesnik
