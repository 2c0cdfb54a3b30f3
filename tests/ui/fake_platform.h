#pragma once

#include <QDir>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/platform.h"

namespace tesnik::testing {

// A path in the platform's own form, as its dialogs and its current folder give paths: on
// Windows with a backslash between the names.
inline std::string NativePath(const std::string& path) {
  return QDir::toNativeSeparators(QString::fromLocal8Bit(path)).toLocal8Bit().toStdString();
}

// A platform that records every message box and dialog, answers from queues set up by the
// test, and loads pictures from a map of path to picture (falling back to the real loader).
class FakePlatform : public Platform {
 public:
  struct Shown {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
  };

  std::vector<Shown> Messages;
  std::deque<MessageAnswer> Answers;  // empty: OK

  std::vector<FileDialogRequest> OpenRequests;
  std::vector<FileDialogRequest> SaveRequests;
  std::deque<std::optional<std::string>> OpenChoices;  // empty: cancelled
  std::deque<std::optional<std::string>> SaveChoices;

  std::map<std::string, QImage> Pictures;
  std::string Directory = NativePath("/game");

  MessageAnswer Show(const std::string& text, const std::string& title, MessageButtons buttons,
                     MessageIcon icon) override {
    Messages.push_back({text, title, buttons, icon});
    if (Answers.empty()) return MessageAnswer::Ok;
    MessageAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::optional<std::string> ShowOpenDialog(const FileDialogRequest& request) override {
    OpenRequests.push_back(request);
    return Next(OpenChoices);
  }

  std::optional<std::string> ShowSaveDialog(const FileDialogRequest& request) override {
    SaveRequests.push_back(request);
    return Next(SaveChoices);
  }

  LoadedPicture LoadPicture(const std::string& path) override {
    auto found = Pictures.find(path);
    if (found != Pictures.end()) return {found->second};
    return LoadPictureFile(path);
  }

  // A watch stays listed until it is destroyed; FileChanged tells the watches of a path, as
  // the platform does once the file's changes pause.
  std::unique_ptr<FileWatch> WatchFile(const std::string& path, std::function<void()> changed) override {
    const int id = nextWatch_++;
    watches_[id] = {path, std::move(changed)};
    return std::make_unique<Watch>(watches_, id);
  }
  std::vector<std::string> WatchedPaths() const {
    std::vector<std::string> paths;
    for (const auto& [id, watch] : watches_) paths.push_back(watch.first);
    return paths;
  }
  void FileChanged(const std::string& path) {
    std::vector<std::function<void()>> told;
    for (const auto& [id, watch] : watches_) {
      if (watch.first == path) told.push_back(watch.second);
    }
    for (const auto& changed : told) changed();
  }

  std::string CurrentDirectory() override { return Directory; }
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }

 private:
  using Watches = std::map<int, std::pair<std::string, std::function<void()>>>;
  class Watch : public FileWatch {
   public:
    Watch(Watches& watches, int id) : watches_(watches), id_(id) {}
    ~Watch() override { watches_.erase(id_); }

   private:
    Watches& watches_;
    int id_;
  };

  Watches watches_;
  int nextWatch_ = 0;

  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& choices) {
    if (choices.empty()) return std::nullopt;
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }
};

}  // namespace tesnik::testing
