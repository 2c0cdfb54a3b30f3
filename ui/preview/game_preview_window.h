#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ui/preview/game_text_preview.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSettings;
class QSpinBox;
class QTimer;

namespace tesnik {

class GameScreenView;
class Platform;

// The text preview: the typed text on the player's screen as the patched game draws it, with
// the table and the parameter texts as they stand. It only reads them; whoever changes them
// tells it through the calls below, and a click on a glyph reports its entry.
//
// Departures from the game's text routine (tomb4's text.cpp), each shown as said here:
// - where a plain string stands is the preview's choice (pen at x = 8, highest glyph 8 pixels
//   down); menus and compressed text stand where the game puts its own;
// - textures are read without the routine's half-texel insets, each pixel from its nearest
//   texel;
// - colour 1 pulses in the game and shows at its resting value; colours 10 to 18 and shade
//   steps above 15 are read by the game from outside the ten gradients and show the texel as
//   it is.
class GamePreviewWindow : public QWidget {
  Q_OBJECT

 public:
  static const QString kTextKey;  // where the sample text is kept across runs
  static const QString kDefaultText;
  static const QString kGeometryKey;  // where the window's place is kept across runs

  // Save image... asks for its file and reports a failure through `platform`.
  GamePreviewWindow(const GlyphTable& table, const ParameterTexts& texts, QSettings& settings, Platform& platform,
                    QWidget* parent = nullptr);
  ~GamePreviewWindow() override;

  // What changed in the table, the parameter texts or the picture. Any of the first three
  // may be called for any change: the font is built again and compared entry by entry, and
  // only the lines that draw a changed entry, or that moved, are drawn again.
  void EntryChanged(int entry);
  void AllEntriesChanged();
  void TextsChanged();
  // The reference picture; 256 x 256 texels are stretched over it.
  void SetPicture(const QImage& picture);
  void SetSelectedEntry(int entry);

  std::function<void(int entry)> onGlyphClicked;
  // Called when the user chooses another screen or custom size.
  std::function<void(GameScreen screen)> onScreenChanged;
  // Called with the resolution fields the user asked for (Square glyphs): whoever holds the
  // document changes them, and tells the preview as for any change of the texts.
  std::function<void(const ResolutionTexts& fields)> onResolutionChosen;

  // Shows `typed` as the game strings are checked: plain text centred on the screen's middle.
  void ShowAsChecked(const QString& typed);

  // The window's size that shows the 640 x 480 screen whole at 1x, within `room` (the
  // desktop's free area less the window frame).
  QSize OpeningSize(const QSize& room) const;

  const GameTextPreview& Logic() const { return *logic_; }
  QPlainTextEdit* SampleText() const { return text_; }
  QComboBox* ScreenChoice() const { return screen_; }
  QSpinBox* CustomWidth() const { return customWidth_; }
  QSpinBox* CustomHeight() const { return customHeight_; }
  QLabel* ModeLabel() const { return mode_; }
  QLabel* FactorsLabel() const { return factors_; }
  QPushButton* SquareButton() const { return square_; }
  QComboBox* KindChoice() const { return kind_; }
  QAbstractButton* ColourSwatch(int colour) const;
  QCheckBox* SmallText() const { return small_; }
  QComboBox* ZoomChoice() const { return zoom_; }
  QCheckBox* ShowBoxes() const { return boxes_; }
  QPushButton* SaveImageButton() const { return save_; }
  QLabel* Lists() const { return lists_; }
  GameScreenView* Screen() const { return view_; }
  QScrollArea* ScreenArea() const { return scroll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What brought a redraw: the user's choice in the window, or a store in the table or fields.
  enum class Change { Choice, Store };
  void Apply(const PreviewRedraw& redraw, Change change = Change::Choice);
  void ZoomChosen();
  void ShowCustomSize();
  void FitScreen();
  void ShowFindings(Change change);
  void SaveImage();

  QSettings& settings_;
  Platform& platform_;
  std::unique_ptr<GameTextPreview> logic_;
  QPlainTextEdit* text_;
  QComboBox* screen_;
  QSpinBox* customWidth_;
  QSpinBox* customHeight_;
  QLabel* mode_;
  QLabel* factors_;
  QPushButton* square_;
  QComboBox* kind_;
  QButtonGroup* colours_;
  QCheckBox* small_;
  QComboBox* zoom_;
  QCheckBox* boxes_;
  QPushButton* save_;
  QScrollArea* scroll_;
  GameScreenView* view_;
  QScrollArea* listsArea_;
  QLabel* lists_;
  QTimer* lateNotes_;  // shows the cut-off lines' notes once stores pause
  std::optional<GamePreviewControls> shown_;  // the findings the labels show
};

}  // namespace tesnik
