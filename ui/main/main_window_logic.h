#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "patch/patcher.h"
#include "patch/table_import.h"
#include "preset/key_value_parser.h"
#include "preset/preset_target.h"
#include "ui/main/main_window_controls.h"
#include "ui/platform.h"

namespace tesnik {

class MagnifierLogic;

// The main window's logic: its event handlers acting on plain control state (C). The view
// (MainWindow) forwards user events here and redraws from C.
class MainWindowLogic : private PresetTarget {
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

  // Window lifecycle.
  void FormLoad();
  void FormUnload();        // unloads the magnifier; the program ends when both are gone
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
  MagnifierLogic& Magnifier();
  MagnifierLogic* MagnifierIfLoaded() { return magnifier_.get(); }
  // Its close box: unload step, then the window is destroyed.
  void UnloadMagnifier();

  // Preset line parser state (ParsedKey), kept for the run.
  KeyValueParser LineParser;

 private:
  void ApplyOldColourRule();
  void NormaliseField(ParameterField field);
  // Cutting steps shared by the canvas and the magnifier view (both act on cutRect, the
  // anchors, the preview and the readouts).
  void PressReadouts();          // readout colours, preview takes the reference picture
  void StoreCut();               // right press: rectangle into the selected entry, notice
  void FreeMoveReadouts();       // move without the left button alone: pointer readouts, Idle
  void StartCut(float left, float top);  // anchors, cutRect 1 x 1 at left/top, preview 2 x 2
  struct EdgesFollowed {
    bool width = false;
    bool height = false;
  };
  EdgesFollowed FollowEdges(float right, float bottom);  // far edges to these canvas units
  friend class MagnifierLogic;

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
};

}  // namespace tesnik
