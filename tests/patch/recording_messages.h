#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/message_boxes.h"

namespace tesnik {

// One message box as it was shown.
struct ShownMessage {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

inline void PrintTo(const ShownMessage& message, std::ostream* out) {
  *out << "{\"" << message.text << "\", \"" << message.title << "\", buttons "
       << static_cast<int>(message.buttons) << ", icon " << static_cast<int>(message.icon) << "}";
}

// Records every message box and answers from a queue (OK once the queue is empty).
class RecordingMessages : public MessageBoxes {
 public:
  MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                     MessageIcon icon) override {
    shown.push_back({text, title, buttons, icon});
    if (onShow) onShow(shown.back());
    if (answers.empty()) return MessageAnswer::Ok;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<ShownMessage> shown;
  std::deque<MessageAnswer> answers;
  // Runs while a box is shown, as the user could act meanwhile.
  std::function<void(const ShownMessage&)> onShow;
};

// A message of the value encodings: OK only, no icon, the program's title.
inline ShownMessage Notice(const std::string& text) {
  return {text, kProgramTitle, MessageButtons::Ok, MessageIcon::None};
}

}  // namespace tesnik
