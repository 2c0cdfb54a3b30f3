// Main window: start-up and closing, Load BMP, Patch, Quit, the resolution buttons, the
// parameter fields and the notice label.
#include "ui/main/main_window_logic.h"

#include <utility>

#include "core/number_text.h"
#include "ui/magnifier/magnifier_logic.h"

namespace tesnik {

namespace {

constexpr const char* kBitmapDialogTitle = "Load reference font bitmap";
constexpr const char* kBitmapFilter =
    "Bitmaps (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif";

}  // namespace

MainWindowLogic::MainWindowLogic(EditorState& state, GlyphTable& table, Platform& platform,
             QImage builtInFontSheet)
    : State(state), Table(table), Services(platform), patchCommand_(platform) {
  C.referencePicture = std::move(builtInFontSheet);
}

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::FormLoad() {
  // The canvas works in canvas units throughout, so its 256 x 256 scale needs no step here.
  SetListIndex(0);
  State.GameDirectory = Services.CurrentDirectory();
  Magnifier();
  Magnifier().C.viewCursor = kInvertingArrowCursor;
  C.canvasCursor = kInvertingArrowCursor;
  // The baseline readout in front of the preview: the view always draws it last.
  C.Visible = true;
}

void MainWindowLogic::FormUnload() {
  UnloadMagnifier();
  unloaded_ = true;
}

void MainWindowLogic::LoadPictureClicked() {
  const auto chosen =
      Services.ShowOpenDialog({kBitmapDialogTitle, State.LastBitmapFile, kBitmapFilter});
  if (!chosen) return;
  const auto picture = Services.LoadPicture(*chosen);
  if (!picture) {
    Services.Show("Picture is not valid!", "Picture loading error", MessageButtons::Ok,
                  MessageIcon::Warning);
    State.BackgroundPath.clear();
    return;
  }
  C.referencePicture = *picture;
  C.previewPicture = C.referencePicture;
  Magnifier().C.magnifiedPicture = C.referencePicture;
  State.BackgroundPath = *chosen;
  State.LastBitmapFile = *chosen;
}

void MainWindowLogic::PatchClicked() {
  // A good patch says so, the way stores do: silence would look like a failure.
  if (patchCommand_.Run(Table, State)) ShowNotice(" EXE patched! ", 30);
}

void MainWindowLogic::QuitClicked() {
  FormUnload();
  UnloadMagnifier();  // already gone with the main window: nothing to do
}

void MainWindowLogic::OldClicked() {
  SetText(ParameterField::Resolution1, "240");
  SetText(ParameterField::Resolution2, "512");
  C.FocusRequest = "Command8";
}

void MainWindowLogic::NewClicked() {
  SetText(ParameterField::Resolution1, "600");
  SetText(ParameterField::Resolution2, "800");
  C.FocusRequest = "Command8";
}

void MainWindowLogic::SetText(ParameterField field, const std::string& text) {
  std::string& stored = State.Parameter(field);
  // A field fires its change event only when its text really changes.
  if (stored == text) return;
  stored = text;
  if (field == ParameterField::Resolution1 || field == ParameterField::Resolution2) {
    ApplyOldColourRule();
  }
}

void MainWindowLogic::FieldLostFocus(ParameterField field) {
  if (field == ParameterField::Resolution1 || field == ParameterField::Resolution2 ||
      field == ParameterField::BaselineAbs) {
    NormaliseField(field);
  }
}

void MainWindowLogic::ApplyOldColourRule() {
  const double height = LenientParse(State.Resolution1);
  const double width = LenientParse(State.Resolution2);
  C.oldButtonColour = height == 240 && width == 512 ? kOldHighlight : kPlainButton;
}

void MainWindowLogic::NormaliseField(ParameterField field) {
  SetText(field, DoubleText(LenientParse(State.Parameter(field))));
}

void MainWindowLogic::ShowNotice(const std::string& text, std::int16_t ticks) {
  State.NoticeTicks = ticks;
  C.notice.Caption = text;
  C.noticeTimerEnabled = true;
  C.notice.Visible = true;
}

void MainWindowLogic::NoticeClicked() { State.NoticeTicks = 1; }

void MainWindowLogic::NoticeTick() {
  const int left = State.NoticeTicks - 1;
  if (left > 0) {
    State.NoticeTicks = static_cast<std::int16_t>(left);
    return;
  }
  State.NoticeTicks = 0;
  C.notice.Visible = false;
  C.noticeTimerEnabled = false;
}

MagnifierLogic& MainWindowLogic::Magnifier() {
  if (!magnifier_) {
    magnifier_ = std::make_unique<MagnifierLogic>(*this);
    magnifier_->FormLoad();
  }
  return *magnifier_;
}

void MainWindowLogic::UnloadMagnifier() {
  if (!magnifier_) return;
  magnifier_->FormUnload();
  magnifier_.reset();
}

}  // namespace tesnik
