// Main window: start-up and closing, Load BMP, Patch, Quit, the resolution buttons, the
// parameter fields, the notice label, files dropped onto the window, and what the window
// shows of the document's picture and texts.
#include "ui/main/main_window_logic.h"

#include <algorithm>
#include <filesystem>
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

bool IsPresetFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".tps";
}

}  // namespace

MainWindowLogic::MainWindowLogic(EditorState& state, GlyphTable& table, Platform& platform,
             QImage builtInFontSheet)
    : State(state),
      Table(table),
      Services(platform),
      Document(state, table, std::move(builtInFontSheet)),
      patchCommand_(platform) {
  controls.referencePicture = Document.Picture();
  Document.AttachWindowSettings(this);
  QObject::connect(&Document, &EditDocument::PictureChanged, [this] { PictureChanged(); });
  QObject::connect(&Document, &EditDocument::TextChanged, [this](ParameterField field) { TextChanged(field); });
  QObject::connect(&Document, &EditDocument::EntryChanged, [this](int index) { EntryChanged(index); });
  QObject::connect(&Document, &EditDocument::AllEntriesChanged, [this] { AllEntriesChanged(); });
}

MainWindowLogic::~MainWindowLogic() = default;

void MainWindowLogic::Load() {
  // The canvas works in canvas units throughout, so its 256 x 256 scale needs no step here.
  SetListIndex(0);
  State.GameDirectory = Services.CurrentDirectory();
  Magnifier();
  Magnifier().controls.viewCursor = kInvertingArrowCursor;
  controls.canvasCursor = kInvertingArrowCursor;
  // The baseline readout in front of the preview: the view always draws it last.
  controls.Visible = true;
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
  Document.SetPicture(loaded.picture, path);
  State.LastBitmapFile = path;
  if (loaded.incomplete) ShowNotice(kIncompletePictureNotice);
}

void MainWindowLogic::PictureChanged() {
  // The canvas, the glyph preview and the magnifier all show the one picture.
  controls.referencePicture = Document.Picture();
  controls.previewPicture = controls.referencePicture;
  Magnifier().controls.magnifiedPicture = controls.referencePicture;
}

void MainWindowLogic::PatchClicked() {
  // A good patch says so, the way stores do: silence would look like a failure.
  if (patchCommand_.Run(Table, State)) ShowNotice(" EXE patched! ");
}

ToolContext MainWindowLogic::Tools(QWidget* parent, QSettings* settings) {
  return {Document, Services, State, *this, parent, settings};
}

void MainWindowLogic::QuitClicked() {
  if (!QuitConfirmed()) return;
  Unload();
}

void MainWindowLogic::OldClicked() { SetResolution("240", "512", "OLD resolution"); }

void MainWindowLogic::NewClicked() { SetResolution("600", "800", "NEW resolution"); }

void MainWindowLogic::SetResolution(const char* height, const char* width, const char* step) {
  Document.CommitTypedTexts();
  ParameterTexts texts = Document.Texts();
  texts[static_cast<std::size_t>(ParameterField::Resolution1)] = height;
  texts[static_cast<std::size_t>(ParameterField::Resolution2)] = width;
  Document.ChangeTexts(texts, step);
  controls.focusSinkRequested = true;
}

void MainWindowLogic::SetText(ParameterField field, const std::string& text) { Document.TypeText(field, text); }

void MainWindowLogic::TextChanged(ParameterField field) {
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
  Document.CommitTypedTexts();
}

void MainWindowLogic::ApplyOldColourRule() {
  const double height = LenientParse(State.Resolution1);
  const double width = LenientParse(State.Resolution2);
  controls.oldButtonColour = height == 240 && width == 512 ? kOldHighlight : kPlainButton;
}

void MainWindowLogic::NormaliseField(ParameterField field) {
  SetText(field, DoubleText(LenientParse(State.Parameter(field))));
}

void MainWindowLogic::ShowNotice(const std::string& text, std::int16_t ticks) {
  State.NoticeTicks = ticks;
  controls.notice.Caption = text;
  controls.noticeTimerEnabled = true;
  controls.notice.Visible = true;
}

void MainWindowLogic::NoticeClicked() { State.NoticeTicks = 1; }

void MainWindowLogic::NoticeTick() {
  const int left = State.NoticeTicks - 1;
  if (left > 0) {
    State.NoticeTicks = static_cast<std::int16_t>(left);
    return;
  }
  State.NoticeTicks = 0;
  controls.notice.Visible = false;
  controls.noticeTimerEnabled = false;
}

bool MainWindowLogic::QuitConfirmed() {
  Document.CommitTypedTexts();
  if (!Document.Modified()) return true;
  switch (Services.Show("Save changes to the preset before quitting?", kProgramTitle,
                        MessageButtons::SaveDiscardCancel, MessageIcon::Question)) {
    case MessageAnswer::Save: return SavePresetInPlace();
    case MessageAnswer::Discard: return true;
    default: return false;
  }
}

void MainWindowLogic::FileDropped(const std::string& path) {
  if (IsPresetFile(path)) {
    LoadPresetFrom(path);
  } else {
    LoadPictureFrom(path);
  }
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
