#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tesnik {

class AlignmentPanelView;
class CanvasView;
class Form1;
class Form2Window;
class Platform;

// The main window's view: Qt widgets laid out from the window's layout tables, forwarding
// user events to the logic (Form1) and redrawing from its state afterwards.
class Form1Window : public QWidget {
  Q_OBJECT

 public:
  explicit Form1Window(Form1& logic);
  ~Form1Window() override;

  // Runs the load step, then shows the window centred on the screen.
  void Start();
  // Writes the logic's state into every control, without re-entering the logic.
  void SyncFromLogic();

  // Named controls, for tests and the magnifier view.
  CanvasView* Picture1() const { return canvas_; }
  AlignmentPanelView* Picture2() const { return panel_; }
  QListWidget* List1() const { return list_; }
  QLineEdit* Text(int number) const { return texts_[static_cast<std::size_t>(number - 1)]; }
  QPushButton* Command(int number) const;
  QPushButton* Check1() const { return check1_; }
  QLabel* Image2() const { return logo_; }
  Form2Window* MagnifierWindow() const { return magnifier_.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Run(const std::function<void()>& handler);  // guarded handler, then a sync
  void SyncTimers();
  void EndIfUnloaded();

  Form1& logic_;
  CanvasView* canvas_ = nullptr;
  AlignmentPanelView* panel_ = nullptr;
  QListWidget* list_ = nullptr;
  std::array<QLineEdit*, 7> texts_{};
  std::array<QLabel*, 4> readouts_{};
  QLabel* indexReadout_ = nullptr;
  QLabel* logo_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QPushButton* check1_ = nullptr;
  std::array<QPushButton*, 8> commands_{};
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;
  QTimer* timer3_ = nullptr;
  std::unique_ptr<Form2Window> magnifier_;
  bool ending_ = false;
};

}  // namespace tesnik
