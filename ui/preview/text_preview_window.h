#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSettings;
class QSpinBox;

namespace tesnik {

class GlyphTable;
struct EditorState;
class TextRenderingView;

// The text preview: sample text set with the table as it stands, beside the main window.
// Clicking a drawn character reports its table index so the main window can select it.
class TextPreviewWindow : public QWidget {
  Q_OBJECT

 public:
  static const QString kTextKey;  // where the sample text is kept across runs
  static const QString kDefaultText;
  static const QString kGeometryKey;  // where the window's place is kept across runs

  TextPreviewWindow(const GlyphTable& table, const EditorState& state, QSettings& settings,
                    QWidget* parent = nullptr);


  // The reference picture; 256 x 256 canvas units are stretched over it.
  void SetPicture(const QImage& picture);
  void SetSelectedIndex(int index);
  // Lays the text out again from the table and the parameter fields and repaints.
  void Refresh();

  std::function<void(int index)> onGlyphClicked;

  QPlainTextEdit* SampleText() const { return text_; }
  QComboBox* ZoomChoice() const { return zoom_; }
  QCheckBox* ShowBoxes() const { return boxes_; }
  QSpinBox* SpaceWidth() const { return space_; }
  QLabel* MissingList() const { return missing_; }
  QPushButton* SaveImageButton() const { return save_; }
  TextRenderingView* Rendering() const { return rendering_; }

 private:
  void SaveImage();

  const GlyphTable& table_;
  const EditorState& state_;
  QSettings& settings_;
  QPlainTextEdit* text_;
  QComboBox* zoom_;
  QCheckBox* boxes_;
  QSpinBox* space_;
  QScrollArea* scroll_;
  TextRenderingView* rendering_;
  QLabel* missing_;
  QPushButton* save_;
};

}  // namespace tesnik
