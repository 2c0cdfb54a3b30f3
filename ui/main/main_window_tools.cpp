// The main window's tools beside the laid-out area: the overlay of cuts on the canvas, the
// auto-slice dialog, the text preview and the game strings.
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>

#include "core/glyph_catalogue.h"
#include "ui/main/apply_slices.h"
#include "ui/main/canvas_view.h"
#include "ui/main/main_window.h"
#include "ui/main/main_window_logic.h"
#include "ui/preview/game_preview_window.h"
#include "ui/strings/game_strings_window.h"
#include "ui/qt_glue.h"
#include "ui/window_placement.h"
#include "ui/slice/auto_slice_dialog.h"

namespace tesnik {

void MainWindow::SyncCanvasOverlay() {
  std::vector<CanvasView::OverlayBox> boxes;
  if (autoSlice_ != nullptr) {
    for (const Proposal& proposal : autoSlice_->Result().proposals) {
      const UnitRect& r = proposal.rect;
      boxes.push_back({static_cast<float>(r.left), static_cast<float>(r.top),
                       static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top),
                       ToQString(GlyphCatalogue::Name(proposal.index))});
    }
    canvas_->SetOverlay(boxes, OverlayKind::Proposals);
    overlayStale_ = true;
    return;
  }
  const int selected = logic_.Controls().selectedIndex;
  const bool allCuts = logic_.Controls().allCutsShown;
  if (!overlayStale_ && overlaySelected_ == selected && overlayAllCuts_ == allCuts) return;
  overlayStale_ = false;
  overlaySelected_ = selected;
  overlayAllCuts_ = allCuts;
  if (allCuts) {
    const GlyphTable& table = logic_.Document().Table();
    for (int i = GlyphTable::kLowerBound; i <= GlyphTable::kUpperBound; ++i) {
      const GlyphEntry& entry = table.At(i);
      // The selected cut shows as the cut rectangle, as it always does.
      if (i == selected || (entry.width <= 0 && entry.height <= 0)) continue;
      boxes.push_back({static_cast<float>(std::round(entry.x * kUnitsPerStored)),
                       static_cast<float>(std::round(entry.y * kUnitsPerStored)), static_cast<float>(entry.width),
                       static_cast<float>(entry.height), ToQString(GlyphCatalogue::Name(i))});
    }
  }
  canvas_->SetOverlay(boxes, OverlayKind::AllCuts);
}

void MainWindow::OpenAutoSlice() {
  if (autoSlice_ != nullptr) {
    autoSlice_->raise();
    return;
  }
  AutoSliceDialog dialog(logic_.Document().Picture(), this, logic_.Document().PictureCarriesTable());
  // Beside the window where the screen has room, so that the proposals on the canvas stay in
  // sight.
  dialog.adjustSize();
  PlaceFirstTime(dialog, dialog.size());
  autoSlice_ = &dialog;
  connect(&dialog, &AutoSliceDialog::ProposalsChanged, this, [this] { SyncCanvasOverlay(); });
  SyncCanvasOverlay();
  const bool apply = dialog.exec() == QDialog::Accepted;
  const std::vector<Proposal> proposals = dialog.Result().proposals;
  autoSlice_ = nullptr;
  if (apply && !proposals.empty()) {
    Run([&] {
      ApplySlices(logic_.Document(), proposals);
      logic_.ReportOutcome("Auto-slice applied to " + std::to_string(proposals.size()) +
                           (proposals.size() == 1 ? " character" : " characters"));
    });
  } else {
    SyncCanvasOverlay();  // Cancel stores nothing; the proposals go
  }
}

void MainWindow::PlaceFirstTime(QWidget& tool, const QSize& preferred) {
  // Not shown yet, the tool window has no frame of its own: the main window's stands in.
  const QSize frameExtra = frameGeometry().size() - size();
  const ToolPlacement placement = PlaceToolWindow(frameGeometry(), preferred + frameExtra,
                                                  tool.minimumSizeHint().expandedTo(tool.minimumSize()) + frameExtra,
                                                  screen()->availableGeometry());
  if (placement.owner != frameGeometry().topLeft()) move(placement.owner);
  tool.resize(placement.tool.size() - frameExtra);
  tool.move(placement.tool.topLeft());
}

void MainWindow::ShowTextPreview() {
  if (!preview_) {
    preview_ = std::make_unique<GamePreviewWindow>(logic_.Document().Table(), logic_.Document().Texts(), settings_,
                                                   logic_.Tools().platform);
    preview_->setWindowFlag(Qt::Tool);
    preview_->onGlyphClicked = [this](int index) { Run([&] { logic_.SetListIndex(index); }); };
    preview_->onScreenChanged = [this](GameScreen screen) {
      if (strings_) strings_->SetScreen(screen);
    };
    preview_->onResolutionChosen = [this](const ResolutionTexts& fields) {
      Run([&] {
        EditDocument& document = logic_.Document();
        document.CommitTypedTexts();
        ParameterTexts texts = document.Texts();
        texts[static_cast<std::size_t>(ParameterField::Resolution1)] = fields.height;
        texts[static_cast<std::size_t>(ParameterField::Resolution2)] = fields.width;
        document.ChangeTexts(texts, "square glyphs");
      });
    };
    // Beside the main window the first time, large enough for the 640 x 480 screen at 1x where
    // the desktop has room; where the user left it after that.
    const QByteArray geometry = settings_.value(GamePreviewWindow::kGeometryKey).toByteArray();
    if (geometry.isEmpty() || !preview_->restoreGeometry(geometry)) {
      const QSize frameExtra = frameGeometry().size() - size();
      PlaceFirstTime(*preview_, preview_->OpeningSize(screen()->availableGeometry().size() - frameExtra));
    }
    previewStale_ = false;  // made from the document as it stands
    previewPictureStale_ = true;
  }
  preview_->show();
  preview_->raise();
  SyncTextPreview();
}

void MainWindow::ShowGameStrings() {
  if (!strings_) {
    strings_ = std::make_unique<GameStringsWindow>(logic_.Document(), logic_.Tools().platform);
    strings_->setWindowFlag(Qt::Tool);
    strings_->onStringChosen = [this](const QString& typed) {
      ShowTextPreview();
      preview_->ShowAsChecked(typed);
    };
    const QByteArray geometry = settings_.value(GameStringsWindow::kGeometryKey).toByteArray();
    if (geometry.isEmpty() || !strings_->restoreGeometry(geometry)) PlaceFirstTime(*strings_, strings_->size());
  }
  // The strings are checked on the screen the preview shows.
  strings_->SetScreen(preview_ ? preview_->Logic().Screen() : GameScreen{});
  strings_->show();
  strings_->raise();
}

void MainWindow::SyncTextPreview() {
  if (!preview_ || !preview_->isVisible()) return;
  if (previewPictureStale_) preview_->SetPicture(logic_.Document().Picture());
  if (previewStale_) preview_->AllEntriesChanged();  // the texts too: it builds the font again
  previewPictureStale_ = false;
  previewStale_ = false;
  if (preview_->Logic().Controls().selectedEntry != logic_.Controls().selectedIndex) {
    preview_->SetSelectedEntry(logic_.Controls().selectedIndex);
  }
}

}  // namespace tesnik
