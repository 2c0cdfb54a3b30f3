// STUB: Main window: the magnifier toggle. To be replaced.
#include "ui/main/form1.h"

#include "ui/magnifier/form2.h"

namespace tesnik {

void Form1::SetCheck1(std::int16_t value) { C.Check1Value = value; }

void Form1::Check1Click() {}

}  // namespace tesnik
