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
    "Bitmaps (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|Font picture (*.pc)|*.pc";
constexpr const char* kLoadingErrorTitle = "Picture loading error";
constexpr const char* kNotValidMessage = "Picture is not valid!";
constexpr const char* kTooLargeMessage =
    "Picture is too large! Tesnik loads pictures up to 16384 x 16384 pixels.";

}  // namespace

MainWindowLogic::MainWindowLogic(EditorState& state, GlyphTable& table, Platform& platform,
             QImage builtInFontSheet)
    : State(state), Table(table), Services(platform), patchCommand_(platform) {
  C.referencePicture = std::move(builtInFontSheet);
  committedTexts_ = Texts();
}

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::Load() {
  // The canvas works in canvas units throughout, so its 256 x 256 scale needs no step here.
  SetListIndex(0);
  State.GameDirectory = Services.CurrentDirectory();
  Magnifier();
  Magnifier().C.viewCursor = kInvertingArrowCursor;
  C.canvasCursor = kInvertingArrowCursor;
  // The baseline readout in front of the preview: the view always draws it last.
  C.Visible = true;
}

void MainWindowLogic::Unload() {
  UnloadMagnifier();
  unloaded_ = true;
}

void MainWindowLogic::LoadPictureClicked() {
  const auto chosen =
      Services.ShowOpenDialog({kBitmapDialogTitle, State.LastBitmapFile, kBitmapFilter});
  if (chosen) LoadPictureFrom(*chosen);
}

void MainWindowLogic::LoadPictureFrom(const std::string& path) {
  const LoadedPicture loaded = Services.LoadPicture(path);
  if (!loaded.Loaded()) {
    // The picture on screen stays, and so does the path that names it.
    std::string text = loaded.problem == PictureProblem::TooLarge ? kTooLargeMessage : kNotValidMessage;
    if (!loaded.reason.empty()) text += "\r\n" + loaded.reason;
    Services.Show(text, kLoadingErrorTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  ShowPicture(loaded);
  State.BackgroundPath = path;
  State.LastBitmapFile = path;
}

void MainWindowLogic::ShowPicture(const LoadedPicture& loaded) {
  C.referencePicture = loaded.picture;
  C.previewPicture = C.referencePicture;
  Magnifier().C.magnifiedPicture = C.referencePicture;
  if (loaded.incomplete) ShowNotice(" Picture is incomplete! ", 30);
}

void MainWindowLogic::PatchClicked() {
  // A good patch says so, the way stores do: silence would look like a failure.
  if (patchCommand_.Run(Table, State)) ShowNotice(" EXE patched! ", 30);
}

void MainWindowLogic::QuitClicked() {
  if (!QuitConfirmed()) return;
  Unload();
  UnloadMagnifier();  // already gone with the main window: nothing to do
}

void MainWindowLogic::OldClicked() { SetResolution("240", "512", "OLD resolution"); }

void MainWindowLogic::NewClicked() { SetResolution("600", "800", "NEW resolution"); }

void MainWindowLogic::SetResolution(const char* height, const char* width, const char* step) {
  CommitFieldEdits();
  const ParameterTexts before = Texts();
  SetText(ParameterField::Resolution1, height);
  SetText(ParameterField::Resolution2, width);
  RecordTexts(before, step);
  C.focusSinkRequested = true;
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
  // What was typed becomes one step once the field is left; while it has the focus, the
  // field keeps its own undo.
  CommitFieldEdits();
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
    magnifier_ = std::make_unique<MagnifierLogic>(State, Cut, Services, *this);
    magnifier_->Load();
  }
  return *magnifier_;
}

void MainWindowLogic::UnloadMagnifier() {
  if (!magnifier_) return;
  magnifier_->Unload();
  magnifier_.reset();
}

}  // namespace tesnik
