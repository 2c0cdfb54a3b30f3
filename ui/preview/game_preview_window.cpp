#include "ui/preview/game_preview_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <cmath>

#include "core/glyph_catalogue.h"
#include "game/game_colours.h"
#include "ui/preview/fit_zoom.h"
#include "ui/preview/game_screen_view.h"
#include "ui/platform.h"
#include "ui/qt_glue.h"
#include "ui/png_output.h"

namespace tesnik {

namespace {

constexpr int kSwatchSide = 16;
const std::string kSaveImageTitle = "Save image";

// A colour's 16 steps from its top (step 0) to its bottom (step 15).
QIcon SwatchIcon(int colour) {
  QImage image(kSwatchSide, kSwatchSide, QImage::Format_RGB32);
  for (int step = 0; step < kShadeSteps; ++step) {
    const Rgb rgb = ShadeStep(colour, step);
    for (int x = 0; x < kSwatchSide; ++x) image.setPixel(x, step * kSwatchSide / kShadeSteps, qRgb(rgb.r, rgb.g, rgb.b));
  }
  return QIcon(QPixmap::fromImage(image));
}

constexpr int kListedLines = 8;  // lines named in a list; the rest are counted
constexpr int kListLines = 6;  // the lists' box shows this many lines, and scrolls
constexpr int kLateNotesDelay = 150;  // milliseconds after the last store
constexpr int kListSlack = 4;  // pixels below the last line, so that no scroll bar shows for it
constexpr double kFit = 0.0;  // the zoom choice's value for Fit
constexpr int kCentredChoice = 3;  // the kind choice of plain text centred on the screen

// The area around the game's screen asks for room for the 640 x 480 screen at 1x.
class ScreenRoom : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return {kPreviewScreens[0].width + frame, kPreviewScreens[0].height + frame};
  }
};

// The notes, one a line, the first kListedLines of them.
QStringList Listed(const std::vector<std::string>& notes) {
  QStringList shown;
  for (std::size_t k = 0; k < notes.size() && k < kListedLines; ++k) shown << ToQString(notes[k]);
  if (notes.size() > kListedLines) {
    const std::size_t more = notes.size() - kListedLines;
    shown << (more == 1 ? QStringLiteral("and 1 more line") : QStringLiteral("and %1 more lines").arg(more));
  }
  return shown;
}

constexpr std::size_t kNamedLines = 5;  // lines named for one item of a list; the rest are counted

// " in line 2", " in lines 1 and 3", " in lines 1, 2, 3, 4, 5 and 7 more".
QString InLines(const std::vector<int>& lines) {
  if (lines.empty()) return {};
  QStringList named;
  for (std::size_t k = 0; k < lines.size() && k < kNamedLines; ++k) named << QString::number(lines[k] + 1);
  if (lines.size() > kNamedLines) named << QStringLiteral("%1 more").arg(lines.size() - kNamedLines);
  const QString last = named.takeLast();
  return (lines.size() == 1 ? QStringLiteral(" in line ") : QStringLiteral(" in lines ")) +
         (named.isEmpty() ? last : named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

// Each item of a list shown with the lines it stands in.
template <class Item, class Show>
QString WithLines(const std::vector<Item>& items, const std::vector<std::vector<int>>& lines, Show show) {
  QStringList shown;
  for (std::size_t k = 0; k < items.size(); ++k) shown << show(items[k]) + (k < lines.size() ? InLines(lines[k]) : QString());
  return shown.join(QStringLiteral(", "));
}

}  // namespace

const QString GamePreviewWindow::kTextKey = QStringLiteral("preview/text");
const QString GamePreviewWindow::kGeometryKey = QStringLiteral("preview/geometry");
const QString GamePreviewWindow::kDefaultText = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
    "abcdefghijklmnopqrstuvwxyz\n"
    "0123456789 .,:;!?'\"()-+/*=%&#$@<>\n"
    "The quick brown fox jumps over the lazy dog.");

GamePreviewWindow::GamePreviewWindow(const GlyphTable& table, const ParameterTexts& texts, QSettings& settings,
                                     Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      settings_(settings),
      platform_(platform),
      logic_(std::make_unique<GameTextPreview>(table, texts)),
      text_(new QPlainTextEdit(this)),
      screen_(new QComboBox(this)),
      customWidth_(new QSpinBox(this)),
      customHeight_(new QSpinBox(this)),
      mode_(new QLabel(this)),
      factors_(new QLabel(this)),
      square_(new QPushButton(QStringLiteral("S&quare glyphs"), this)),
      kind_(new QComboBox(this)),
      colours_(new QButtonGroup(this)),
      small_(new QCheckBox(QStringLiteral("S&mall text"), this)),
      zoom_(new QComboBox(this)),
      boxes_(new QCheckBox(QStringLiteral("Show boxes"), this)),
      save_(new QPushButton(QStringLiteral("Save image..."), this)),
      scroll_(new ScreenRoom(this)),
      view_(new GameScreenView(*logic_)),
      listsArea_(new QScrollArea(this)),
      lists_(new QLabel),
      lateNotes_(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Text preview"));

  text_->setPlainText(settings_.value(kTextKey, kDefaultText).toString());
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setTabChangesFocus(true);
  text_->setToolTip(QStringLiteral("Characters without one of their own are typed by name in braces: {Cross} "
                                   "{Square} {Circle} {Triangle} {Up} {Left} {Down} {Right} {R1} {R2} {L1} {L2} "
                                   "{Comma above}; {Colour 0} to {Colour 7} change the colour"));
  text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 6);

  for (const GameScreen& screen : kPreviewScreens) {
    screen_->addItem(QStringLiteral("%1 \u00d7 %2").arg(screen.width).arg(screen.height));
  }
  screen_->addItem(QStringLiteral("Custom"));
  customWidth_->setRange(kSmallestCustomSide, kLargestCustomWidth);
  customHeight_->setRange(kSmallestCustomSide, kLargestCustomHeight);
  ShowCustomSize();
  customWidth_->setEnabled(false);
  customHeight_->setEnabled(false);

  // In GameTextKind's order, then plain text centred as the game centres its language file's strings.
  kind_->addItems({QStringLiteral("Plain string"), QStringLiteral("Menu"), QStringLiteral("Compressed text"),
                   QStringLiteral("Centred string")});

  auto* swatches = new QHBoxLayout;
  swatches->setSpacing(2);
  for (int colour = 0; colour < kGameColours; ++colour) {
    auto* swatch = new QToolButton(this);
    swatch->setCheckable(true);
    swatch->setIcon(SwatchIcon(colour));
    swatch->setToolTip(QString::fromStdString(ColourName(colour)));
    swatch->setAutoRaise(true);
    colours_->addButton(swatch, colour);
    swatches->addWidget(swatch);
  }
  colours_->button(0)->setChecked(true);

  // Fit shows the whole screen in the window, smoothly below 1x.
  zoom_->addItem(QStringLiteral("Fit"), kFit);
  zoom_->addItem(QStringLiteral("1/4x"), 0.25);
  zoom_->addItem(QStringLiteral("1/2x"), 0.5);
  for (int zoom = 1; zoom <= GameScreenView::kLargestZoom; ++zoom) {
    zoom_->addItem(QStringLiteral("%1x").arg(zoom), static_cast<double>(zoom));
  }
  factors_->setToolTip(QStringLiteral("What the game multiplies the glyphs' widths (x) and heights (y) by on this screen"));
  square_->setToolTip(QStringLiteral("Sets the width resolution so that the game scales widths as it scales heights on "
                                     "this screen: the glyphs keep their shape (custom mode)"));
  square_->setEnabled(false);
  mode_->setWordWrap(true);  // the screen row stays narrow enough for a small desktop

  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Dark);

  lists_->setTextFormat(Qt::PlainText);
  lists_->setWordWrap(true);
  lists_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lists_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette warning = lists_->palette();
  warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
  lists_->setPalette(warning);
  // In an area of its own: a new text (a store that makes a line wider) lays out only the
  // area, never the window around it; a long list scrolls.
  listsArea_->setWidget(lists_);
  listsArea_->setWidgetResizable(true);
  listsArea_->setFrameShape(QFrame::NoFrame);
  listsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lateNotes_->setSingleShot(true);
  lateNotes_->setInterval(kLateNotesDelay);
  connect(lateNotes_, &QTimer::timeout, this, [this] { ShowFindings(Change::Choice); });

  const auto labelled = [this](QHBoxLayout* row, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, this);
    label->setBuddy(buddy);
    row->addWidget(label);
    row->addWidget(buddy);
  };
  auto* screenRow = new QHBoxLayout;
  labelled(screenRow, QStringLiteral("S&creen:"), screen_);
  screenRow->addWidget(customWidth_);
  screenRow->addWidget(new QLabel(QStringLiteral("\u00d7"), this));
  screenRow->addWidget(customHeight_);
  screenRow->addSpacing(12);
  screenRow->addWidget(factors_);
  screenRow->addWidget(square_);
  screenRow->addStretch(1);
  // The mode's sentence on a row of its own, wrapped at the window's width.
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(mode_, 1);

  auto* textRow = new QHBoxLayout;
  labelled(textRow, QStringLiteral("&Kind:"), kind_);
  textRow->addSpacing(12);
  textRow->addWidget(new QLabel(QStringLiteral("Colour:"), this));
  textRow->addLayout(swatches);
  textRow->addSpacing(12);
  textRow->addWidget(small_);
  textRow->addStretch(1);

  auto* viewRow = new QHBoxLayout;
  labelled(viewRow, QStringLiteral("&Zoom:"), zoom_);
  viewRow->addSpacing(12);
  viewRow->addWidget(boxes_);
  viewRow->addStretch(1);
  viewRow->addWidget(save_);

  // Every control keeps the width its text needs: the window stops shrinking at the narrowest
  // size at which each reads whole, instead of cutting captions short.
  for (QWidget* control : std::initializer_list<QWidget*>{screen_, customWidth_, customHeight_, factors_, square_, kind_,
                                                          small_, zoom_, boxes_, save_}) {
    control->setSizePolicy(QSizePolicy::Minimum, control->sizePolicy().verticalPolicy());
  }
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  column->addLayout(screenRow);
  column->addLayout(modeRow);
  column->addLayout(textRow);
  column->addLayout(viewRow);
  column->addWidget(scroll_, 1);
  column->addWidget(listsArea_);

  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    settings_.setValue(kTextKey, text_->toPlainText());
    Apply(logic_->SetText(text_->toPlainText().toStdU32String()));
  });
  connect(screen_, &QComboBox::currentIndexChanged, this, [this](int choice) {
    customWidth_->setEnabled(choice == kCustomScreenChoice);
    customHeight_->setEnabled(choice == kCustomScreenChoice);
    Apply(logic_->SetScreenChoice(choice));
    ShowCustomSize();
    if (onScreenChanged) onScreenChanged(logic_->Screen());
  });
  const auto customSize = [this] {
    Apply(logic_->SetCustomSize(customWidth_->value(), customHeight_->value()));
    if (onScreenChanged) onScreenChanged(logic_->Screen());
  };
  connect(customWidth_, &QSpinBox::valueChanged, this, customSize);
  connect(customHeight_, &QSpinBox::valueChanged, this, customSize);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this](int choice) {
    const bool centred = choice == kCentredChoice;
    logic_->SetAlignment(centred ? GameAlignment::Centre : GameAlignment::Left);
    Apply(logic_->SetKind(centred ? GameTextKind::Plain : static_cast<GameTextKind>(choice)));
  });
  connect(colours_, &QButtonGroup::idClicked, this, [this](int colour) { Apply(logic_->SetColour(colour)); });
  connect(small_, &QCheckBox::toggled, this, [this](bool small) { Apply(logic_->SetSmall(small)); });
  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { ZoomChosen(); });
  connect(square_, &QPushButton::clicked, this, [this] {
    const std::optional<ResolutionTexts> fields = logic_->SquareResolution();
    if (fields && onResolutionChosen) onResolutionChosen(*fields);
  });
  scroll_->viewport()->installEventFilter(this);
  connect(boxes_, &QCheckBox::toggled, view_, &GameScreenView::SetShowBoxes);
  connect(save_, &QPushButton::clicked, this, [this] { SaveImage(); });
  view_->onGlyphClicked = [this](int entry) {
    if (onGlyphClicked) onGlyphClicked(entry);
  };

  Apply(logic_->SetText(text_->toPlainText().toStdU32String()));
  ZoomChosen();
  resize(OpeningSize(screen()->availableGeometry().size()));
}

QSize GamePreviewWindow::OpeningSize(const QSize& room) const {
  QSize size = sizeHint();
  // A wrapped list needs the height it takes at that width.
  if (hasHeightForWidth()) size.setHeight(std::max(size.height(), heightForWidth(size.width())));
  return size.boundedTo(room).expandedTo(minimumSizeHint());
}

bool GamePreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) FitScreen();
  return QWidget::eventFilter(watched, event);
}

void GamePreviewWindow::ZoomChosen() {
  const double zoom = zoom_->currentData().toDouble();
  // Fitted, the screen never needs scrolling; scroll bars would only take room from it.
  const Qt::ScrollBarPolicy bars = zoom == kFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  scroll_->setHorizontalScrollBarPolicy(bars);
  scroll_->setVerticalScrollBarPolicy(bars);
  if (zoom == kFit) {
    FitScreen();
  } else {
    view_->SetScale(zoom);
  }
}

// Fit: the largest whole zoom at which the whole screen is in the window, smooth below 1x.
void GamePreviewWindow::FitScreen() {
  if (zoom_->currentData().toDouble() != kFit) return;
  const QSize room = scroll_->viewport()->size();
  const GameScreen screen = logic_->Screen();
  if (room.isEmpty() || screen.width < 1 || screen.height < 1) return;
  const double zoom = FitZoom(room.width(), room.height(), screen, GameScreenView::kLargestZoom);
  view_->SetScale(zoom);
  const QString text = QString::fromStdString(FitZoomText(zoom));
  if (zoom_->itemText(0) != text) zoom_->setItemText(0, text);
}

GamePreviewWindow::~GamePreviewWindow() = default;

void GamePreviewWindow::ShowAsChecked(const QString& typed) {
  kind_->setCurrentIndex(kCentredChoice);
  text_->setPlainText(typed);
}

// The size fields show the logic's custom size, which follows a listed screen; written back
// without asking the logic again.
void GamePreviewWindow::ShowCustomSize() {
  const QSignalBlocker widthQuiet(customWidth_);
  const QSignalBlocker heightQuiet(customHeight_);
  customWidth_->setValue(logic_->Controls().customWidth);
  customHeight_->setValue(logic_->Controls().customHeight);
}

QAbstractButton* GamePreviewWindow::ColourSwatch(int colour) const { return colours_->button(colour); }

void GamePreviewWindow::EntryChanged(int entry) { Apply(logic_->EntryChanged(entry), Change::Store); }

void GamePreviewWindow::AllEntriesChanged() { Apply(logic_->SourcesChanged(), Change::Store); }

void GamePreviewWindow::TextsChanged() { Apply(logic_->SourcesChanged(), Change::Store); }

void GamePreviewWindow::SetPicture(const QImage& picture) { view_->SetPicture(picture); }

void GamePreviewWindow::SetSelectedEntry(int entry) { Apply(logic_->SetSelectedEntry(entry)); }

void GamePreviewWindow::Apply(const PreviewRedraw& redraw, Change change) {
  view_->Redraw(redraw);
  FitScreen();  // the screen may have another size
  ShowFindings(change);
}

void GamePreviewWindow::ShowFindings(Change change) {
  const GamePreviewControls& c = logic_->Controls();
  // Most stores change nothing listed: the labels are left alone then.
  const bool sameButCutOff =
      shown_ && shown_->modeText == c.modeText && shown_->factorsText == c.factorsText &&
      shown_->squareOffered == c.squareOffered && shown_->failure == c.failure && shown_->notInTable == c.notInTable &&
      shown_->notCut == c.notCut && shown_->undrawableCodes == c.undrawableCodes &&
      shown_->notInTableLines == c.notInTableLines && shown_->notCutLines == c.notCutLines &&
      shown_->undrawableLines == c.undrawableLines && shown_->withoutGlyphNotes == c.withoutGlyphNotes;
  if (sameButCutOff && shown_->cutOffNotes == c.cutOffNotes) return;
  // A store that only makes cut-off lines wider or narrower (a nudge repeating, a cut being
  // dragged) says so once the stores pause: laying the list out anew at every store would cost
  // many times the store.
  if (sameButCutOff && change == Change::Store) {
    lateNotes_->start();
    return;
  }
  lateNotes_->stop();
  shown_ = c;
  const QString mode = ToQString(c.modeText);
  if (mode_->text() != mode) mode_->setText(mode);
  const QString factors = ToQString(c.factorsText);
  if (factors_->text() != factors) factors_->setText(factors);
  square_->setEnabled(c.squareOffered);

  QStringList lines;
  if (!c.failure.empty()) lines << ToQString(c.failure);
  if (!c.notInTable.empty()) {
    lines << QStringLiteral("Characters not in the table: ") +
                 WithLines(c.notInTable, c.notInTableLines, [](const std::string& name) { return ToQString(name); });
  }
  if (!c.notCut.empty()) {
    lines << QStringLiteral("Entries not cut: ") +
                 WithLines(c.notCut, c.notCutLines, [](int entry) { return ToQString(GlyphCatalogue::Name(entry)); });
  }
  if (!c.undrawableCodes.empty()) {
    QString codes = QStringLiteral("Codes the game cannot draw: ") +
                    WithLines(c.undrawableCodes, c.undrawableLines, [](std::uint8_t code) { return QString::number(code); });
    if (std::any_of(c.undrawableCodes.begin(), c.undrawableCodes.end(), [](std::uint8_t code) { return code >= 128; })) {
      codes += QStringLiteral(" (the hatched gaps: the game's text routine (PrintString) draws a record from outside "
                              "the table there and moves the rest of the line by its width)");
    }
    lines << codes;
  }
  if (!c.withoutGlyphNotes.empty()) {
    lines << QStringLiteral("Lines without a glyph:");
    for (const QString& note : Listed(c.withoutGlyphNotes)) lines << QStringLiteral("  ") + note;
  }
  lines << Listed(c.cutOffNotes);
  // Set only on a change: a new text lays the window out again.
  const QString shown = lines.join(QLatin1Char('\n'));
  if (lists_->text() != shown) lists_->setText(shown);
  // As high as its lines, up to kListLines of them; set only on a change, as it lays the window
  // out again.
  const int height =
      static_cast<int>(std::min<qsizetype>(lines.size(), kListLines)) * lists_->fontMetrics().lineSpacing() + kListSlack;
  if (!lines.isEmpty() && listsArea_->height() != height) listsArea_->setFixedHeight(height);
  if (listsArea_->isVisibleTo(this) == lines.isEmpty()) listsArea_->setVisible(!lines.isEmpty());
}

void GamePreviewWindow::SaveImage() {
  const QImage image = view_->ScreenImage();
  const std::optional<std::string> chosen = platform_.ShowSaveDialog({kSaveImageTitle, "", "PNG image|*.png"});
  if (!chosen) return;
  QString path = ToQString(*chosen);
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  // Written as every other output is: a failure leaves the file that was there as it was.
  if (const std::string reason = SavePngSafely(image, FromQString(path)); !reason.empty()) {
    platform_.Show("The image could not be saved to " + FromQString(QDir::toNativeSeparators(path)) + ".\n\n" + reason,
                   kSaveImageTitle, MessageButtons::Ok, MessageIcon::Warning);
  }
}

}  // namespace tesnik
