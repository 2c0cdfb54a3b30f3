#include "bench/startup_session.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QWindow>

#include "core/parameter_texts.h"
#include "core/glyph_catalogue.h"
#include "core/glyph_table.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"
#include "ui/qt_platform.h"
#include "ui/resources.h"

namespace tesnik {
namespace {

// The main window's widgets in plain Qt. The magnifier is a hidden tool window, as in Tesnik.
class BareWindow : public QWidget {
 public:
  BareWindow() {
    // The menu bar: the editor's menus with as many items, separators and submenus, as its
    // menu table gives them.
    auto* bar = new QMenuBar(this);
    for (const MenuOutline& outline : MenuBarOutline()) {
      QMenu* menu = bar->addMenu(outline.title);
      for (int i = 0; i < outline.commands; ++i) menu->addAction(QStringLiteral("Item %1").arg(i));
      for (int i = 0; i < outline.separators; ++i) menu->addSeparator();
      for (const int rows : outline.submenuRows) {
        QMenu* submenu = menu->addMenu(QStringLiteral("Submenu"));
        for (int i = 0; i < rows; ++i) submenu->addAction(QStringLiteral("Item %1").arg(i));
      }
    }
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, 711, barHeight);
    setFixedSize(711, barHeight + 591 + 22);  // the menu bar, the laid-out area, the status line
    for (int i = 0; i < 16; ++i) new QLabel(QStringLiteral("Label %1").arg(i), this);
    auto* toggle = new QPushButton(this);
    toggle->setCheckable(true);
    auto* canvas = new QFrame(this);
    canvas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    canvas->setGeometry(8, 39, 516, 516);
    QImage sheet(256, 256, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    auto* picture = new QLabel(canvas);
    picture->setPixmap(QPixmap::fromImage(sheet.scaled(512, 512)));
    picture->setGeometry(2, 2, 512, 512);
    auto* list = new QListWidget(this);
    list->setGeometry(536, 16, 161, 281);
    for (int i = 0; i < GlyphTable::kCount; ++i) {
      list->addItem(QString::fromStdString(GlyphCatalogue::Caption(i)));
    }
    list->setCurrentRow(0);
    new QWidget(this);  // the alignment panel
    for (int i = 0; i < 7; ++i) new QLineEdit(QStringLiteral("0"), this);
    for (int i = 0; i < 8; ++i) new QPushButton(QStringLiteral("Command%1").arg(i + 1), this);
    (new QLabel(this))->setGeometry(0, 591, 711, 22);  // the status line
    magnifier_.setWindowFlags(Qt::Tool);
    magnifier_.setFixedSize(260, 281);
    auto* view = new QFrame(&magnifier_);
    view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    view->setGeometry(0, 0, 260, 260);
    for (int i = 0; i < 4; ++i) new QPushButton(&magnifier_);
  }

 private:
  QWidget magnifier_;
};

// Waits for the window to be exposed, then lets its first paint through.
void WaitUntilShown(QWidget& window) {
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

}  // namespace

void ShowStartupWindow(std::string_view variant) {
  QApplication::setQuitOnLastWindowClosed(false);
  if (variant == "bare") {
    BareWindow window;
    window.show();
    WaitUntilShown(window);
    return;
  }
  QtPlatform platform;
  MainWindowLogic mainLogic(platform, BuiltInFontSheet());
  QSettings settings(QDir::temp().filePath(QStringLiteral("tesnik_startup_bench.ini")), QSettings::IniFormat);
  mainLogic.AttachSettings(settings);  // read once, as the editor's start does
  MainWindow window(mainLogic, settings);
  window.Start();
  WaitUntilShown(window);
}

}  // namespace tesnik
