// Main window: start-up and closing, Load BMP, Patch, Quit, the resolution buttons, the
// parameter fields and the notice label.
#include "ui/main/form1.h"

#include <utility>

#include "core/number_text.h"
#include "patch/patcher.h"
#include "ui/magnifier/form2.h"

namespace tesnik {

namespace {

constexpr const char* kBitmapDialogTitle = "Load reference font bitmap";
constexpr const char* kBitmapFilter =
    "Bitmaps (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif";

}  // namespace

Form1::Form1(EditorState& state, GlyphTable& table, Funct& funct, Platform& platform,
             QImage builtInFontSheet)
    : State(state), Table(table), Functions(funct), Services(platform) {
  C.Image1Picture = std::move(builtInFontSheet);
}

Form1::~Form1() = default;

void Form1::FormLoad() {
  // The canvas works in canvas units throughout, so its 256 x 256 scale needs no step here.
  SetListIndex(0);
  State.GameDirectory = Services.CurrentDirectory();
  // The first call creates and loads the magnifier, so it exists before its cursor is set.
  Magnifier();
  Magnifier().C.Picture1Cursor = kInvertingArrowCursor;
  C.Picture1Cursor = kInvertingArrowCursor;
  // Label5 in front of the preview: the view always draws it last.
  C.Visible = true;
}

void Form1::FormUnload() {
  UnloadMagnifier();
  unloaded_ = true;
}

void Form1::Command1Click() {
  const auto chosen =
      Services.ShowOpenDialog({kBitmapDialogTitle, State.LastBitmapFile, kBitmapFilter});
  // A cancelled dialog changes nothing.
  if (!chosen) return;
  const auto picture = Services.LoadPicture(*chosen);
  if (!picture) {
    Services.Show("Picture is not valid!", "Picture loading error", MessageButtons::Ok,
                  MessageIcon::Warning);
    // A failed load clears the background path but keeps the shown pictures and the last file.
    State.BackgroundPath.clear();
    return;
  }
  C.Image1Picture = *picture;
  // The canvas, the preview and the magnifier all show the new picture.
  C.Image3Picture = C.Image1Picture;
  Magnifier().C.Image1Picture = C.Image1Picture;
  State.BackgroundPath = *chosen;
  State.LastBitmapFile = *chosen;
}

void Form1::Command2Click() { PatchCommand(Table, State, Functions, Services); }

void Form1::Command3Click() {
  FormUnload();
  // The first call already reset form2_, so this call returns at once.
  UnloadMagnifier();  // already gone with the main window: nothing to do
}

void Form1::Command4Click() {
  SetText(ParameterField::Resolution1, "240");
  SetText(ParameterField::Resolution2, "512");
  // Both resolution buttons then ask for focus on Command8.
  C.FocusRequest = "Command8";
}

void Form1::Command7Click() {
  SetText(ParameterField::Resolution1, "600");
  SetText(ParameterField::Resolution2, "800");
  C.FocusRequest = "Command8";
}

void Form1::SetText(ParameterField field, const std::string& text) {
  std::string& stored = State.Parameter(field);
  // A field fires its change event only when its text really changes.
  if (stored == text) return;
  stored = text;
  if (field == ParameterField::Resolution1 || field == ParameterField::Resolution2) {
    // Only the two resolution fields affect the button colour.
    ApplyOldColourRule();
  }
}

void Form1::Text1LostFocus() { NormaliseField(ParameterField::Resolution1); }

void Form1::Text2LostFocus() { NormaliseField(ParameterField::Resolution2); }

void Form1::Text3LostFocus() { NormaliseField(ParameterField::BaselineAbs); }

void Form1::ApplyOldColourRule() {
  const double height = LenientParse(State.Resolution1);
  const double width = LenientParse(State.Resolution2);
  // Command4Click's "240" and "512" parse to exactly these values, so that button is highlighted.
  // Any other pair gives the plain colour.
  C.Command4BackColour = height == 240 && width == 512 ? kOldHighlight : kPlainButton;
}

void Form1::NormaliseField(ParameterField field) {
  // The field is parsed leniently and written back in the number format. SetText skips the store
  // when the text is already in that form.
  SetText(field, DoubleText(LenientParse(State.Parameter(field))));
}

void Form1::ShowNotice(const std::string& text, std::int16_t ticks) {
  State.NoticeTicks = ticks;
  C.Label3.Caption = text;
  C.Timer1Enabled = true;
  C.Label3.Visible = true;
}

// With one tick left, the next timer tick hides the notice.
void Form1::Label3Click() { State.NoticeTicks = 1; }

void Form1::Timer1Tick() {
  // For example, 3 ticks count down to 2, then 1, and the third tick hides the notice. A count of
  // 0 or less hides it on the first tick.
  const int left = State.NoticeTicks - 1;
  if (left > 0) {
    State.NoticeTicks = static_cast<std::int16_t>(left);
    return;
  }
  State.NoticeTicks = 0;
  C.Label3.Visible = false;
  C.Timer1Enabled = false;
}

Form2& Form1::Magnifier() {
  // The magnifier is created lazily and loaded once. UnloadMagnifier resets it, so a later call
  // builds a new one.
  if (!form2_) {
    form2_ = std::make_unique<Form2>(*this);
    form2_->FormLoad();
  }
  return *form2_;
}

void Form1::UnloadMagnifier() {
  if (!form2_) return;
  form2_->FormUnload();
  form2_.reset();
}

}  // namespace tesnik
