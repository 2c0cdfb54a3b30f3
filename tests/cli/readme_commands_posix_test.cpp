// The README and the developers' page name every command of the table, and no other: in the
// command line's synopses, in the list of what each command does, and in the layout of the
// source. Read from the source tree, so it runs where the tree is (not under Wine).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"

namespace tesnik {
namespace {

std::vector<std::string> Lines(const std::string& name) {
  std::ifstream file(std::string(TESNIK_SOURCE_DIR) + "/" + name);
  EXPECT_TRUE(file.is_open()) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The lines of the section under `heading`, up to the next heading of its level.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.starts_with("## ")) inside = line == heading;
    else if (inside) section.push_back(line);
  }
  return section;
}

// The text from `from` up to the next backquote.
std::string QuotedAt(std::string_view text, std::size_t from) {
  return std::string(text.substr(from, text.find('`', from) - from));
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (const Command& command : Commands()) names.emplace_back(command.name);
  return names;
}

TEST(ReadmeCommands, TheSynopsesAreTheTablesInItsOrder) {
  std::vector<std::string> shown;
  for (const std::string& line : Section(Lines("README.md"), "## Command line")) {
    constexpr std::string_view kPrefix = "    tesnik ";
    if (!line.starts_with(kPrefix) || line[kPrefix.size()] == '-' || line[kPrefix.size()] == '[') continue;
    const std::string name = line.substr(kPrefix.size(), line.find(' ', kPrefix.size()) - kPrefix.size());
    shown.push_back(name);
    for (const Command& command : Commands()) {
      if (command.name == name) EXPECT_EQ(line, std::string(kPrefix) + name + " " + std::string(command.synopsis));
    }
  }
  EXPECT_EQ(shown, TableNames());
}

TEST(ReadmeCommands, EachCommandIsDescribedOnceInItsOrder) {
  std::vector<std::string> described;
  for (const std::string& line : Section(Lines("README.md"), "## Command line")) {
    if (line.starts_with("- `")) described.push_back(QuotedAt(line, 3));
  }
  EXPECT_EQ(described, TableNames());
}

TEST(ReadmeCommands, TheLayoutOfTheSourceListsTheCommands) {
  constexpr std::string_view kCli = "- `cli/`: the command line (";
  std::vector<std::string> listed;
  for (const std::string& line : Lines("docs/DEVELOPING.md")) {
    if (!line.starts_with(kCli)) continue;
    const std::string_view list = std::string_view(line).substr(kCli.size(), line.find(')') - kCli.size());
    for (std::size_t open = list.find('`'); open != std::string_view::npos;) {
      const std::size_t close = list.find('`', open + 1);
      if (close == std::string_view::npos) break;
      listed.emplace_back(list.substr(open + 1, close - open - 1));
      open = list.find('`', close + 1);
    }
  }
  EXPECT_EQ(listed, TableNames());
}

}  // namespace
}  // namespace tesnik
