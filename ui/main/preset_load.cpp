#include "ui/main/preset_load.h"

#include <utility>

#include "core/file_probe.h"
#include "preset/preset_file.h"
#include "ui/main/main_window_controls.h"
#include "ui/platform.h"

namespace tesnik {

namespace {

constexpr const char* kBackgroundNotice = " Can't reload BMP! Using current. ";
constexpr std::int16_t kBackgroundNoticeTicks = 120;

}  // namespace

PresetLoad::PresetLoad(Platform& platform, EditSnapshot start)
    : platform_(platform), edit_(std::move(start)), shownPath_(edit_.backgroundPath) {}

void PresetLoad::Read(const std::string& path) {
  for (const std::string& line : SplitPresetLines(ReadPresetFile(path))) {
    if (ApplyPresetLine(line, edit_) == PresetLineKind::Background) {
      presetBackground = edit_.backgroundPath;
      ReloadBackground();
    }
  }
}

void PresetLoad::ReloadBackground() {
  // A picture that is missing or cannot be shown keeps the current one and its path, and the
  // rest of the preset still loads. The path always names the picture on screen.
  const std::string& path = edit_.backgroundPath;
  const LoadedPicture loaded = FileExists(path) ? platform_.LoadPicture(path)
                                                : LoadedPicture{{}, PictureProblem::NotValid};
  if (!loaded.Loaded()) {
    edit_.backgroundPath = shownPath_;
    notice = kBackgroundNotice;
    noticeTicks = kBackgroundNoticeTicks;
    return;
  }
  edit_.referencePicture = loaded.picture;
  shownPath_ = path;
  if (loaded.incomplete) {
    notice = kIncompletePictureNotice;
    noticeTicks = kNoticeTicks;
  }
}

}  // namespace tesnik
