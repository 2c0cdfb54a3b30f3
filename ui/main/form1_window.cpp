/*
 * Builds the main window's Qt widgets from constant tables of twip geometry and wires each widget
 * signal, timer and filtered event to a Form1 handler. Every handler goes through Run, which calls
 * Guarded and then SyncFromLogic, so the widgets are redrawn from the plain control state in
 * Form1::C and EditorState after each event. SyncFromLogic writes to widgets under signal blockers
 * or only on change, so programmatic updates do not re-enter the logic. It also syncs the timers,
 * the canvas, the alignment panel and the magnifier window. Once the logic reports itself
 * unloaded, the window stops its timers, hides both windows and quits the application.
 */
#include "ui/main/form1_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include "core/glyph_catalogue.h"
#include "ui/cursors.h"
#include "ui/magnifier/form2_window.h"
#include "ui/main/alignment_panel_view.h"
#include "ui/main/canvas_view.h"
#include "ui/main/form1.h"
#include "ui/qt_glue.h"
#include "ui/resources.h"

namespace tesnik {

namespace {

// Fixed client size, turned into pixels by setFixedSize in the constructor.
constexpr int kClientWidth = 10665, kClientHeight = 8865;  // twips
constexpr BgrColour kWindowColour = 0x00FFFFFF;
constexpr BgrColour kFrameColour = 0x00C0C0C0;
constexpr BgrColour kTitleColour = 0x00808080;
constexpr BgrColour kCaptionColour = 0x00505050;
constexpr BgrColour kFieldTextColour = 0x00404040;

// Frame outlines (Shape2, Shape1, Shape4, Shape6) and the separator Line1, in twips.
constexpr int kFrames[][4] = {{120, 120, 7725, 375}, {7920, 120, 2655, 4425},
                              {7920, 4725, 2655, 1780}, {7920, 6675, 2655, 1605}};
// Endpoints x1, y1, x2, y2 of a horizontal separator, drawn by paintEvent.
constexpr int kLine1[] = {8010, 6060, 10490, 6060};

// With sizedToText set, MakeLabel calls adjustSize, so width and height only give the starting
// size. The alignment is always combined with AlignTop.
struct LabelRow {
  int left, top, width, height;
  const char* text;
  BgrColour colour;
  Qt::Alignment alignment;
  bool sizedToText;
};

// The window's plain labels: frame titles and field captions (Label8, Label1, Label4, Label9,
// Label6, Label7, Label11, Label12, Label14, Label15, Label16).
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

// The readouts Label2(0..3).
constexpr int kReadouts[][4] = {{240, 210, 2055, 255}, {2280, 210, 2055, 255},
                                {4560, 210, 855, 255}, {5520, 210, 975, 255}};

// Text1..Text7, with the parameter each shows.
struct FieldRow {
  int left, top, width, height;
  ParameterField field;
};
// The row order is the order of texts_: the constructor and SyncFromLogic both pair texts_[i] with
// kFields[i].
constexpr FieldRow kFields[] = {
    {8800, 6795, 615, 285, ParameterField::Resolution1},
    {8000, 6795, 615, 285, ParameterField::Resolution2},
    {9900, 6140, 585, 285, ParameterField::BaselineAbs},
    {9900, 7155, 585, 285, ParameterField::Spacing},
    {9900, 7515, 585, 285, ParameterField::SquashedTextFactor},
    {9900, 7880, 585, 285, ParameterField::AddPixelsRight},
    {9090, 7880, 585, 285, ParameterField::AddPixelsLeft},
};

// Command1..Command8.
struct CommandRow {
  int left, top, width, height;
  const char* caption;
  const char* tooltip;
  bool bold;
};
// Row n-1 is Command(n). Only the first seven rows get click handlers. Command8 sits at a negative
// top, off the client area, so it can hold the focus unseen.
constexpr CommandRow kCommands[] = {
    {4800, 8400, 1215, 375, "Load BMP", "Loads reference bitmap to cut symbols.", true},
    {8760, 8400, 855, 375, "Patch", "Patch modified table to EXE.", true},
    {9720, 8400, 855, 375, "Quit", "Quit Tesnik.", true},
    {9480, 6780, 500, 300, "OLD", "", false},
    {7440, 8400, 1215, 375, "Save preset", "Save preset.", true},
    {6120, 8400, 1215, 375, "Load preset", "Load preset.", true},
    {9990, 6780, 500, 300, "NEW", "", false},
    {9960, -5520, 255, 255, "Command8", "", false},  // focus sink outside the client area
};

// The transparent form lets the version label show what lies behind it instead of the window
// colour.
QString LabelStyle(BgrColour colour, bool transparent) {
  return QStringLiteral("QLabel { color: %1; background-color: %2; }")
      .arg(ToQColor(colour).name(),
           transparent ? QStringLiteral("transparent") : ToQColor(kWindowColour).name());
}

QString ButtonStyle(BgrColour background) {
  return QStringLiteral("QPushButton { background-color: %1; border: 1px solid #808080; }"
                        "QPushButton:pressed { border: 2px inset #808080; }"
                        "QPushButton:focus { border: 1px dotted #000000; }")
      .arg(ToQColor(background).name());
}

// The label is owned by its Qt parent and is not kept. These labels are never changed after
// construction.
QLabel* MakeLabel(QWidget* parent, const LabelRow& row) {
  auto* label = new QLabel(QString::fromLatin1(row.text), parent);
  label->setStyleSheet(LabelStyle(row.colour, false));
  label->setAlignment(row.alignment | Qt::AlignTop);
  label->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
  if (row.sizedToText) label->adjustSize();
  return label;
}

// Style sheets and texts are set only when they change: setting one re-polishes the widget.
void SetStyle(QWidget* widget, const QString& style) {
  if (widget->styleSheet() != style) widget->setStyleSheet(style);
}

void SetLabelText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}


}  // namespace

Form1Window::Form1Window(Form1& logic) : logic_(logic) {
  setWindowTitle(QStringLiteral("Tesnik / Brodda 0.43"));
  setWindowIcon(WindowIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The window is fixed-size, so the twip layout in the tables never has to adapt.
  setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
  setFont(WindowFont(8.25));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kWindowColour));
  setPalette(colours);
  setAutoFillBackground(true);
  BuildControls();
  // The magnifier is created after the controls and refers back to this window. SyncFromLogic
  // syncs it on every pass.
  magnifier_ = std::make_unique<Form2Window>(logic_, *this);
}

Form1Window::~Form1Window() = default;

// The number is 1-based, matching the Command1..Command8 names.
QPushButton* Form1Window::Command(int number) const {
  return commands_[static_cast<std::size_t>(number - 1)];
}

void Form1Window::BuildControls() {
  for (const LabelRow& row : kLabels) MakeLabel(this, row);

  for (std::size_t i = 0; i < readouts_.size(); ++i) {
    const auto& r = kReadouts[i];
    // Readout text and colour are filled in only by SyncFromLogic, from C.Label2.
    readouts_[i] = new QLabel(this);
    readouts_[i]->setGeometry(TwipsRect(r[0], r[1], r[2], r[3]));
    readouts_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // No geometry is given here; SyncFromLogic sizes and right-aligns this label each time its text
  // changes.
  indexReadout_ = new QLabel(this);
  indexReadout_->setStyleSheet(LabelStyle(kFrameColour, false));
  indexReadout_->setAlignment(Qt::AlignRight | Qt::AlignTop);

  check1_ = new QPushButton(this);
  check1_->setCheckable(true);
  check1_->setIcon(QIcon(MagnifierFace()));
  check1_->setIconSize(MagnifierFace().size());
  check1_->setToolTip(QStringLiteral("Magnifier"));
  check1_->setGeometry(TwipsRect(7520, 180, 255, 255));
  check1_->setStyleSheet(QStringLiteral("QPushButton { background-color: #ffffff; border: 1px solid #808080; }"
                                        "QPushButton:checked { background-color: #e0e0e0; border: 2px inset #808080; }"));
  // The handler receives the new checked state. SyncFromLogic then resets the button from
  // Check1Value, so the button shows whatever value the logic kept.
  connect(check1_, &QPushButton::clicked, this,
          [this](bool checked) { Run([&] { logic_.SetCheck1(checked ? 1 : 0); }); });

  canvas_ = new CanvasView(logic_, this);
  canvas_->setGeometry(TwipsRect(120, 580, 7740, 7740));
  connect(canvas_, &CanvasView::HandlerRan, this, &Form1Window::SyncFromLogic);

  list_ = new QListWidget(this);
  list_->setGeometry(TwipsRect(8040, 240, 2415, 4215));
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list is filled before currentRowChanged is connected, so filling it runs no SetListIndex.
  for (int i = 0; i < GlyphCatalogue::kCount; ++i) list_->addItem(ToQString(GlyphCatalogue::Caption(i)));
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int row) { Run([&] { logic_.SetListIndex(row); }); });

  panel_ = new AlignmentPanelView(logic_, this);
  panel_->setGeometry(TwipsRect(8010, 4850, 2470, 1170));
  connect(panel_, &AlignmentPanelView::HandlerRan, this, &Form1Window::SyncFromLogic);

  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const FieldRow& row = kFields[i];
    auto* field = new QLineEdit(ToQString(logic_.State.Parameter(row.field)), this);
    field->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(ToQColor(kFieldTextColour).name()));
    // textEdited fires for user edits only, not for setText, so SyncFromLogic writing the field
    // does not run SetText again.
    connect(field, &QLineEdit::textEdited, this, [this, row](const QString& text) {
      Run([&] { logic_.SetText(row.field, FromQString(text)); });
    });
    texts_[i] = field;
  }
  // Only Text1..Text3 have lost-focus logic; eventFilter watches these three.
  for (int number : {1, 2, 3}) Text(number)->installEventFilter(this);

  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const CommandRow& row = kCommands[i];
    auto* button = new QPushButton(QString::fromLatin1(row.caption), this);
    button->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
    button->setStyleSheet(ButtonStyle(kPlainButton));
    button->setFont(WindowFont(8.25, row.bold));
    if (*row.tooltip != '\0') button->setToolTip(QString::fromLatin1(row.tooltip));
    commands_[i] = button;
  }
  // clicks[i] pairs with commands_[i]; the eighth button gets no handler.
  const std::array<void (Form1::*)(), 7> clicks = {&Form1::Command1Click, &Form1::Command2Click,
                                                   &Form1::Command3Click, &Form1::Command4Click,
                                                   &Form1::Command5Click, &Form1::Command6Click,
                                                   &Form1::Command7Click};
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    connect(commands_[i], &QPushButton::clicked, this,
            [this, click = clicks[i]] { Run([&] { (logic_.*click)(); }); });
  }

  logo_ = new QLabel(this);
  logo_->setPixmap(Logo());
  logo_->setGeometry(TwipsRect(120, 8400, 375, 375));
  logo_->installEventFilter(this);
  versionLabel_ = new QLabel(QStringLiteral("Tesnik 0.43 / 27 Nov 07 [sweeet!]"), this);
  versionLabel_->setStyleSheet(LabelStyle(kTitleColour, true));
  versionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label stays hidden until Image2MouseDown sets Label17Visible and the next sync shows it.
  versionLabel_->hide();

  timer1_ = new QTimer(this);
  // Timers are only configured here; SyncTimers starts and stops them from the Timer*Enabled
  // flags.
  timer1_->setInterval(14);
  connect(timer1_, &QTimer::timeout, this, [this] { Run([&] { logic_.Timer1Tick(); }); });
  timer2_ = new QTimer(this);
  timer2_->setInterval(300);
  connect(timer2_, &QTimer::timeout, this, [this] { Run([&] { logic_.Timer2Tick(); }); });
  timer3_ = new QTimer(this);
  timer3_->setInterval(10);
  connect(timer3_, &QTimer::timeout, this, [this] { Run([&] { logic_.Timer3Tick(); }); });

  // Tab order of the controls that take the keyboard focus.
  const QList<QWidget*> tabOrder = {check1_,     list_,       Text(3),     Text(2),     Text(1),
                                    Command(4),  Command(7),  Command(1),  Command(6),  Command(5),
                                    Command(2),  Command(3),  canvas_,     panel_,      Command(8),
                                    Text(4),     Text(5),     Text(6),     Text(7)};
  // Chains the list pairwise, so the focus moves through it in this order.
  for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

// FormLoad may already unload the logic. In that case the window is never shown or synced.
void Form1Window::Start() {
  Run([&] { logic_.FormLoad(); });
  if (logic_.Unloaded()) return;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centres the window on the primary screen's available area.
  move(screen.center() - QPoint(width() / 2, height() / 2));
  show();
  SyncFromLogic();
}

// The sync runs after Guarded returns, so the widgets show the state the handler left.
void Form1Window::Run(const std::function<void()>& handler) {
  Guarded(this, handler);
  SyncFromLogic();
}

void Form1Window::SyncFromLogic() {
  // After EndIfUnloaded has begun ending, no further widget updates take place.
  if (ending_) return;
  const Form1Controls& c = logic_.C;
  for (std::size_t i = 0; i < readouts_.size(); ++i) {
    SetLabelText(readouts_[i], ToQString(c.Label2[i].Caption));
    SetStyle(readouts_[i], LabelStyle(c.Label2[i].ForeColour, false));
  }
  const QString index = ToQString(c.Label13Caption);
  // The label is resized and moved only when its text changes. Its right edge is kept at 10455
  // twips: with a 20-pixel-wide text, left is TwipsToPixels(10455) - 20.
  if (indexReadout_->text() != index) {
    indexReadout_->setText(index);
    indexReadout_->adjustSize();
    indexReadout_->move(TwipsToPixels(10410 + 45) - indexReadout_->width(), 0);
  }

  {
    // Blocks the button's signals, so setting its state sends nothing back into the logic.
    const QSignalBlocker blocker(check1_);
    check1_->setChecked(c.Check1Value == 1);
  }
  if (list_->currentRow() != c.List1Index) {
    const QSignalBlocker blocker(list_);
    // A List1Index of -1 clears the selection. The blocker keeps SetListIndex from running for
    // this change made in code.
    list_->setCurrentRow(c.List1Index);
  }
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const QString text = ToQString(logic_.State.Parameter(kFields[i].field));
    if (texts_[i]->text() != text) {
      const QSignalBlocker blocker(texts_[i]);
      texts_[i]->setText(text);
    }
  }
  SetStyle(Command(4), ButtonStyle(c.Command4BackColour));
  SetStyle(Command(7), ButtonStyle(c.Command7BackColour));

  ApplyCursor(canvas_, c.Picture1Cursor);
  ApplyCursor(logo_, c.Image2Cursor);
  // Label17Width grows from 15 twips by 300 per Timer3 tick up to 3000. The width is kept at least
  // one pixel in case the twips round down to zero.
  versionLabel_->setGeometry(TwipsToPixels(600), TwipsToPixels(8490),
                             std::max(1, TwipsToPixels(c.Label17Width)), TwipsToPixels(200));
  versionLabel_->setVisible(c.Label17Visible);

  canvas_->Sync();
  panel_->Sync();
  SyncTimers();
  magnifier_->SyncFromLogic();
  // The logic asks for the focus move by name. The request is cleared here so it happens once.
  if (c.FocusRequest == "Command8") {
    Command(8)->setFocus(Qt::OtherFocusReason);
    logic_.C.FocusRequest.clear();
  }
  // EndIfUnloaded comes last, so a handler that unloads the logic ends the program on the sync
  // that follows it.
  EndIfUnloaded();
}

void Form1Window::SyncTimers() {
  const std::array<std::pair<QTimer*, bool>, 3> timers = {
      std::pair{timer1_, logic_.C.Timer1Enabled}, std::pair{timer2_, logic_.C.Timer2Enabled},
      std::pair{timer3_, logic_.C.Timer3Enabled}};
  for (const auto& [timer, enabled] : timers) {
    // A timer is started only when it is not already running. QTimer::start restarts a running
    // timer, and doing that on every sync would keep resetting its countdown.
    if (enabled && !timer->isActive()) timer->start();
    if (!enabled && timer->isActive()) timer->stop();
  }
}

// ending_ makes this run at most once. Stopping the timers before quitting keeps further ticks
// from reaching the logic.
void Form1Window::EndIfUnloaded() {
  if (!logic_.Unloaded() || ending_) return;
  ending_ = true;
  timer1_->stop();
  timer2_->stop();
  timer3_->stop();
  magnifier_->hide();
  hide();
  QCoreApplication::quit();
}

void Form1Window::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setPen(ToQColor(kFrameColour));
  // The rectangle is shrunk by one pixel on the right and bottom so the outline lies inside the
  // frame's pixel size.
  for (const auto& f : kFrames) painter.drawRect(TwipsRect(f[0], f[1], f[2], f[3]).adjusted(0, 0, -1, -1));
  painter.setPen(ToQColor(kTitleColour));
  painter.drawLine(TwipsToPixels(kLine1[0]), TwipsToPixels(kLine1[1]), TwipsToPixels(kLine1[2]),
                   TwipsToPixels(kLine1[3]));
}

void Form1Window::closeEvent(QCloseEvent* event) {
  // The main window never refuses to close; its unload step unloads the magnifier.
  if (!logic_.Unloaded()) Run([&] { logic_.FormUnload(); });
  EndIfUnloaded();
  event->accept();
}

void Form1Window::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Keeps the window position current in twips; Check1Click places the first magnifier 32 pixels
  // left of and above this point.
  logic_.C.Left = static_cast<float>(x() * kTwipsPerPixel);
  logic_.C.Top = static_cast<float>(y() * kTwipsPerPixel);
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched == logo_ && (event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonRelease)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int button = PressedButtonBits(*mouse);
    const int shift = ModifierBitsOf(*mouse);
    // Logo coordinates are passed to the logic in twips, the unit of the logo row.
    const auto x = static_cast<float>(mouse->position().x() * kTwipsPerPixel);
    const auto y = static_cast<float>(mouse->position().y() * kTwipsPerPixel);
    if (event->type() == QEvent::MouseButtonPress) {
      Run([&] { logic_.Image2MouseDown(button, shift, x, y); });
    } else {
      Run([&] { logic_.Image2MouseUp(button, shift, x, y); });
    }
    // The logo's press and release are consumed here and are not passed on to the label.
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Focus moving to another window or a popup is no loss of focus inside the window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == Text(1)) Run([&] { logic_.Text1LostFocus(); });
      if (watched == Text(2)) Run([&] { logic_.Text2LostFocus(); });
      if (watched == Text(3)) Run([&] { logic_.Text3LostFocus(); });
    }
  }
  // Every event not consumed above, focus-out included, continues to the default handling.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tesnik
