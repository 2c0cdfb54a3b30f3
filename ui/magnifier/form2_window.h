#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <QPoint>

class QPushButton;

namespace tesnik {

class Form1;
class Form2;
class Form1Window;
class MagnifierView;

// The magnifier's view: a tool window without owner, not in the task bar. One Qt window
// serves every life of the magnifier: after the close box destroyed the logic's window, the
// next one the main window creates is shown here, where the user left it.
class Form2Window : public QWidget {
  Q_OBJECT

 public:
  Form2Window(Form1& logic, Form1Window& main);

  void SyncFromLogic();

  MagnifierView* Picture1() const { return view_; }
  QPushButton* Check1() const { return axes_; }
  QPushButton* Option1(int index) const { return options_[static_cast<std::size_t>(index)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Run(const std::function<void()>& handler);

  Form1& logic_;
  Form1Window& main_;
  MagnifierView* view_;
  QPushButton* axes_;
  std::array<QPushButton*, 3> options_{};
  const Form2* shown_ = nullptr;  // the logic's window this one last showed
  bool applyingPosition_ = false;
  std::optional<QPoint> lastPosition_;  // where the user last saw the window
};

}  // namespace tesnik
