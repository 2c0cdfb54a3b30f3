#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <QPoint>

#include "ui/flat_button.h"

class QPushButton;

namespace tesnik {

class MagnifierHost;
class MagnifierLogic;
class MagnifierView;

// The magnifier's view: a tool window without owner, not in the task bar. One Qt window
// serves every life of the magnifier: after the close box destroyed the logic's window, the
// next one the main window creates is shown here, where the user left it.
class MagnifierWindow : public QWidget {
  Q_OBJECT

 public:
  // `syncAll` redraws every window from the logic after a handler ran.
  MagnifierWindow(MagnifierHost& host, std::function<void()> syncAll);

  void SyncFromLogic();

  MagnifierView* View() const { return view_; }
  QPushButton* AxesCheck() const { return axes_; }
  QPushButton* AxesColourOption(int index) const { return options_[static_cast<std::size_t>(index)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Run(const std::function<void()>& handler);

  MagnifierHost& host_;
  std::function<void()> syncAll_;
  MagnifierView* view_;
  FlatButton* axes_;
  std::array<QPushButton*, 3> options_{};
  const MagnifierLogic* shown_ = nullptr;  // the logic's window this one last showed
  bool applyingPosition_ = false;
  std::optional<QPoint> lastPosition_;  // where the user last saw the window
};

}  // namespace tesnik
