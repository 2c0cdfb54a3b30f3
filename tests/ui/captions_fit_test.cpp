// Every caption of the main window and the magnifier shows whole in its control, drawn in the
// fonts the program takes on this platform (Wine's Tahoma under Wine, the free Tahoma or DejaVu
// on Linux): the controls keep their laid-out sizes and no caption is cut at an edge.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/main_window_fixture.h"
#include "ui/flat_button.h"
#include "ui/magnifier/magnifier_window.h"
#include "ui/qt_glue.h"

namespace tesnik {
namespace {

struct Caption {
  const QWidget* widget;
  QString text;
  QRect room;  // where the caption is drawn, in the widget's own pixels
};

// The shown captions of a window: its labels' texts and its flat buttons' captions. The status
// line is left out: it shortens a long outcome by design, with the whole in its tooltip.
std::vector<Caption> CaptionsOf(const QWidget& window, const QWidget* statusLine) {
  std::vector<Caption> captions;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label == statusLine || !label->isVisibleTo(&window) || label->text().isEmpty()) continue;
    captions.push_back({label, label->text(), label->contentsRect()});
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    const auto* flat = dynamic_cast<const FlatButton*>(button);
    if (flat == nullptr || !button->isVisibleTo(&window) || button->text().isEmpty()) continue;
    captions.push_back({button, button->text(), flat->CaptionArea()});
  }
  return captions;
}

// The pixels a caption takes: its advance, and its ink, which may reach past the advance.
QSize Taken(const Caption& caption) {
  const QFontMetrics metrics(caption.widget->font());
  const QRect ink = metrics.boundingRect(caption.text);
  return {std::max(metrics.horizontalAdvance(caption.text), ink.right() + 1), metrics.height()};
}

void ExpectEveryCaptionFits(const std::vector<Caption>& captions) {
  for (const Caption& caption : captions) {
    const QSize taken = Taken(caption);
    const QFontInfo face(caption.widget->font());
    EXPECT_LE(taken.width(), caption.room.width())
        << '"' << caption.text.toStdString() << "\" in " << face.family().toStdString() << " at stretch "
        << caption.widget->font().stretch();
    // A caption may reach into a button's inset border, never past the button.
    EXPECT_LE(taken.height(), caption.widget->height()) << '"' << caption.text.toStdString() << '"';
  }
}

using CaptionsFit = MainWindowWidgetFixture;

TEST_F(CaptionsFit, EveryCaptionOfTheMainWindowFitsItsControl) {
  window.Start();
  const std::vector<Caption> captions = CaptionsOf(window, window.StatusLine());
  std::vector<std::string> texts;
  for (const Caption& caption : captions) texts.push_back(caption.text.toStdString());
  // The captions the layout names, among them the three that once came out cut under Wine.
  for (const char* expected : {"Character list", "Baseline alignment", "Move baseline (absolute)",
                               "Compressed text factor", "Save preset", "Load preset"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  }
  ExpectEveryCaptionFits(captions);
}

TEST_F(CaptionsFit, EveryCaptionOfTheMagnifierFitsItsControl) {
  window.Start();
  const std::vector<Caption> captions = CaptionsOf(*window.Magnifier(), nullptr);
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0].text, QStringLiteral("AXES"));
  ExpectEveryCaptionFits(captions);
}

// A caption that fits keeps the window's font; one too wide takes the same face at the same
// size, narrowed.
TEST(FittingFont, NarrowsOnlyWhatDoesNotFit) {
  const QFont font = WindowFont(8.25);
  const QString text = QStringLiteral("Baseline alignment");
  const int width = QFontMetrics(font).horizontalAdvance(text);
  const struct {
    int room;
    bool narrowed;
  } cases[] = {{width + 4, false}, {width - 2, true}, {width * 4 / 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    const QFont fitted = FittingFont(font, text, c.room);
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), c.room);
    EXPECT_EQ(fitted.stretch() < 100 && fitted.stretch() != QFont::AnyStretch, c.narrowed);
    EXPECT_EQ(fitted.pixelSize(), font.pixelSize());
    EXPECT_EQ(QFontInfo(fitted).family(), QFontInfo(font).family());
  }
}

}  // namespace
}  // namespace tesnik
