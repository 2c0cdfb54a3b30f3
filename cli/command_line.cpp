#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tesnik {

namespace {

// The usage lines from the table of commands: the program's help lists every command with
// its synopsis (help2man makes the manual page's synopsis of them), a command's help its own.
class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::span<const Command> commands) : commands_(commands) {}

  std::string make_usage(const CLI::App* app, std::string) const override {
    std::ostringstream usage;
    for (const Command& command : commands_) {
      if (app->get_parent() != nullptr && command.name == app->get_name()) {
        usage << "Usage: tesnik " << command.name << ' ' << command.synopsis << '\n';
      }
    }
    if (app->get_parent() != nullptr) return usage.str();
    const char* introduction = "Usage: ";
    const auto line = [&](std::string_view text) {
      usage << introduction << "tesnik " << text << '\n';
      introduction = "  or:  ";
    };
#ifdef TESNIK_WITH_EDITOR
    line("[FILE...]");
    line("-- FILE...");
#endif
    for (const Command& command : commands_) line(std::string(command.name) + ' ' + std::string(command.synopsis));
    line("--help | --version");
    return usage.str();
  }

 private:
  std::span<const Command> commands_;
};

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   std::span<const Command> commands) {
  CLI::App app("Tesnik: edits the character table of tomb4.exe. These commands need no window.",
               "tesnik");
  app.formatter(std::make_shared<UsageFormatter>(commands));
  app.set_version_flag("--version", std::string("tesnik ") + TESNIK_VERSION);
  app.require_subcommand(1);
  // The same command line on every platform: on Windows too an argument that starts with '/'
  // is a path, never an option.
  app.allow_windows_style_options(false);

  std::vector<std::pair<CLI::App*, CommandRun>> added;
  for (const Command& command : commands) {
    CLI::App* subcommand = app.add_subcommand(std::string(command.name), std::string(command.summary));
    added.emplace_back(subcommand, command.add(*subcommand));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error, out, err);
    return code == 0 ? kExitSuccess : kExitUsage;
  }
  for (const auto& [subcommand, run] : added) {
    if (subcommand->parsed()) return run(out, err);
  }
  return kExitUsage;  // not reached: one command is required
}

}  // namespace tesnik
