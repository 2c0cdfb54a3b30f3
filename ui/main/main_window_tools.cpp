// The main window's tools beside the laid-out area: the overlay of cuts on the canvas, the
// auto-slice dialog and the text preview.
#include <QScreen>
#include <QSettings>

#include "core/glyph_catalogue.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/text_preview_window.h"
#include "ui/qt_glue.h"
#include "ui/window_placement.h"
#include "ui/slice/auto_slice_dialog.h"

namespace tesnik {

namespace {

const QColor kAllCutsColour(0, 110, 255, 120);   // faint: the cuts are there to compare
const QColor kProposalColour(230, 90, 0, 220);   // strong: the proposals are to be checked
const QString kPreviewGeometryKey = QStringLiteral("preview/geometry");

}  // namespace

MainWindow::ShownInputs MainWindow::ShownNow() const {
  const QImage& picture = logic_.C.referencePicture;
  const EditorState& state = logic_.State;
  return {logic_.Table, logic_.C.selectedIndex, logic_.C.allCutsShown,
          {state.AddPixelsLeft, state.AddPixelsRight, state.BaselineAbs},
          picture.isNull() ? 0 : picture.cacheKey()};
}

bool MainWindow::StillShown(const std::optional<ShownInputs>& shown) const {
  if (!shown) return false;
  const QImage& picture = logic_.C.referencePicture;
  const EditorState& state = logic_.State;
  return shown->table == logic_.Table && shown->selected == logic_.C.selectedIndex &&
         shown->allCuts == logic_.C.allCutsShown && shown->fields[0] == state.AddPixelsLeft &&
         shown->fields[1] == state.AddPixelsRight && shown->fields[2] == state.BaselineAbs &&
         shown->pictureKey == (picture.isNull() ? 0 : picture.cacheKey());
}

void MainWindow::SyncCanvasOverlay() {
  std::vector<CanvasView::OverlayBox> boxes;
  if (autoSlice_ != nullptr) {
    for (const Proposal& proposal : autoSlice_->Result().proposals) {
      const UnitRect& r = proposal.rect;
      boxes.push_back({static_cast<float>(r.left), static_cast<float>(r.top),
                       static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
                       ToQString(GlyphCatalogue::Name(proposal.index))});
    }
    canvas_->SetOverlay(boxes, kProposalColour);
    overlayShown_.reset();
    return;
  }
  // The boxes are made again only when the table or the selection changed, not on every
  // move of a drag; nothing is copied to find that out.
  if (overlayShown_ && overlayShown_->table == logic_.Table && overlayShown_->selected == logic_.C.selectedIndex &&
      overlayShown_->allCuts == logic_.C.allCutsShown) {
    return;
  }
  const ShownInputs now = ShownNow();
  overlayShown_ = now;
  if (now.allCuts) {
    for (int i = GlyphTable::kLowerBound; i <= GlyphTable::kUpperBound; ++i) {
      const GlyphEntry& entry = now.table.At(i);
      // The selected cut shows as the cut rectangle, as it always does.
      if (i == now.selected || (entry.width <= 0 && entry.height <= 0)) continue;
      boxes.push_back({static_cast<float>(std::round(entry.x * 255)),
                       static_cast<float>(std::round(entry.y * 255)), static_cast<float>(entry.width),
                       static_cast<float>(entry.height), ToQString(GlyphCatalogue::Name(i))});
    }
  }
  canvas_->SetOverlay(boxes, kAllCutsColour);
}

void MainWindow::OpenAutoSlice() {
  if (autoSlice_ != nullptr) {
    autoSlice_->raise();
    return;
  }
  AutoSliceDialog dialog(logic_.C.referencePicture, this);
  // Beside the window where the screen has room, so that the proposals on the canvas stay in
  // sight.
  dialog.adjustSize();
  dialog.move(PlaceBeside(frameGeometry(), dialog.frameGeometry().size(), screen()->availableGeometry()));
  autoSlice_ = &dialog;
  connect(&dialog, &AutoSliceDialog::ProposalsChanged, this, [this] { SyncCanvasOverlay(); });
  SyncCanvasOverlay();
  const bool apply = dialog.exec() == QDialog::Accepted;
  const std::vector<Proposal> proposals = dialog.Result().proposals;
  autoSlice_ = nullptr;
  if (apply) {
    Run([&] { logic_.ApplySlices(proposals); });
  } else {
    SyncCanvasOverlay();  // Cancel stores nothing; the proposals go
  }
}

void MainWindow::ShowTextPreview() {
  if (!preview_) {
    preview_ = std::make_unique<TextPreviewWindow>(logic_.Table, logic_.State, settings_);
    preview_->setWindowFlag(Qt::Tool);
    preview_->onGlyphClicked = [this](int index) { Run([&] { logic_.SetListIndex(index); }); };
    // Beside the main window the first time; where the user left it after that.
    const QByteArray geometry = settings_.value(kPreviewGeometryKey).toByteArray();
    if (geometry.isEmpty() || !preview_->restoreGeometry(geometry)) {
      // Not shown yet, the preview has no frame of its own: the main window's stands in.
      const QSize frame = preview_->size() + frameGeometry().size() - size();
      preview_->move(PlaceBeside(frameGeometry(), frame, screen()->availableGeometry()));
    }
    previewShown_.reset();
  }
  preview_->show();
  preview_->raise();
  SyncTextPreview();
}

void MainWindow::SyncTextPreview() {
  // Nothing is copied on the moves of a drag that change nothing the preview shows.
  if (!preview_ || !preview_->isVisible() || StillShown(previewShown_)) return;
  const ShownInputs now = ShownNow();
  if (!previewShown_ || previewShown_->pictureKey != now.pictureKey) {
    preview_->SetPicture(logic_.C.referencePicture);
  }
  preview_->SetSelectedIndex(now.selected);
  if (!previewShown_ || previewShown_->table != now.table || previewShown_->fields != now.fields ||
      previewShown_->pictureKey != now.pictureKey) {
    preview_->Refresh();
  }
  previewShown_ = now;
}

}  // namespace tesnik
