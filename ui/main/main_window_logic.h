#pragma once

#include <QImage>
#include <QUndoStack>
#include <cstdint>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "patch/patcher.h"
#include "patch/table_import.h"
#include "preset/preset_target.h"
#include "ui/cut_model.h"
#include "ui/magnifier/magnifier_host.h"
#include "ui/document/edit_snapshot.h"
#include "ui/main/main_window_controls.h"
#include "ui/recent_files.h"
#include "slice/slice_result.h"
#include "ui/platform.h"

namespace tesnik {

// The main window's logic: its event handlers acting on plain control state (C). The view
// (MainWindow) forwards user events here and redraws from C.
class MainWindowLogic : public MagnifierHost, private CutDisplay, private PresetTarget {
 public:
  MainWindowLogic(EditorState& state, GlyphTable& table, Platform& platform,
        QImage builtInFontSheet);
  ~MainWindowLogic();
  MainWindowLogic(const MainWindowLogic&) = delete;
  MainWindowLogic& operator=(const MainWindowLogic&) = delete;

  MainWindowControls C;
  EditorState& State;
  GlyphTable& Table;
  Platform& Services;
  CutModel Cut{State, Table, *this};  // the cut in progress, shared with the magnifier

  // Window lifecycle.
  void Load();
  void Unload();        // unloads the magnifier; the program ends when both are gone
  bool Unloaded() const { return unloaded_; }

  // Main window commands.
  void LoadPictureClicked();  // Load BMP
  void PatchClicked();  // Patch
  void QuitClicked();  // Quit
  void OldClicked();  // OLD
  void SavePresetClicked();  // Save preset
  void LoadPresetClicked();  // Load preset
  void NewClicked();  // NEW
  // Import table from tomb4.exe: asks for the file, checks it, reads the table back with the
  // AddPixelsLeft, AddPixelsRight and BaselineAbs fields and applies it.
  void ImportTableClicked();
  // Lays an imported table and its fields over the editor, as one step.
  void ApplyImportedTable(const ImportedTable& imported);

  // File menu: Save preset writes the preset last loaded or saved without asking (the
  // first time it asks as Save preset... does); recent presets; dropped files.
  void SavePresetInPlaceClicked();
  void OpenRecentClicked(const std::string& path);
  void LoadPresetFrom(const std::string& path);
  void LoadPictureFrom(const std::string& path);
  void FileDropped(const std::string& path);  // a .tps loads as a preset, anything else as a picture
  // Quit, the close box and the Quit menu item: true when the program may end, after asking
  // whether to save unsaved changes.
  bool QuitConfirmed();

  // Rectangles from the ink of the reference picture: the shown rectangle shrunk to its ink
  // and stored as a right press stores it; the proposals of auto-slicing stored as one step.
  void FitCutToInkClicked();
  void ApplySlices(const std::vector<Proposal>& proposals);
  // With every cut drawn, a Ctrl+left press on a rectangle selects its character.
  bool SelectCutAt(float x, float y);

  // The undo stack of the edit. Its clean state is the last saved or loaded preset.
  QUndoStack History;
  bool Modified() const { return !History.isClean(); }
  void UndoClicked();
  void RedoClicked();
  RecentFiles Recent;

  // Exact placement of the selected character from the keyboard: moves of its rectangle,
  // of its right and bottom edges, and of its baseline, each stored at once.
  enum class NudgeKind { Move, Resize, Baseline };
  void NudgeSelected(NudgeKind kind, int dx, int dy);
  // The baselines a preset saves and loads back in every form the loader reads.
  static constexpr std::int16_t kMinBaseline = -999;
  static constexpr std::int16_t kMaxBaseline = 9999;
  // The selected character in whole canvas units, for the typed-values dialog.
  struct CharacterValues {
    int x = 0, y = 0, width = 0, height = 0, baseline = 0;
  };
  CharacterValues SelectedValues() const;
  void StoreCharacterValues(const CharacterValues& values);

  // What the steps of the undo stack put back.
  void ApplyEntry(int index, const GlyphEntry& entry);
  void ApplyTexts(const ParameterTexts& texts);
  void ApplySnapshot(const EditSnapshot& snapshot);
  EditSnapshot Snapshot() const;
  ParameterTexts Texts() const;

  // Parameter fields: storing a field's text runs its change logic, as typing does.
  void SetText(ParameterField field, const std::string& text);
  // The focus left a field: the height, width and baseline fields are tidied to the number
  // they hold; the others keep their text as typed.
  void FieldLostFocus(ParameterField field);

  // Notice.
  void ShowNotice(const std::string& text, std::int16_t ticks);
  void NoticeClicked();
  void NoticeTick();

  // Character list and canvas cutting.
  void SetListIndex(int index);  // selection by mouse, keyboard or code: runs RefreshSelection
  void RefreshSelection();
  void CanvasPressed(int button, int shift, float x, float y);
  void CanvasMoved(int button, int shift, float x, float y);

  // Baseline alignment panel.
  void PanelPressed(int button, int shift, float x, float y);
  void PanelMoved(int button, int shift, float x, float y);
  void DragAlignment(int button, int shift, float x, float y);

  // Logo and version label.
  void LogoPressed(int button, int shift, float x, float y);
  void LogoReleased(int button, int shift, float x, float y);
  void LogoTick();
  void VersionRevealTick();
  int LogoTickCount = 0;
  std::uint8_t LogoHeld = 0;
  std::int16_t RevealWidth = 0;

  // Magnifier toggle: storing the value runs the click logic only when it changes.
  void SetMagnifierToggle(std::int16_t value);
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
  // What a cut shows in this window, for the canvas and the magnifier view alike.
  void ShowPressReadouts() override;
  void ShowCutStarted() override;
  void ShowCutSize(bool widthFollowed, bool heightFollowed) override;
  void ShowPointerReadouts() override;
  void CutStored(int index, const GlyphEntry& before) override;
  int SelectedIndex() const override { return C.selectedIndex; }

  // The magnifier's unload step turns the toggle off.
  void MagnifierClosing() override { SetMagnifierToggle(0); }

  // Steps of the undo stack, pushed after their change was made.
  void RecordEntry(int index, const GlyphEntry& before, const std::string& text,
                   MergingStep merging = MergingStep::None);
  void RecordTexts(const ParameterTexts& before, const std::string& text);
  void RecordSnapshot(const EditSnapshot& before, const std::string& text);
  // Typed field texts not yet on the stack become one step.
  void CommitFieldEdits();
  bool SavePresetInPlace();
  bool SavePresetAs();
  bool SavePresetTo(const std::string& path);
  static std::string Quoted(int index);  // 'A', as steps and messages name a character
  static std::string FileNameOf(const std::string& path);
  // A loaded picture onto the canvas, the preview and the magnifier; the notice when it
  // ends early.
  void ShowPicture(const LoadedPicture& loaded);

  // Preset loading reaches the window through these.
  void ReloadBackground(const std::string& path) override;
  void SetParameterText(ParameterField field, const std::string& text) override;
  void SetRulerTop(int ruler, std::int16_t top) override;
  void SetMagnifierAxes(std::int16_t value) override;
  void SelectMagnifierColour(std::int16_t index) override;
  EditorState& PresetState() override { return State; }
  GlyphTable& PresetTable() override { return Table; }

  // The Patch button keeps its once-only messages for the run.
  PatchCommand patchCommand_;
  std::unique_ptr<MagnifierLogic> magnifier_;
  bool unloaded_ = false;
  ParameterTexts committedTexts_;  // the texts as the undo stack knows them
};

}  // namespace tesnik
