#include "ui/main/main_window.h"

#include "ui/flat_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>

#include "core/glyph_catalogue.h"
#include "ui/cursors.h"
#include "ui/magnifier/magnifier_window.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/canvas_view.h"
#include "ui/main/character_values_dialog.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/program_version.h"
#include "ui/preview/game_preview_window.h"
#include "ui/strings/game_strings_window.h"
#include "ui/qt_glue.h"
#include "ui/resources.h"

namespace tesnik {

namespace {

constexpr int kClientWidth = 10665, kClientHeight = 8865;  // twips
constexpr BgrColour kWindowColour = 0x00FFFFFF;
constexpr BgrColour kFrameColour = 0x00C0C0C0;
constexpr BgrColour kTitleColour = 0x00808080;
constexpr BgrColour kCaptionColour = 0x00505050;
constexpr BgrColour kFieldTextColour = 0x00404040;

// Frame outlines (coordinate strip, character list, alignment panel, parameters) and the
// separator under the panel, in twips.
constexpr int kFrames[][4] = {{120, 120, 7725, 375}, {7920, 120, 2655, 4425},
                              {7920, 4725, 2655, 1780}, {7920, 6675, 2655, 1605}};
constexpr int kPanelSeparator[] = {8010, 6060, 10490, 6060};

struct LabelRow {
  int left, top, width, height;
  const char* text;
  BgrColour colour;
  Qt::Alignment alignment;
  bool sizedToText;
};

// The window's plain labels: frame titles and field captions. Their widths are made for
// Tahoma 8.25 pt as Windows draws it; Wine's Tahoma and DejaVu Sans run wider, and a caption
// then takes its font narrowed to fit the same width (FitCaption).
constexpr LabelRow kLabels[] = {
    {240, 0, 435, 195, "Codz!", kTitleColour, Qt::AlignHCenter, true},
    {8040, 0, 975, 255, "Character list", kTitleColour, Qt::AlignLeft, false},
    {8040, 4610, 1335, 255, "Baseline alignment", kTitleColour, Qt::AlignLeft, false},
    {8010, 6200, 1815, 255, "Move baseline (absolute)", kCaptionColour, Qt::AlignLeft, false},
    {8040, 6555, 750, 195, "Resolution", kTitleColour, Qt::AlignLeft, true},
    {8595, 6845, 255, 255, "x", kFieldTextColour, Qt::AlignHCenter, false},
    {8040, 7200, 1335, 255, "Vertical spacing", kCaptionColour, Qt::AlignLeft, false},
    {8040, 7560, 1815, 255, "Compressed text factor", kCaptionColour, Qt::AlignLeft, false},
    {8040, 7920, 795, 195, "Add pixels:", kCaptionColour, Qt::AlignLeft, true},
    {8970, 7920, 75, 195, "L", kCaptionColour, Qt::AlignLeft, true},
    {9770, 7920, 105, 195, "R", kCaptionColour, Qt::AlignLeft, true},
};

// The X, Y, width and height readouts.
constexpr int kReadouts[][4] = {{240, 210, 2055, 255}, {2280, 210, 2055, 255},
                                {4560, 210, 855, 255}, {5520, 210, 975, 255}};

// The parameter fields, with the parameter each shows.
struct FieldRow {
  int left, top, width, height;
  ParameterField field;
};
constexpr FieldRow kFields[] = {
    {8800, 6795, 615, 285, ParameterField::Resolution1},
    {8000, 6795, 615, 285, ParameterField::Resolution2},
    {9900, 6140, 585, 285, ParameterField::BaselineAbs},
    {9900, 7155, 585, 285, ParameterField::Spacing},
    {9900, 7515, 585, 285, ParameterField::SquashedTextFactor},
    {9900, 7880, 585, 285, ParameterField::AddPixelsRight},
    {9090, 7880, 585, 285, ParameterField::AddPixelsLeft},
};

// The command buttons, each with the handler of its click.
struct CommandRow {
  CommandButton button;
  int left, top, width, height;
  const char* caption;
  const char* tooltip;
  bool bold;
  void (MainWindowLogic::*clicked)();
};
constexpr CommandRow kCommands[] = {
    {CommandButton::LoadPicture, 4800, 8400, 1215, 375, "Load BMP",
     "Loads reference bitmap to cut symbols.", true, &MainWindowLogic::LoadPictureClicked},
    {CommandButton::Patch, 8760, 8400, 855, 375, "Patch", "Patch modified table to EXE.", true,
     &MainWindowLogic::PatchClicked},
    {CommandButton::Quit, 9720, 8400, 855, 375, "Quit", "Quit Tesnik.", true,
     &MainWindowLogic::QuitClicked},
    {CommandButton::Old, 9480, 6780, 500, 300, "OLD", "", false, &MainWindowLogic::OldClicked},
    {CommandButton::SavePreset, 7440, 8400, 1215, 375, "Save preset", "Save preset.", true,
     &MainWindowLogic::SavePresetClicked},
    {CommandButton::LoadPreset, 6120, 8400, 1215, 375, "Load preset", "Load preset.", true,
     &MainWindowLogic::LoadPresetClicked},
    {CommandButton::New, 9990, 6780, 500, 300, "NEW", "", false, &MainWindowLogic::NewClicked},
};
constexpr int kFocusSink[] = {9960, -5520, 255, 255};  // outside the client area
constexpr int kStatusLineHeight = 330;  // twips, below the client area

// The window's colours go through palettes and flat buttons: a style sheet per label and
// button made the window's start markedly slower.

// A label's text colour over the window's ground, or over what is behind it.
void SetLabelColour(QLabel* label, BgrColour colour, bool transparent) {
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, ToQColor(colour));
  colours.setColor(QPalette::Window, ToQColor(kWindowColour));
  label->setPalette(colours);
  label->setAutoFillBackground(!transparent);
}

// A command button: its colour, sunk while pressed, dotted while it has the focus.
FlatButton::Look ButtonLook(BgrColour face) { return {.face = ToQColor(face), .dotsFocus = true}; }

QLabel* MakeLabel(QWidget* parent, const LabelRow& row) {
  auto* label = new QLabel(QString::fromLatin1(row.text), parent);
  SetLabelColour(label, row.colour, false);
  label->setAlignment(row.alignment | Qt::AlignTop);
  label->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
  if (row.sizedToText) {
    label->adjustSize();
  } else {
    FitCaption(*label, label->text(), label->contentsRect().width());
  }
  return label;
}

// A button's style sheet is made and set only when its colour changes: setting one
// re-polishes and repaints the button.
void SetButtonColour(QPushButton* button, BgrColour colour, std::optional<BgrColour>& shown) {
  if (shown == colour) return;
  static_cast<FlatButton*>(button)->SetLook(ButtonLook(colour));
  shown = colour;
}

// A coordinate readout: a label that paints its own ground, so a new text repaints the
// readout alone and never the window behind it. Its text is drawn clipped short of its right
// edge, so that a long value never runs into the next readout's text; the tooltip holds the
// whole value.
class ReadoutLabel : public QLabel {
 public:
  static constexpr int kGap = 6;  // pixels kept clear at the right

  explicit ReadoutLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(0, 0, kGap, 0);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter painter(this);
      painter.fillRect(rect(), ToQColor(kWindowColour));  // the ground its style sheet gives it
    }
    QLabel::paintEvent(event);
  }
};

// The status line's text on one line: a text too long for it is shortened in the middle, where
// a path's folders are, and never widens the window; the tooltip holds it whole.
class OutcomeLine : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
  }
};

// The laid-out client area: the controls' parent, with the frame outlines and the separator
// drawn on its ground.
class LaidOutArea : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ToQColor(kFrameColour));
    for (const auto& f : kFrames) painter.drawRect(TwipsRect(f[0], f[1], f[2], f[3]).adjusted(0, 0, -1, -1));
    painter.setPen(ToQColor(kTitleColour));
    painter.drawLine(TwipsToPixels(kPanelSeparator[0]), TwipsToPixels(kPanelSeparator[1]),
                     TwipsToPixels(kPanelSeparator[2]), TwipsToPixels(kPanelSeparator[3]));
  }
};

}  // namespace

MainWindow::MainWindow(MainWindowLogic& logic, QSettings& settings)
    : logic_(logic), settings_(settings) {
  ShowTitle();
  setWindowIcon(WindowIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setAcceptDrops(true);
  client_ = new LaidOutArea(this);
  client_->setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  client_->setFont(WindowFont(8.25));
  QPalette colours = client_->palette();
  colours.setColor(QPalette::Window, ToQColor(kWindowColour));
  client_->setPalette(colours);
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  BuildControls();
  BuildMenus();
  // The last outcome stays below the client area until the next: a line of its own in the
  // window's bottom margin (a QStatusBar would cost the start more than the line is worth).
  statusLine_ = new OutcomeLine(this);
  statusLine_->setContentsMargins(4, 0, 4, 0);
  setContentsMargins(0, 0, 0, TwipsToPixels(kStatusLineHeight));
  // The window is the client area, the menu bar and the status line, and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  magnifier_ = std::make_unique<MagnifierWindow>(logic_, [this] { SyncFromLogic(); });
  ShowGround();
  ListenToDocument();
}

MainWindow::~MainWindow() {
  // The focus moves while the window goes; the nudge actions must not hear of it.
  disconnect(qApp, nullptr, this, nullptr);
}

void MainWindow::BuildControls() {
  for (const LabelRow& row : kLabels) MakeLabel(client_, row);

  for (std::size_t i = 0; i < readouts_.size(); ++i) {
    const auto& r = kReadouts[i];
    readouts_[i] = new ReadoutLabel(client_);
    readouts_[i]->setGeometry(TwipsRect(r[0], r[1], r[2], r[3]));
    readouts_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  indexReadout_ = new QLabel(client_);
  SetLabelColour(indexReadout_, kFrameColour, false);
  indexReadout_->setAlignment(Qt::AlignRight | Qt::AlignTop);

  magnifierToggle_ = new FlatButton(client_, {.face = Qt::white, .checkedFace = QColor(0xe0, 0xe0, 0xe0),
                                               .sinksWhenChecked = true});
  magnifierToggle_->setCheckable(true);
  magnifierToggle_->setIcon(QIcon(MagnifierFace()));
  magnifierToggle_->setIconSize(MagnifierFace().size());
  magnifierToggle_->setToolTip(QStringLiteral("Magnifier"));
  magnifierToggle_->setGeometry(TwipsRect(7520, 180, 255, 255));
  connect(magnifierToggle_, &QPushButton::clicked, this,
          [this](bool checked) { Run([&] { logic_.SetMagnifierShown(checked); }); });

  canvas_ = new CanvasView(logic_, client_);
  canvas_->setGeometry(TwipsRect(120, 580, 7740, 7740));
  connect(canvas_, &CanvasView::HandlerRan, this, &MainWindow::SyncFromLogic);

  list_ = new QListWidget(client_);
  list_->setGeometry(TwipsRect(8040, 240, 2415, 4215));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int i = 0; i < GlyphTable::kCount; ++i) list_->addItem(ToQString(GlyphCatalogue::Caption(i)));
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { Run([&] { logic_.SetListIndex(row); }); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Run([&] { EditCharacterValues(Tools()); }); });

  panel_ = new AlignmentPanelView(logic_, client_);
  panel_->setGeometry(TwipsRect(8010, 4850, 2470, 1170));
  connect(panel_, &AlignmentPanelView::HandlerRan, this, &MainWindow::SyncFromLogic);

  for (const FieldRow& row : kFields) {
    auto* field = new QLineEdit(ToQString(logic_.Document().Text(row.field)), client_);
    field->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
    field->setAlignment(Qt::AlignCenter);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, ToQColor(kFieldTextColour));
    field->setPalette(colours);
    connect(field, &QLineEdit::textEdited, this, [this, row](const QString& text) {
      Run([&] { logic_.SetText(row.field, FromQString(text)); });
    });
    field->installEventFilter(this);  // focus loss
    fields_[static_cast<std::size_t>(row.field)] = field;
  }

  for (const CommandRow& row : kCommands) {
    auto* button = new FlatButton(client_, ButtonLook(kPlainButton));
    button->setText(QString::fromLatin1(row.caption));
    button->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
    button->setFont(WindowFont(8.25, row.bold));
    FitCaption(*button, button->text(), button->CaptionArea().width());
    if (*row.tooltip != '\0') button->setToolTip(QString::fromLatin1(row.tooltip));
    connect(button, &QPushButton::clicked, this,
            [this, clicked = row.clicked] { Run([&] { (logic_.*clicked)(); }); });
    commands_[static_cast<std::size_t>(row.button)] = button;
  }
  oldColourShown_ = newColourShown_ = kPlainButton;
  focusSink_ = new FlatButton(client_, ButtonLook(kPlainButton));
  focusSink_->setGeometry(TwipsRect(kFocusSink[0], kFocusSink[1], kFocusSink[2], kFocusSink[3]));

  logo_ = new QLabel(client_);
  logo_->setPixmap(Logo());
  logo_->setGeometry(TwipsRect(120, 8400, 375, 375));
  logo_->installEventFilter(this);
  versionLabel_ = new QLabel(QStringLiteral("Tesnik %1 / 27 Nov 07 [sweeet!]").arg(QString::fromLatin1(ProgramVersion())),
                             client_);
  SetLabelColour(versionLabel_, kTitleColour, true);
  versionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  versionLabel_->hide();

  noticeTimer_ = new QTimer(this);
  noticeTimer_->setInterval(14);
  connect(noticeTimer_, &QTimer::timeout, this, [this] { Run([&] { logic_.NoticeTick(); }); });
  logoTimer_ = new QTimer(this);
  logoTimer_->setInterval(300);
  connect(logoTimer_, &QTimer::timeout, this, [this] { Run([&] { logoReveal_.Tick(); }); });
  versionRevealTimer_ = new QTimer(this);
  versionRevealTimer_->setInterval(10);
  connect(versionRevealTimer_, &QTimer::timeout, this, [this] { Run([&] { logoReveal_.RevealTick(); }); });

  // Tab order of the controls that take the keyboard focus.
  using enum ParameterField;
  using enum CommandButton;
  const QList<QWidget*> tabOrder = {
      magnifierToggle_,         list_,           Field(BaselineAbs),        Field(Resolution2),
      Field(Resolution1),       Button(Old),     Button(New),               Button(LoadPicture),
      Button(LoadPreset),       Button(SavePreset), Button(Patch),          Button(Quit),
      canvas_,                  panel_,          focusSink_,                Field(Spacing),
      Field(SquashedTextFactor), Field(AddPixelsRight), Field(AddPixelsLeft)};
  for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

void MainWindow::Start() {
  Run([&] { logic_.Load(); });
  if (logic_.Unloaded()) return;
  layout()->activate();  // the size the window shows at, menu bar and status line included
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  move(screen.center() - QPoint(width() / 2, height() / 2));
  show();
  SyncFromLogic();
}

void MainWindow::Run(const std::function<void()>& handler) {
  Guarded(this, handler);
  SyncFromLogic();
}

void MainWindow::SyncFromLogic() {
  if (ending_) return;
  const MainWindowControls& c = logic_.Controls();
  for (std::size_t i = 0; i < readouts_.size(); ++i) {
    const QString text = ToQString(c.readouts[i].Caption);
    if (readouts_[i]->text() != text) {
      readouts_[i]->setText(text);
      readouts_[i]->setToolTip(text);
    }
    if (readoutColoursShown_[i] != c.readouts[i].ForeColour) {
      SetLabelColour(readouts_[i], c.readouts[i].ForeColour, false);
      readoutColoursShown_[i] = c.readouts[i].ForeColour;
    }
  }
  const QString index = ToQString(c.indexReadout);
  if (indexReadout_->text() != index) {
    indexReadout_->setText(index);
    indexReadout_->adjustSize();
    indexReadout_->move(TwipsToPixels(10410 + 45) - indexReadout_->width(), 0);
  }

  {
    const QSignalBlocker blocker(magnifierToggle_);
    magnifierToggle_->setChecked(c.magnifierToggle == 1);
  }
  if (list_->currentRow() != c.selectedIndex) {
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(c.selectedIndex);
  }
  if (c.outcome != outcomeShown_) {
    outcomeShown_ = c.outcome;
    statusLine_->setText(ToQString(c.outcome));
    statusLine_->setToolTip(statusLine_->text());
  }
  SetButtonColour(Button(CommandButton::Old), c.oldButtonColour, oldColourShown_);
  SetButtonColour(Button(CommandButton::New), c.newButtonColour, newColourShown_);

  ApplyCursor(canvas_, c.canvasCursor);
  const LogoControls& logo = logoReveal_.Controls();
  ApplyCursor(logo_, logo.cursor);
  versionLabel_->setGeometry(TwipsToPixels(600), TwipsToPixels(8490),
                             std::max(1, TwipsToPixels(logo.versionLabelWidth)), TwipsToPixels(200));
  versionLabel_->setVisible(logo.versionLabelVisible);

  canvas_->Sync();
  panel_->Sync();
  SyncTimers();
  magnifier_->SyncFromLogic();
  if (c.focusSinkRequested) {
    focusSink_->setFocus(Qt::OtherFocusReason);
    logic_.FocusSinkMoved();
  }
  SyncMenus();
  SyncCanvasOverlay();
  SyncTextPreview();
  EndIfUnloaded();
}

void MainWindow::SyncTimers() {
  const std::array<std::pair<QTimer*, bool>, 3> timers = {
      std::pair{noticeTimer_, logic_.Controls().noticeTimerEnabled}, std::pair{logoTimer_, logoReveal_.Controls().logoTimerEnabled},
      std::pair{versionRevealTimer_, logoReveal_.Controls().versionRevealTimerEnabled}};
  for (const auto& [timer, enabled] : timers) {
    if (enabled && !timer->isActive()) timer->start();
    if (!enabled && timer->isActive()) timer->stop();
  }
}

void MainWindow::EndIfUnloaded() {
  if (!logic_.Unloaded() || ending_) return;
  ending_ = true;
  noticeTimer_->stop();
  logoTimer_->stop();
  versionRevealTimer_->stop();
  magnifier_->hide();
  if (preview_) {
    settings_.setValue(GamePreviewWindow::kGeometryKey, preview_->saveGeometry());
    preview_->hide();
  }
  if (strings_) {
    settings_.setValue(GameStringsWindow::kGeometryKey, strings_->saveGeometry());
    strings_->hide();
  }
  hide();
  QCoreApplication::quit();
}


bool MainWindow::event(QEvent* event) {
  // A menu item's status tip shows in the status line while the pointer is on the item; the
  // last outcome comes back after it.
  if (event->type() == QEvent::StatusTip) {
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    statusLine_->setText(tip.isEmpty() ? ToQString(outcomeShown_) : tip);
    return true;
  }
  return QMainWindow::event(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const int height = TwipsToPixels(kStatusLineHeight);
  statusLine_->setGeometry(0, this->height() - height, width(), height);
  TellFrame();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // With unsaved changes the user may keep the window; its unload step unloads the magnifier.
  if (!logic_.Unloaded()) {
    bool quit = false;
    Run([&] {
      quit = logic_.QuitConfirmed();
      if (quit) logic_.Unload();
    });
    if (!quit) {
      event->ignore();
      return;
    }
  }
  EndIfUnloaded();
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const std::string path = FromQString(QDir::toNativeSeparators(urls.front().toLocalFile()));
  Run([&] { logic_.FileDropped(path); });
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  logic_.WindowMoved(static_cast<float>(x() * kTwipsPerPixel), static_cast<float>(y() * kTwipsPerPixel));
  TellFrame();
}

void MainWindow::TellFrame() {
  logic_.WindowFrameKnown(frameGeometry(), frameGeometry().size() - size(), screen()->availableGeometry());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo_ && (event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease)) {
    if (event->type() == QEvent::MouseButtonPress) {
      Run([&] { logoReveal_.Pressed(); });
    } else {
      Run([&] { logoReveal_.Released(); });
    }
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Focus moving to another window or a popup is no loss of focus inside the window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      for (const FieldRow& row : kFields) {
        if (watched == Field(row.field)) Run([&] { logic_.FieldLostFocus(row.field); });
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tesnik
