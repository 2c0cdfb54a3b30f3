#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/message_boxes.h"
#include "operations/outcome.h"
#include "patch/executable_check.h"

namespace tesnik {

// A message's text with its CR LF line breaks as plain line feeds.
std::string AsLines(std::string text);

// An operation's failure as lines on `err`: its headline, then its reason. Returns the exit
// status of a command that failed.
int Refused(const Failure& failure, std::ostream& err);

// Message boxes as lines on standard error; a question is answered No.
class StreamMessages : public MessageBoxes {
 public:
  explicit StreamMessages(std::ostream& err) : err_(err) {}
  MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                     MessageIcon icon) override;

 private:
  std::ostream& err_;
};

// The checks of the Patch button and the import; a question is refused unless forced. What
// stops the command goes to `err` under `errorText`. The file the command may use, or nothing.
std::optional<ConfirmedExecutable> Checked(const std::filesystem::path& exe, FileAccess access, bool force, const std::string& goOn,
             const std::string& errorText, std::ostream& err);

}  // namespace tesnik
