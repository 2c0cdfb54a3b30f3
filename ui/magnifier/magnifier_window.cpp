/*
 * Builds the magnifier's tool window: the view, the AXES toggle and three colour buttons, all laid
 * out in twips. Each user action goes through Run, which calls the logic under Guarded and then
 * syncAll, so every window is redrawn from the logic. SyncFromLogic pushes the logic's controls
 * onto the buttons, cursor, position and visibility with signals blocked, so showing a value never
 * comes back as a click. The window's place is kept in the logic's controls in twips. moveEvent
 * writes the user's moves back, and lastPosition_ carries that place across unloads.
 */
#include "ui/magnifier/magnifier_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "ui/cursors.h"
#include "ui/flat_button.h"
#include "ui/magnifier/magnifier_logic.h"
#include "ui/magnifier/magnifier_view.h"
#include "ui/magnifier/magnifier_host.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {
constexpr int kOptionLefts[3] = {3060, 3330, 3600};  // twips

// The AXES button: white, sunk and grey while checked; its caption black, or grey for the
// greyed value. Painted flat by itself: a style sheet made the editor's start markedly slower.
FlatButton::Look AxesLook(QColor text) {
  return {.face = Qt::white, .checkedFace = QColor(0xe0, 0xe0, 0xe0), .sinksWhenChecked = true, .text = text};
}
}  // namespace

MagnifierWindow::MagnifierWindow(MagnifierHost& host, std::function<void()> syncAll)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      host_(host),
      syncAll_(std::move(syncAll)),
      view_(new MagnifierView(host, this)),
      axes_(new FlatButton(this, AxesLook(Qt::black))) {
  axes_->setText(QStringLiteral("AXES"));
  setWindowTitle(QStringLiteral("Magnifier"));
  setFixedSize(TwipsToPixels(kMagnifierWidthTwips), TwipsToPixels(kMagnifierHeightTwips));
  setFont(WindowFont(8.25));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setAutoFillBackground(true);

  view_->setGeometry(TwipsRect(0, 0, 3900, 3900));
  // Handlers that the view runs by itself, such as presses and moves, also end in a full sync.
  connect(view_, &MagnifierView::HandlerRan, this, [this] { syncAll_(); });

  axes_->setCheckable(true);
  axes_->setGeometry(TwipsRect(2400, 3930, 615, 255));
  FitCaption(*axes_, axes_->text(), axes_->CaptionArea().width());

  connect(axes_, &QPushButton::clicked, this, [this](bool checked) {
    // A click only ever stores 1 or 0. The greyed value 2 comes only from elsewhere.
    Run([&] { host_.Magnifier().SetAxesCheck(checked ? 1 : 0); });
  });

  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* option = new FlatButton(this, {.face = ToQColor(kCrosshairColours[i]),
                                         .sunkBorder = QColor(0x40, 0x40, 0x40),
                                         .sinksWhenChecked = true});
    option->setCheckable(true);
    option->setGeometry(TwipsRect(kOptionLefts[i], 3930, 255, 255));
    // The group's ids 0..2 are the indices into kCrosshairColours that SelectAxesColour receives.
    group->addButton(option, i);
    options_[static_cast<std::size_t>(i)] = option;
  }
  connect(group, &QButtonGroup::idClicked, this,
          [this](int index) { Run([&] { host_.Magnifier().SelectAxesColour(index); }); });
}

void MagnifierWindow::Run(const std::function<void()>& handler) {
  Guarded(this, handler);
  // The sync follows the guarded handler, so every window shows what the handler changed.
  syncAll_();
}

void MagnifierWindow::SyncFromLogic() {
  MagnifierLogic* magnifier = host_.MagnifierIfLoaded();
  if (magnifier == nullptr) {
    if (isVisible()) hide();
    // Clearing shown_ makes the next logic count as new, so it opens at the last place.
    shown_ = nullptr;
    return;
  }
  MagnifierControls& c = magnifier->controls;
  // A logic object other than the one shown last still has its default Left and Top, which would
  // move the window away from where the user left it.
  if (magnifier != shown_ && lastPosition_) {
    // A window created anew after a close opens where the last one was.
    c.Left = static_cast<float>(lastPosition_->x() * kTwipsPerPixel);
    c.Top = static_cast<float>(lastPosition_->y() * kTwipsPerPixel);
  }
  shown_ = magnifier;

  {
    // Without the blocker, setChecked would emit clicked and store the value again as an undoable
    // step.
    const QSignalBlocker blocker(axes_);
    // Value 2 (greyed, as a preset may set it) shows pressed with a grey caption.
    axes_->setChecked(c.axesCheck != 0);
    axes_->SetLook(AxesLook(c.axesCheck == 2 ? QColor(0xa0, 0xa0, 0xa0) : QColor(Qt::black)));
  }
  for (int i = 0; i < 3; ++i) {
    QPushButton* option = options_[static_cast<std::size_t>(i)];
    const QSignalBlocker blocker(option);
    // The colour index starts at -1, which leaves all three options unchecked.
    option->setChecked(c.axesColour == i);
  }
  ApplyCursor(view_, c.viewCursor);
  // Twips are rounded to pixels. With 15 twips per pixel, a Left of 2355 gives x 157.
  const QPoint position(qRound(c.Left / kTwipsPerPixel), qRound(c.Top / kTwipsPerPixel));
  if (pos() != position) {
    // The flag stops moveEvent from writing this programmatic move back into the logic.
    applyingPosition_ = true;
    move(position);
    applyingPosition_ = false;
  }
  if (c.Visible != isVisible()) setVisible(c.Visible);
  // Only a visible window records its place, so a hidden one keeps the place the user last saw.
  if (c.Visible) lastPosition_ = pos();
  view_->Sync();
}

void MagnifierWindow::closeEvent(QCloseEvent* event) {
  // The close box unloads the magnifier; the main window's toggle follows.
  Run([&] { host_.UnloadMagnifier(); });
  // Accepting lets Qt hide this window. The same window shows the next logic.
  event->accept();
}

void MagnifierWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (applyingPosition_) return;
  if (MagnifierLogic* magnifier = host_.MagnifierIfLoaded()) {
    // The user's moves are stored in twips, so the next SyncFromLogic keeps the window where it
    // was dragged.
    magnifier->controls.Left = static_cast<float>(x() * kTwipsPerPixel);
    magnifier->controls.Top = static_cast<float>(y() * kTwipsPerPixel);
    if (isVisible()) lastPosition_ = pos();
  }
}

}  // namespace tesnik
