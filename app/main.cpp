#include <QApplication>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "patch/funct.h"
#include "ui/main/form1.h"
#include "ui/main/form1_window.h"
#include "ui/qt_platform.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Both windows close on Quit or the main window's close box; the program then ends.
  QApplication::setQuitOnLastWindowClosed(false);

  tesnik::EditorState state;
  tesnik::GlyphTable table;
  tesnik::QtPlatform platform;
  tesnik::Funct funct(platform);
  tesnik::Form1 form1(state, table, funct, platform, tesnik::BuiltInFontSheet());
  tesnik::Form1Window window(form1);
  window.Start();
  if (form1.Unloaded()) return 0;
  return QApplication::exec();
}
