// STUB: Main window: the logo's pointer animation and the version reveal. To be replaced.
#include "ui/main/form1.h"


namespace tesnik {

void Form1::Image2MouseDown(int, int, float, float) {}

void Form1::Image2MouseUp(int, int, float, float) {}

void Form1::Timer2Tick() {}

void Form1::Timer3Tick() {}

}  // namespace tesnik
