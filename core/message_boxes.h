#pragma once

#include <string>

namespace tesnik {

enum class MessageIcon { None, Warning, Critical, Question };
// OkCancel has OK as the default button; OkCancelDefaultCancel asks a question that Enter
// must not answer with OK. SaveDiscardCancel asks whether to save changes first; Save is its
// default, Escape cancels.
enum class MessageButtons { Ok, OkCancel, OkCancelDefaultCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Save, Discard };

// The program's name, the title of every message box that has none of its own.
inline const std::string kProgramTitle = "Tesnik";

// Modal message boxes as the logic sees them. Texts use CR LF for line breaks, as the
// messages are written; the Qt implementation shows them as line breaks.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const std::string& text, const std::string& title,
                             MessageButtons buttons, MessageIcon icon) = 0;
};

}  // namespace tesnik
