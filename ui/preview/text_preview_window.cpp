/*
 * Shows the sample text as the glyph table and the editor's parameter fields would set it. Each
 * edit of the text is saved to the settings and lays the text out again through Refresh. Refresh
 * passes the layout from LayOutText to a TextRenderingView inside a scroll area, then lists under
 * it the characters that are not in the table or not cut. Zoom and box display only change how the
 * view paints. Clicks on the view are passed on through onGlyphClicked. The owner calls Refresh
 * when the table or the parameters change, and passes the picture and the selection through to the
 * view.
 */
#include "ui/preview/text_preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "ui/preview/text_layout.h"
#include "ui/preview/text_rendering_view.h"
#include "ui/qt_glue.h"

namespace tesnik {

namespace {
// This is an index into the zoom list, whose items are 1x to 4x, so index 1 selects 2x.
constexpr int kDefaultZoomChoice = 1;  // 2x

// Names are joined with single spaces; Refresh puts a label in front of them.
QString JoinedNames(const std::vector<std::string>& names) {
  QStringList shown;
  for (const std::string& name : names) shown << ToQString(name);
  return shown.join(QLatin1Char(' '));
}
}  // namespace

const QString TextPreviewWindow::kTextKey = QStringLiteral("preview/text");
const QString TextPreviewWindow::kGeometryKey = QStringLiteral("preview/geometry");
const QString TextPreviewWindow::kDefaultText = QStringLiteral(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
    "abcdefghijklmnopqrstuvwxyz\n"
    "0123456789 .,:;!?'\"()-+/*=%&#$@<>\n"
    "The quick brown fox jumps over the lazy dog.");

// rendering_ is created without a parent; scroll_->setWidget below takes ownership of it.
TextPreviewWindow::TextPreviewWindow(const GlyphTable& table, const EditorState& state, QSettings& settings,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool),
      table_(table),
      state_(state),
      settings_(settings),
      text_(new QPlainTextEdit(this)),
      zoom_(new QComboBox(this)),
      boxes_(new QCheckBox(QStringLiteral("Show boxes"), this)),
      space_(new QSpinBox(this)),
      scroll_(new QScrollArea(this)),
      rendering_(new TextRenderingView),
      missing_(new QLabel(this)),
      save_(new QPushButton(QStringLiteral("Save image..."), this)) {
  setWindowTitle(QStringLiteral("Text preview"));

  // The text is set before textChanged is connected, so restoring it neither writes the settings
  // back nor calls Refresh before the other widgets exist.
  text_->setPlainText(settings_.value(kTextKey, kDefaultText).toString());
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setTabChangesFocus(true);
  text_->setToolTip(QStringLiteral("Characters without one of their own are typed by name in braces: {Cross} "
                                   "{Square} {Circle} {Triangle} {Up} {Left} {Down} {Right} {R1} {R2} {L1} {L2} "
                                   "{Comma above}"));
  // The edit is capped at six lines of its own font so that the rendering keeps most of the
  // window.
  text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 6);

  // Each item's data holds its factor; the view clamps any value to 1 to 4.
  for (int zoom = 1; zoom <= 4; ++zoom) zoom_->addItem(QStringLiteral("%1x").arg(zoom), zoom);
  zoom_->setCurrentIndex(kDefaultZoomChoice);
  rendering_->SetZoom(zoom_->currentData().toInt());

  // 0 (Auto) gives a blank the drawn width of "i" with its added pixels.
  space_->setRange(0, 999);
  // The special text shows at the minimum, 0. Refresh passes no space width for 0, and the layout
  // then falls back to the width of "i".
  space_->setSpecialValueText(QStringLiteral("Auto"));
  space_->setSuffix(QStringLiteral(" units"));
  space_->setValue(0);

  scroll_->setWidget(rendering_);
  // The view sets its own fixed size for each layout and zoom; the scroll area must not stretch
  // it, and shows scroll bars instead.
  scroll_->setWidgetResizable(false);
  scroll_->setBackgroundRole(QPalette::Dark);

  // Plain text keeps typed characters such as "<" from being read as markup.
  missing_->setTextFormat(Qt::PlainText);
  missing_->setWordWrap(true);
  // Selectable, so the listed characters can be copied.
  missing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette warning = missing_->palette();
  warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
  missing_->setPalette(warning);

  auto* controls = new QHBoxLayout;
  auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
  zoomLabel->setBuddy(zoom_);
  auto* spaceLabel = new QLabel(QStringLiteral("S&pace width:"), this);
  spaceLabel->setBuddy(space_);
  controls->addWidget(zoomLabel);
  controls->addWidget(zoom_);
  controls->addSpacing(12);
  controls->addWidget(boxes_);
  controls->addSpacing(12);
  controls->addWidget(spaceLabel);
  controls->addWidget(space_);
  controls->addStretch(1);
  controls->addWidget(save_);

  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
  column->addLayout(controls);
  column->addWidget(scroll_, 1);
  column->addWidget(missing_);

  // All connections come after the initial values, so setting the zoom index and space value above
  // fires no handler.
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    settings_.setValue(kTextKey, text_->toPlainText());
    Refresh();
  });
  // Zoom changes only the view's scale; the layout is in canvas units and needs no new layout.
  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { rendering_->SetZoom(zoom_->currentData().toInt()); });
  connect(boxes_, &QCheckBox::toggled, rendering_, &TextRenderingView::SetShowBoxes);
  connect(space_, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(save_, &QPushButton::clicked, this, [this] { SaveImage(); });
  // The window's callback is looked up at each click, so the owner may set onGlyphClicked after
  // construction.
  rendering_->onGlyphClicked = [this](int index) {
    if (onGlyphClicked) onGlyphClicked(index);
  };

  resize(560, 440);
  // The first layout, so the view has a size before the window is shown.
  Refresh();
}

void TextPreviewWindow::SetPicture(const QImage& picture) { rendering_->SetPicture(picture); }

void TextPreviewWindow::SetSelectedIndex(int index) { rendering_->SetSelectedIndex(index); }

// The parameter fields go in as typed; LayOutText parses and clamps them itself.
void TextPreviewWindow::Refresh() {
  LayoutParameters parameters;
  parameters.addPixelsLeft = state_.AddPixelsLeft;
  parameters.addPixelsRight = state_.AddPixelsRight;
  parameters.baselineAbs = state_.BaselineAbs;
  // A value of 0 (Auto) leaves spaceWidth unset.
  if (space_->value() > 0) parameters.spaceWidth = space_->value();
  rendering_->SetLayout(LayOutText(text_->toPlainText().toStdU32String(), table_, parameters));

  // The layout is read back from the view, and the window keeps no copy of its own.
  const TextLayout& layout = rendering_->Layout();
  QStringList lines;
  if (!layout.notInTable.empty()) lines << QStringLiteral("not in the table: ") + JoinedNames(layout.notInTable);
  if (!layout.notCut.empty()) lines << QStringLiteral("not cut yet: ") + JoinedNames(layout.notCut);
  // Set only on a change: a new text lays the window out again.
  const QString missing = lines.join(QLatin1Char('\n'));
  if (missing_->text() != missing) missing_->setText(missing);
  // The label is hidden when both lists are empty. isVisibleTo(this) compares against this window,
  // so the check works even while the window itself is hidden.
  if (missing_->isVisibleTo(this) == lines.isEmpty()) missing_->setVisible(!lines.isEmpty());
}

void TextPreviewWindow::SaveImage() {
  // An empty size means a zero width or height. Empty text, or text of line breaks only, has width
  // 0.
  if (rendering_->sizeHint().isEmpty()) {
    QMessageBox::information(this, QStringLiteral("Save image"),
                             QStringLiteral("There is nothing to save: the sample text is empty."));
    return;
  }
  // Render returns a null image when it cannot allocate the image.
  const QImage image = rendering_->Render();
  if (image.isNull()) {
    QMessageBox::warning(this, QStringLiteral("Save image"),
                         QStringLiteral("The rendering is too large to make an image of in memory. "
                                        "Choose a smaller zoom or a shorter text."));
    return;
  }
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save image"), QString(),
                                              QStringLiteral("PNG image (*.png)"));
  if (path.isEmpty()) return;
  // A name typed without a suffix gets ".png"; the writer writes PNG whatever the suffix.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
  QImageWriter writer(path, "png");
  if (!writer.write(image)) {
    QMessageBox::warning(this, QStringLiteral("Save image"),
                         QStringLiteral("The image could not be saved to %1.\n\n%2")
                             .arg(QDir::toNativeSeparators(path), writer.errorString()));
  }
}

}  // namespace tesnik
