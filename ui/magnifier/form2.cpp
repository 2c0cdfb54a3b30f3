// STUB: Magnifier window. To be replaced.
#include "ui/magnifier/form2.h"

#include "ui/main/form1.h"

namespace tesnik {

Form2::Form2(Form1& owner) : owner_(owner) {}

void Form2::FormLoad() {}

void Form2::FormUnload() {}

void Form2::PanMagnifier(float, float) {}

void Form2::SetCheck1(std::int16_t value) { C.Check1Value = value; }

void Form2::Check1Click() {}

void Form2::SelectOption1(int index) { C.Option1Index = index; }

void Form2::Option1Click(int) {}

void Form2::Picture1MouseDown(int, int, float, float) {}

void Form2::Picture1MouseMove(int, int, float, float) {}

}  // namespace tesnik
