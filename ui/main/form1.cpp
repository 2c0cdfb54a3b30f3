// STUB: Main window: start-up, commands, parameter fields, notice. To be replaced.
#include "ui/main/form1.h"

#include <utility>
#include "ui/magnifier/form2.h"

namespace tesnik {

Form1::Form1(EditorState& state, GlyphTable& table, Funct& funct, Platform& platform, QImage builtInFontSheet)
    : State(state), Table(table), Functions(funct), Services(platform) {
  C.Image1Picture = std::move(builtInFontSheet);
}

Form1::~Form1() = default;

void Form1::FormLoad() {}

void Form1::FormUnload() { unloaded_ = true; }

void Form1::Command1Click() {}

void Form1::Command2Click() {}

void Form1::Command3Click() {}

void Form1::Command4Click() {}

void Form1::Command7Click() {}

void Form1::SetText(ParameterField field, const std::string& text) { State.Parameter(field) = text; }

void Form1::Text1LostFocus() {}

void Form1::Text2LostFocus() {}

void Form1::Text3LostFocus() {}

void Form1::ShowNotice(const std::string&, std::int16_t) {}

void Form1::Label3Click() {}

void Form1::Timer1Tick() {}

void Form1::ApplyOldColourRule() {}

void Form1::NormaliseField(ParameterField) {}

Form2& Form1::Magnifier() {
  if (!form2_) form2_ = std::make_unique<Form2>(*this);
  return *form2_;
}

void Form1::UnloadMagnifier() { form2_.reset(); }

}  // namespace tesnik
