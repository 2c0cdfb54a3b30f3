#include "cli/command_table.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace tesnik {
namespace {

// The real table with each command's arguments registered as its row does, none of them
// required (nor one of a group), and a runner that only says which row it belongs to.
std::vector<Command> SpyTable(std::vector<std::string>& reached) {
  std::vector<Command> spies;
  for (const Command& command : Commands()) {
    Command spy = command;
    spy.add = [&reached, add = command.add, name = std::string(command.name)](CLI::App& registered) {
      add(registered);
      for (CLI::Option* option : registered.get_options()) option->required(false);
      for (CLI::App* group : registered.get_subcommands({})) group->require_option(0);
      return CommandRun([&reached, name](std::ostream&, std::ostream&) {
        reached.push_back(name);
        return 42;
      });
    };
    spies.push_back(spy);
  }
  return spies;
}

TEST(CommandTable, EveryCommandReachesItsOwnRunner) {
  std::vector<std::string> reached;
  const std::vector<Command> spies = SpyTable(reached);
  for (const Command& command : Commands()) {
    reached.clear();
    const std::string name(command.name);
    const char* const argv[] = {"tesnik", name.c_str()};
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine(2, argv, out, err, spies), 42) << name << ": " << err.str();
    EXPECT_EQ(reached, std::vector<std::string>{name});
  }
}

// The synopsis that --help and the manual page show names every argument and option the
// command registers, so the two cannot drift apart.
TEST(CommandTable, EachSynopsisNamesWhatItsCommandRegisters) {
  for (const Command& command : Commands()) {
    CLI::App app;
    CLI::App* registered = app.add_subcommand(std::string(command.name));
    command.add(*registered);
    for (const CLI::Option* option : registered->get_options()) {
      if (option == registered->get_help_ptr()) continue;
      const std::string name = option->get_positional() ? option->get_name() : "--" + option->get_lnames().front();
      EXPECT_NE(command.synopsis.find(name), std::string_view::npos) << command.name << " lacks " << name;
    }
  }
}

TEST(CommandTable, HelpShowsEveryCommandWithItsSynopsis) {
  for (const Command& command : Commands()) {
    const std::string line = "tesnik " + std::string(command.name) + ' ' + std::string(command.synopsis) + '\n';
    for (const std::string& asked : {std::string(), std::string(command.name)}) {
      std::vector<const char*> argv = {"tesnik"};
      if (!asked.empty()) argv.push_back(asked.c_str());
      argv.push_back("--help");
      std::ostringstream out, err;
      EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), kExitSuccess);
      EXPECT_NE(out.str().find(line), std::string::npos) << out.str();
    }
  }
}

}  // namespace
}  // namespace tesnik
