#pragma once

#include <cstdint>
#include <string>

#include "ui/document/edit_snapshot.h"

namespace tesnik {

class Platform;

// A preset read into a copy of the edit, so that the load becomes one step of the edit
// document that applies it. Each line takes effect on the copy as it is read; a Background
// line loads its picture at once.
class PresetLoad {
 public:
  PresetLoad(Platform& platform, EditSnapshot start);

  // Reads every line of the preset; a failing line throws and keeps what the lines before it did.
  void Read(const std::string& path);
  // The edit with what was read.
  const EditSnapshot& Result() const { return edit_; }

  // The Background the preset names, as written in it (empty when it names none): what a save
  // must write again for the edit to be as loaded.
  std::string presetBackground;

  // The notice a background line leaves: its picture cannot be shown, or only in part.
  std::string notice;
  std::int16_t noticeTicks = 0;

 private:
  // Reload the picture if the file exists and can be shown, and name it as the background;
  // otherwise show the notice and keep the current picture with the path that names it.
  void ReloadBackground();

  Platform& platform_;
  EditSnapshot edit_;
  std::string shownPath_;  // the path of the picture in edit_
};

}  // namespace tesnik
