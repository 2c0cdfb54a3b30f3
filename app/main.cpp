#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <iostream>

#include "cli/command_line.h"
#include "cli/start_arguments.h"
#include "core/glyph_table.h"
#include "ui/main/main_window_logic.h"
#include "ui/main/main_window.h"
#include "ui/qt_glue.h"
#include "ui/qt_platform.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  // A command or an option runs the command line: no application object, no display.
  const tesnik::StartRequest start = tesnik::ClassifyStartArguments(argc, argv);
  if (start.commandLine) return tesnik::RunCommandLine(argc, argv, std::cout, std::cerr);
#ifdef Q_OS_LINUX
  // Without a display Qt would abort; a platform asked for by name is left to Qt.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::cerr << "The editor window needs a display, and none was found.\n"
                 "tesnik --help lists the commands that work without one.\n";
    return 1;
  }
#endif

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tesnik"));
  QApplication::setApplicationName(QStringLiteral("Tesnik"));
  // Both windows close on Quit or the main window's close box; the program then ends.
  QApplication::setQuitOnLastWindowClosed(false);

  tesnik::QtPlatform platform;
  tesnik::MainWindowLogic mainLogic(platform, tesnik::BuiltInFontSheet());
  QSettings settings;  // conveniences only: recent presets, the game executable, the preview's text
  mainLogic.AttachSettings(settings);
  tesnik::MainWindow window(mainLogic, settings);
  window.Start();
  if (mainLogic.Unloaded()) return 0;
  // Files named at the start open once the window shows, each as if dropped onto it.
  QTimer::singleShot(0, &window, [&] {
    for (const std::string& file : start.files) {
      tesnik::Guarded(&window, [&] { mainLogic.FileDropped(file); });
      window.SyncFromLogic();
    }
  });
  return QApplication::exec();
}
