/*
 * Holds the output helpers that the command-line commands share. Texts go to the error stream with
 * CR LF turned into line feeds, an operation's Failure becomes lines and an exit status, message
 * boxes are printed, and the executable check asks for --force on each question.
 */
#include "cli/command_messages.h"

#include "cli/command_line.h"
#include "patch/patcher.h"

namespace tesnik {

std::string AsLines(std::string text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is dropped only when an LF follows it, so "a\r\nb" becomes "a\nb" and a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

int Refused(const Failure& failure, std::ostream& err) {
  // An empty part prints no blank line.
  if (!failure.headline.empty()) err << failure.headline << '\n';
  if (!failure.reason.empty()) err << AsLines(failure.reason) << '\n';
  return kExitFailure;
}

MessageAnswer StreamMessages::Show(const std::string& text, const std::string&, MessageButtons buttons, MessageIcon) {
  err_ << AsLines(text) << '\n';
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

// Gives back the confirmed executable, or nothing when the check stops the command.
std::optional<ConfirmedExecutable> Checked(const std::filesystem::path& exe, FileAccess access, bool force, const std::string& goOn,
             const std::string& errorText, std::ostream& err) {
  return ExecutableMayBeUsed(
      exe, access, goOn,
      {[&](const ExecutableCheck& check) {
         const bool notFound = check.verdict == ExecutableCheck::Verdict::Missing && access == FileAccess::ReadWrite;
         err << (notFound ? kExecutableNotFound : errorText) << '\n' << check.reason << '\n';
       },
       [&](const std::string& question) {
         // With --force each question is answered yes without being printed.
         if (force) return true;
         err << question << '\n' << "Not done: give --force to go on anyway.\n";
         return false;
       }});
}

}  // namespace tesnik
