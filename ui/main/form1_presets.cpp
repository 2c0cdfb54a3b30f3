// STUB: Main window: Save preset and Load preset. To be replaced.
#include "ui/main/form1.h"

#include "ui/magnifier/form2.h"

namespace tesnik {

void Form1::Command5Click() {}

void Form1::Command6Click() {}

void Form1::ReloadBackground(const std::string&) {}

void Form1::SetParameterText(ParameterField field, const std::string& text) { SetText(field, text); }

void Form1::SetRulerTop(int, std::int16_t) {}

void Form1::SetMagnifierAxes(std::int16_t) {}

void Form1::SelectMagnifierColour(std::int16_t) {}

}  // namespace tesnik
