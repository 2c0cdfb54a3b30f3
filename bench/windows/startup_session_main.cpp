#include <QApplication>
#include <cstring>

#include "bench/startup_session.h"

// `startup_session bare|tesnik`: one start-up session as a whole process, which ends once its
// window is shown, for timing from outside (bench/windows/startup.py under Wine).
int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "bare") != 0 && std::strcmp(argv[1], "tesnik") != 0)) return 2;
  QApplication app(argc, argv);
  tesnik::ShowStartupWindow(argv[1]);
  return 0;
}
