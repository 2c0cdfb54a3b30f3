/*
 * Decides whether a writing command may write its output and words the refusal. A preset output is
 * checked here in this order: an irregular target, nothing there yet, the source program or its
 * backup, then a preset line. Font page and PNG outputs go through CheckFontOutput, and of its
 * verdicts only Foreign gives way to force.
 */
#include "operations/output_refusal.h"

#include <system_error>

#include "core/native_files.h"
#include "core/safe_file.h"
#include "game/font_output_check.h"
#include "patch/executable_check.h"
#include "preset/preset_file.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

constexpr const char* kForceAdvice = "\nNot done: give --force to replace it.";

std::string PresetRefusal(const fs::path& output, bool force, const fs::path& source) {
  try {
    RefuseIrregularTarget(output);
  } catch (const FileRefused& refused) {
    return DisplayPath(output) + "\n" + refused.what();
  }
  std::error_code error;
  // With nothing at the path, a new preset may be written. The error-code overload also answers
  // false when it cannot tell.
  if (!fs::exists(output, error)) return {};
  if (!source.empty()) {
    // This refusal holds even with force, because the preset would overwrite the program or the
    // backup that keeps its original bytes.
    for (const fs::path& kept : {source, BackupPath(source)}) {
      if (SameFile(output, kept)) {
        return DisplayPath(output) + " is " + DisplayPath(kept) + " itself; the preset would replace it.";
      }
    }
  }
  // Force is tested only here, so it never lifts the irregular-target or same-file refusals above.
  if (force || StartsWithPresetLine(output)) return {};
  return DisplayPath(output) + " is not a preset (it does not start with a preset line)." + kForceAdvice;
}

std::string FontRefusal(const fs::path& output, FontOutput kind, bool force) {
  const FontOutputCheck check = CheckFontOutput(output, kind);
  switch (check.verdict) {
    case FontOutputCheck::Verdict::Free:
      return {};
    case FontOutputCheck::Verdict::Refused:
      return check.reason;
    case FontOutputCheck::Verdict::Foreign:
      // Refused stays refused whatever force says; only a file of another kind is written over
      // when forced, and the advice says how.
      return force ? std::string() : check.reason + kForceAdvice;
  }
  return {};
}

}  // namespace

std::string OutputRefusal(const fs::path& output, OutputKind kind, bool force, const fs::path& source) {
  // A font output's check refuses what is not a regular file itself, in its own words.
  switch (kind) {
    case OutputKind::Preset:
      return PresetRefusal(output, force, source);
    case OutputKind::FontPage:
      return FontRefusal(output, FontOutput::FontPage, force);
    case OutputKind::Png:
      return FontRefusal(output, FontOutput::Png, force);
  }
  return {};
}

}  // namespace tesnik
