#include "cli/start_arguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cli/command_table.h"

namespace tesnik {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::vector<std::string> arguments;  // after the program's name
  bool commandLine;
  std::vector<std::string> files;
};

// Run in a folder holding a preset, a picture, a file named like a command and a sub-folder.
class StartFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own: CTest runs the cases as processes side by side.
    dir = fs::temp_directory_path() / ("tesnik_start_arguments-" + std::to_string(std::random_device()()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    for (const char* name : {"font.tps", "sheet.bmp", "patch", "-dash.tps"}) std::ofstream(dir / name) << "x";
    before = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(before);
    fs::remove_all(dir);
  }

  static StartRequest Classify(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"tesnik"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return ClassifyStartArguments(static_cast<int>(argv.size()), argv.data());
  }

  fs::path dir;
  fs::path before;
};

class StartArgumentsTest : public StartFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(StartArgumentsTest, TellsFilesFromTheCommandLine) {
  const Case& c = GetParam();
  const StartRequest request = Classify(c.arguments);
  EXPECT_EQ(request.commandLine, c.commandLine);
  EXPECT_EQ(request.files, c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartArgumentsTest,
    ::testing::Values(
        Case{{}, false, {}},
        Case{{"font.tps"}, false, {"font.tps"}},
        // Every file in order: the editor opens each, the last of a kind wins.
        Case{{"sheet.bmp", "font.tps", "sheet.bmp"}, false, {"sheet.bmp", "font.tps", "sheet.bmp"}},
        // A command keeps its name, even beside a file so named.
        Case{{"patch", "font.tps"}, true, {}},
        Case{{"import", "font.tps", "out.tps"}, true, {}},
        Case{{"--", "patch"}, false, {"patch"}},
        // After -- the editor opens even what is missing: the load says why it failed.
        Case{{"--", "missing.tps", "-x"}, false, {"missing.tps", "-x"}},
        Case{{"--"}, false, {}},
        Case{{"--help"}, true, {}},
        Case{{"-h"}, true, {}},
        // A file whose name starts with '-' opens like any other; a missing one is an option.
        Case{{"-dash.tps"}, false, {"-dash.tps"}},
        Case{{"font.tps", "-dash.tps"}, false, {"font.tps", "-dash.tps"}},
        Case{{"-x"}, true, {}},
        Case{{"--version", "font.tps"}, true, {}},
        // An unknown word that names no file stays a usage error of the command line.
        Case{{"missing.tps"}, true, {}},
        Case{{"font.tps", "missing.tps"}, true, {}},
        Case{{"folder"}, true, {}},
        Case{{"font.tps", "--"}, true, {}}));

// Every command keeps its name beside a file so named, even when every argument names a file.
TEST_F(StartFolder, AFileNamedLikeACommandDoesNotStopIt) {
  for (const Command& command : Commands()) {
    const std::string name(command.name);
    std::ofstream(dir / name) << "x";
    const StartRequest request = Classify({name, "sheet.bmp", "font.tps"});
    EXPECT_TRUE(request.commandLine) << name;
    EXPECT_TRUE(request.files.empty()) << name;
  }
}

}  // namespace
}  // namespace tesnik
