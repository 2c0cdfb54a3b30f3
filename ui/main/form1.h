#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/glyph_table.h"
#include "patch/funct.h"
#include "preset/mod1.h"
#include "preset/preset_target.h"
#include "ui/main/form1_controls.h"
#include "ui/platform.h"

namespace tesnik {

class Form2;

// The main window's logic: its event handlers acting on plain control state (C). The view
// (Form1Window) forwards user events here and redraws from C.
class Form1 : private PresetTarget {
 public:
  Form1(EditorState& state, GlyphTable& table, Funct& funct, Platform& platform,
        QImage builtInFontSheet);
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  Form1Controls C;
  EditorState& State;
  GlyphTable& Table;
  Funct& Functions;
  Platform& Services;

  // Window lifecycle.
  void FormLoad();
  void FormUnload();        // unloads the magnifier; the program ends when both are gone
  bool Unloaded() const { return unloaded_; }

  // Main window commands.
  void Command1Click();  // Load BMP
  void Command2Click();  // Patch
  void Command3Click();  // Quit
  void Command4Click();  // OLD
  void Command5Click();  // Save preset
  void Command6Click();  // Load preset
  void Command7Click();  // NEW

  // Parameter fields: storing a field's text runs its change logic, as typing does.
  void SetText(ParameterField field, const std::string& text);
  void Text1LostFocus();
  void Text2LostFocus();
  void Text3LostFocus();

  // Notice.
  void ShowNotice(const std::string& text, std::int16_t ticks);
  void Label3Click();
  void Timer1Tick();

  // Character list and canvas cutting.
  void SetListIndex(int index);  // selection by mouse, keyboard or code: runs RefreshSelection
  void RefreshSelection();
  void Picture1MouseDown(int button, int shift, float x, float y);
  void Picture1MouseMove(int button, int shift, float x, float y);

  // Baseline alignment panel.
  void Picture2MouseDown(int button, int shift, float x, float y);
  void Picture2MouseMove(int button, int shift, float x, float y);
  void DoBars(int button, int shift, float x, float y);

  // Logo and version label.
  void Image2MouseDown(int button, int shift, float x, float y);
  void Image2MouseUp(int button, int shift, float x, float y);
  void Timer2Tick();
  void Timer3Tick();
  int LogoTick = 0;
  std::uint8_t LogoPressed = 0;
  std::int16_t RevealWidth = 0;

  // Magnifier toggle: storing the value runs the click logic only when it changes.
  void SetCheck1(std::int16_t value);
  void Check1Click();

  // The magnifier window: created hidden, with its load step, when referred to while not
  // loaded. MagnifierIfLoaded never creates it.
  Form2& Magnifier();
  Form2* MagnifierIfLoaded() { return form2_.get(); }
  // Its close box: unload step, then the window is destroyed.
  void UnloadMagnifier();

  // Preset line parser state (ParsedKey), kept for the run.
  Mod1 LineParser;

 private:
  void ApplyOldColourRule();
  void NormaliseField(ParameterField field);
  // Cutting steps shared by the canvas and the magnifier view (both act on Shape3, the
  // anchors, the preview and the readouts).
  void PressReadouts();          // readout colours, preview takes the reference picture
  void StoreCut();               // right press: rectangle into the selected entry, notice
  void FreeMoveReadouts();       // move without the left button alone: pointer readouts, Idle
  void StartCut(float left, float top);  // anchors, Shape3 1 x 1 at left/top, preview 2 x 2
  struct EdgesFollowed {
    bool width = false;
    bool height = false;
  };
  EdgesFollowed FollowEdges(float right, float bottom);  // far edges to these canvas units
  friend class Form2;

  // Preset loading reaches the window through these.
  void ReloadBackground(const std::string& path) override;
  void SetParameterText(ParameterField field, const std::string& text) override;
  void SetRulerTop(int ruler, std::int16_t top) override;
  void SetMagnifierAxes(std::int16_t value) override;
  void SelectMagnifierColour(std::int16_t index) override;
  EditorState& PresetState() override { return State; }
  GlyphTable& PresetTable() override { return Table; }

  std::unique_ptr<Form2> form2_;
  bool unloaded_ = false;
};

}  // namespace tesnik
