// STUB: Main window: the baseline alignment panel. To be replaced.
#include "ui/main/form1.h"


namespace tesnik {

void Form1::Picture2MouseDown(int, int, float, float) {}

void Form1::Picture2MouseMove(int, int, float, float) {}

void Form1::DoBars(int, int, float, float) {}

}  // namespace tesnik
