// Main window: start-up and closing, Load BMP, Quit, the resolution buttons, the
// parameter fields, the notice label, files dropped onto the window, and what the window
// shows of the document's picture and texts.
#include "ui/main/main_window_logic.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/ascii_case.h"
#include "core/message_texts.h"
#include "core/number_text.h"
#include "ui/magnifier/magnifier_logic.h"

namespace tesnik {

namespace {

constexpr const char* kBitmapDialogTitle = "Load reference font bitmap";
constexpr const char* kBitmapFilter =
    "Bitmaps (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|GIF (*.gif)|*.gif|Font picture (*.pc)|*.pc";
constexpr const char* kLoadingErrorTitle = "Picture loading error";
constexpr const char* kTooLargeMessage =
    "Picture is too large! Tesnik loads pictures up to 16384 x 16384 pixels.";

// The extension is lowercased before the test, so "font.TPS" counts as a preset; a path with no
// extension gives an empty extension and loads as a picture.
bool IsPresetFile(const std::string& path) {
  return AsciiLower(std::filesystem::path(path).extension().string()) == ".tps";
}

}  // namespace

// The reference picture starts as the document's picture, which is built from the built-in sheet.
// Each document signal is routed to the handler that updates this window, and the connections end
// with document_, a member of this object.
MainWindowLogic::MainWindowLogic(Platform& platform, QImage builtInFontSheet)
    : platform_(platform), document_(std::move(builtInFontSheet)), patchCommand_(platform) {
  controls_.referencePicture = document_.Picture();
  QObject::connect(&document_, &EditDocument::RulersChanged, [this] { RulersChanged(); });
  QObject::connect(&document_, &EditDocument::MagnifierChanged, [this] { MagnifierSettingsChanged(); });
  QObject::connect(&document_, &EditDocument::PictureChanged, [this] { PictureChanged(); });
  QObject::connect(&document_, &EditDocument::TextChanged, [this](ParameterField field) { TextChanged(field); });
  QObject::connect(&document_, &EditDocument::EntryChanged, [this](int index) { EntryChanged(index); });
  QObject::connect(&document_, &EditDocument::AllEntriesChanged, [this] { AllEntriesChanged(); });
}

MainWindowLogic::~MainWindowLogic() = default;

// The document announces nothing on its own at start. SetListIndex(0) fills the readouts and the
// preview, unless index 0 is already selected.
void MainWindowLogic::Load() {
  // The canvas works in canvas units throughout, so its 256 x 256 scale needs no step here.
  SetListIndex(0);
  // The start folder must be known before ResolveGameExecutable, which looks there for the game
  // first.
  run_.GameDirectory = platform_.CurrentDirectory();
  ResolveGameExecutable();
  // Creates the magnifier and runs its load step if the selection refresh has not already done so;
  // the next line needs it to exist.
  Magnifier();
  Magnifier().controls.viewCursor = kInvertingArrowCursor;
  controls_.canvasCursor = kInvertingArrowCursor;
  // The baseline readout in front of the preview: the view always draws it last.
  controls_.Visible = true;
}

void MainWindowLogic::WindowMoved(float left, float top) {
  controls_.Left = left;
  controls_.Top = top;
}

// unloaded_ is set so that later entry announcements skip RefreshSelection, which would otherwise
// create the magnifier again through Magnifier().
void MainWindowLogic::Unload() {
  UnloadMagnifier();
  unloaded_ = true;
}

void MainWindowLogic::LoadPictureClicked() {
  // The dialog opens at the last picture loaded; a cancelled dialog gives no value and nothing
  // changes.
  const auto chosen =
      platform_.ShowOpenDialog({kBitmapDialogTitle, run_.LastBitmapFile, kBitmapFilter});
  if (chosen) LoadPictureFrom(*chosen);
}

void MainWindowLogic::LoadPictureFrom(const std::string& path) {
  const LoadedPicture loaded = platform_.LoadPicture(path);
  if (!loaded.Loaded()) {
    // The picture on screen stays, and so does the path that names it.
    std::string text = loaded.problem == PictureProblem::TooLarge ? kTooLargeMessage : kPictureError;
    if (!loaded.reason.empty()) text += "\r\n" + loaded.reason;
    platform_.Show(text, kLoadingErrorTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  // SetPicture announces PictureChanged, so the canvas, preview and magnifier follow before the
  // outcome is reported.
  document_.SetPicture(loaded.picture, path);
  run_.LastBitmapFile = path;
  ReportOutcome("Loaded the picture " + FullPath(path));
  if (loaded.incomplete) ShowNotice(kIncompletePictureNotice);
}

void MainWindowLogic::PictureChanged() {
  // The canvas, the glyph preview and the magnifier all show the one picture.
  controls_.referencePicture = document_.Picture();
  controls_.previewPicture = controls_.referencePicture;
  Magnifier().controls.magnifiedPicture = controls_.referencePicture;
}

ToolContext MainWindowLogic::Tools(QWidget* parent, QSettings* settings) {
  // The context refers to this window's members and stays usable only while this object lives.
  return {document_, platform_, run_, *this, parent, settings};
}

void MainWindowLogic::QuitClicked() {
  // Answering Cancel, or a save that does not succeed, leaves the window running.
  if (!QuitConfirmed()) return;
  Unload();
}

void MainWindowLogic::OldClicked() { SetResolution("240", "512", "OLD resolution"); }

void MainWindowLogic::NewClicked() { SetResolution("600", "800", "NEW resolution"); }

// Typing still pending is committed first, so it stays a separate step. Both resolution texts then
// change in one undoable step, and focusSinkRequested stays set until the view calls
// FocusSinkMoved.
void MainWindowLogic::SetResolution(const char* height, const char* width, const char* step) {
  document_.CommitTypedTexts();
  ParameterTexts texts = document_.Texts();
  texts.Resolution1 = height;
  texts.Resolution2 = width;
  document_.ChangeTexts(texts, step);
  controls_.focusSinkRequested = true;
}

void MainWindowLogic::SetText(ParameterField field, const std::string& text) { document_.TypeText(field, text); }

void MainWindowLogic::TextChanged(ParameterField field) {
  if (field == ParameterField::Resolution1 || field == ParameterField::Resolution2) {
    // Only the two resolution fields affect the OLD button's colour.
    ApplyOldColourRule();
  }
}

void MainWindowLogic::FieldLostFocus(ParameterField field) {
  if (field == ParameterField::Resolution1 || field == ParameterField::Resolution2 ||
      field == ParameterField::BaselineAbs) {
    // The field is tidied before the commit, so the commit records the tidied number rather than
    // the raw text.
    NormaliseField(field);
  }
  // What was typed becomes one step once the field is left; while it has the focus, the
  // field keeps its own undo.
  document_.CommitTypedTexts();
}

void MainWindowLogic::ApplyOldColourRule() {
  const double height = LenientParse(document_.Text(ParameterField::Resolution1));
  const double width = LenientParse(document_.Text(ParameterField::Resolution2));
  // The OLD button is highlighted only when both parsed values equal exactly 240 and 512.
  controls_.oldButtonColour = height == 240 && width == 512 ? kOldHighlight : kPlainButton;
}

void MainWindowLogic::NormaliseField(ParameterField field) {
  // The text goes through SetText, so the tidied value runs the same change logic as typing.
  SetText(field, DoubleText(LenientParse(document_.Text(field))));
}

void MainWindowLogic::ShowNotice(const std::string& text, std::int16_t ticks) {
  controls_.noticeTicks = ticks;
  controls_.notice.Caption = text;
  controls_.noticeTimerEnabled = true;
  controls_.notice.Visible = true;
}

// Setting the count to 1 makes the next tick hide the notice.
void MainWindowLogic::NoticeClicked() { controls_.noticeTicks = 1; }

void MainWindowLogic::NoticeTick() {
  // With a count of 3, the ticks leave 2, then 1, and the third hides the notice. A count of 1, 0
  // or less hides it at once.
  const int left = controls_.noticeTicks - 1;
  if (left > 0) {
    controls_.noticeTicks = static_cast<std::int16_t>(left);
    return;
  }
  controls_.noticeTicks = 0;
  controls_.notice.Visible = false;
  controls_.noticeTimerEnabled = false;
}

bool MainWindowLogic::QuitConfirmed() {
  // Committing first makes pending typing count towards Modified.
  document_.CommitTypedTexts();
  if (!document_.Modified()) return true;
  switch (platform_.Show("Save changes to the preset before quitting?", kProgramTitle,
                        MessageButtons::SaveDiscardCancel, MessageIcon::Question)) {
    // The quit goes ahead only if the save succeeds.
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
  // Created on first use and loaded once; later calls return the same object.
  if (!magnifier_) {
    magnifier_ = std::make_unique<MagnifierLogic>(cut_, platform_, *this);
    magnifier_->Load();
  }
  return *magnifier_;
}

void MainWindowLogic::UnloadMagnifier() {
  // Does nothing when no magnifier is loaded. Its unload step runs before the object is destroyed.
  if (!magnifier_) return;
  magnifier_->Unload();
  magnifier_.reset();
}

}  // namespace tesnik
