#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "core/parameter_texts.h"
#include <filesystem>
#include "core/glyph_table.h"
#include "patch/patcher.h"
#include "ui/cut_model.h"
#include "ui/magnifier/magnifier_host.h"
#include "ui/document/edit_document.h"
#include "ui/main/main_window_controls.h"
#include "ui/main/tool_context.h"
#include "ui/recent_files.h"
#include "ui/run_memory.h"
#include "ui/platform.h"

namespace tesnik {

// The main window's logic: its event handlers acting on plain control state (controls). Every change
// of the saved edit goes to the edit document (Document), which announces it; the view
// (MainWindow) forwards user events here and redraws from controls and the document. What the
// window shows of the selected character follows the document: a step that changes every
// entry, or the selected one, shows it again (but a store keeps the cut as drawn). The tools
// beside the window (ui/main) run on a ToolContext of it.
class MainWindowLogic : public MagnifierHost,
                        public ToolHost,
                        private CutDisplay {
 public:
  MainWindowLogic(Platform& platform, QImage builtInFontSheet);
  ~MainWindowLogic();
  MainWindowLogic(const MainWindowLogic&) = delete;
  MainWindowLogic& operator=(const MainWindowLogic&) = delete;

  // What the view draws and reads, and the parts of the window it hands to its other windows.
  const MainWindowControls& Controls() const { return controls_; }
  EditDocument& Document() { return document_; }
  const EditDocument& Document() const { return document_; }
  CutModel& Cut() { return cut_; }  // the cut in progress, shared with the magnifier
  RecentFiles& Recent() { return recent_; }
  const RunMemory& Memory() const { return run_; }
  // The game's program Patch writes: the one chosen, else the game folder's tomb4.exe.
  std::filesystem::path GameExecutablePath() const;

  // The run's conveniences: the recent presets and the game executable chosen, read once here
  // from what earlier runs kept, and kept from now on. Without them both live for the run.
  void AttachSettings(QSettings& settings);

  // The view keeps the window's place current, and moves the focus when asked.
  void WindowMoved(float left, float top);
  void WindowFrameKnown(const QRect& frame, const QSize& frameExtra, const QRect& screenArea) {
    controls_.frame = frame;
    controls_.frameExtra = frameExtra;
    controls_.screenArea = screenArea;
  }
  void FocusSinkMoved() { controls_.focusSinkRequested = false; }

  // Window lifecycle (main_window_logic.cpp).
  void Load();
  void Unload();        // unloads the magnifier; the program ends when both are gone
  bool Unloaded() const { return unloaded_; }

  // The command row and the resolution buttons (main_window_logic.cpp).
  void LoadPictureClicked();  // Load BMP
  void PatchClicked();  // Patch, of the game executable chosen or the game folder's tomb4.exe
  void QuitClicked();  // Quit
  void OldClicked();  // OLD
  void NewClicked();  // NEW
  void LoadPictureFrom(const std::string& path);
  // Quit, the close box and the Quit menu item: true when the program may end, after asking
  // whether to save unsaved changes.
  bool QuitConfirmed();
  void FileDropped(const std::string& path);  // a .tps loads as a preset, anything else as a picture

  // File > Game executable... (main_window_logic_game.cpp): the program Patch and Import
  // table use, chosen in an open dialog and kept across runs; the status line names it.
  // A tomb4.exe in the start folder comes before the one kept from earlier runs.
  void GameExecutableClicked();

  // Presets (main_window_logic_presets.cpp). Save preset writes the preset last loaded or
  // saved without asking (the first time it asks as Save preset... does).
  void SavePresetClicked();  // Save preset
  void LoadPresetClicked();  // Load preset
  void SavePresetInPlaceClicked();
  void OpenRecentClicked(const std::string& path);
  void LoadPresetFrom(const std::string& path);

  // What the tools work with: this window's document, platform, run memory, selection and
  // notice; `parent` and `settings` for the tools with a dialog.
  ToolContext Tools(QWidget* parent = nullptr, QSettings* settings = nullptr);

  // Rectangles from the ink of the reference picture (main_window_logic_slicing.cpp): the
  // shown rectangle shrunk to its ink and stored as a right press stores it. With every cut
  // drawn, a Ctrl+left press on a rectangle selects its character.
  void FitCutToInkClicked();
  bool SelectCutAt(float x, float y);

  // Undo and redo (main_window_logic_editing.cpp): the entry the step changed is selected and
  // shown.
  void UndoClicked();
  void RedoClicked();

  // Parameter fields (main_window_logic.cpp): storing a field's text runs its change logic,
  // as typing does. When the focus leaves a field, the height, width and baseline fields are
  // tidied to the number they hold; the others keep their text as typed.
  void SetText(ParameterField field, const std::string& text);
  void FieldLostFocus(ParameterField field);

  // Notice (main_window_logic.cpp).
  void ShowNotice(const std::string& text) override { ShowNotice(text, kNoticeTicks); }
  void ShowNotice(const std::string& text, std::int16_t ticks);
  void NoticeClicked();
  void NoticeTick();
  // The status line: the last outcome, kept until the next.
  void ReportOutcome(const std::string& text) override { controls_.outcome = text; }

  // Character list and canvas cutting (main_window_logic_cutting.cpp).
  void SetListIndex(int index);  // selection by mouse, keyboard or code: runs RefreshSelection
  void RefreshSelection();
  int SelectedIndex() const override { return controls_.selectedIndex; }
  void CanvasPressed(int button, int shift, float x, float y);
  void CanvasMoved(int button, int shift, float x, float y);

  // Baseline alignment panel (main_window_logic_alignment.cpp).
  void PanelPressed(int button, int shift, float x, float y);
  void PanelMoved(int button, int shift, float x, float y);
  void DragAlignment(int button, int shift, float x, float y);

  // Magnifier toggle (main_window_logic_magnifier_toggle.cpp): storing the value runs the
  // click logic only when it changes.
  void SetMagnifierToggle(std::int16_t value);
  void SetMagnifierShown(bool shown) { SetMagnifierToggle(shown ? 1 : 0); }
  // View > All cuts.
  void SetAllCutsShown(bool shown) { controls_.allCutsShown = shown; }
  void MagnifierToggled();

  // The magnifier window: created hidden, with its load step, when referred to while not
  // loaded. MagnifierIfLoaded never creates it.
  MagnifierLogic& Magnifier() override;
  MagnifierLogic* MagnifierIfLoaded() override { return magnifier_.get(); }
  // Its close box: unload step, then the window is destroyed.
  void UnloadMagnifier() override;

 private:
  void ApplyOldColourRule();
  // OLD and NEW: both resolution texts, one undoable step, the focus to the sink.
  void SetResolution(const char* height, const char* width, const char* step);
  void NormaliseField(ParameterField field);
  // The document changed: what this window shows of it follows.
  void PictureChanged();
  void TextChanged(ParameterField field);
  // The document changed one entry, or every entry.
  void EntryChanged(int index);
  void AllEntriesChanged();
  // Undo or redo: the entry the step changed is selected and shown.
  template <typename Step>
  void ShowWhatChanges(Step step);
  // What a cut shows in this window, for the canvas and the magnifier view alike.
  void ShowPressReadouts() override;
  void ShowCutStarted() override;
  void ShowCutSize(bool widthFollowed, bool heightFollowed) override;
  void ShowPointerReadouts() override;
  void ShowCutStored(int index) override;

  // The magnifier's unload step turns the toggle off.
  void MagnifierClosing() override { SetMagnifierToggle(0); }
  void ChangeMagnifierSettings(const MagnifierSettings& settings, const std::string& text) override;

  const MagnifierSettings& EditMagnifierSettings() const override { return document_.Magnifier(); }
  // The rulers and the magnifier's settings of the edit, shown (main_window_logic_presets.cpp).
  void RulersChanged();
  void MagnifierSettingsChanged();

  bool ChooseGameExecutable();
  // The target from the start folder and the kept choice, once both are known.
  void ResolveGameExecutable();
  // Whether the game to patch is there; if not, the user is asked to choose it.
  bool GameExecutableAtHand();
  bool SavePresetInPlace();
  bool SavePresetAs();
  bool SavePresetTo(const std::string& path);

  MainWindowControls controls_;
  RunMemory run_;
  Platform& platform_;
  EditDocument document_;
  CutModel cut_{document_, *this};
  RecentFiles recent_;
  QSettings* settings_ = nullptr;  // where the game executable chosen is kept, once attached
  std::string remembered_;  // the game executable kept from earlier runs
  bool chosenThisRun_ = false;
  // The Patch button keeps its once-only messages for the run.
  PatchCommand patchCommand_;
  std::unique_ptr<MagnifierLogic> magnifier_;
  bool unloaded_ = false;
  bool magnifierPlaced_ = false;  // the magnifier was placed beside the window once
  bool failedLoadShown_ = false;  // while the step of a failed preset load applies
  std::optional<int> changed_;  // the entry the document last announced
};

template <typename Step>
void MainWindowLogic::ShowWhatChanges(Step step) {
  changed_.reset();
  step();
  // The selected entry is shown again as the document announces it; another is selected.
  if (changed_) SetListIndex(*changed_);
  changed_.reset();
}

}  // namespace tesnik
