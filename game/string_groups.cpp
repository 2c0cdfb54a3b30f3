/*
 * Decides which strings of a language file the PC game draws, and warns when the header's three
 * counts do not add up to the offsets the game reads. A string's place in the PlayStation group is
 * its number minus the header's common count.
 */
#include "game/string_groups.h"

namespace tesnik {

namespace {

// The PlayStation group's strings DoCredits prints as headings, by their place in the group.
constexpr int kFirstCreditHeading = 42;
constexpr int kLastCreditHeading = 55;

}  // namespace

bool DrawnByPcGame(const LanguageFileHeader& header, int number) {
  const int inGroup = number - header.strings;
  // Common strings give a negative place and PC strings a place past the group, and both are
  // drawn. With 204 common strings, for example, string 250 is place 46, a credit heading.
  if (inGroup < 0 || inGroup >= header.psxStrings) return true;
  return inGroup >= kFirstCreditHeading && inGroup <= kLastCreditHeading;
}

std::string StringCountNote(const LanguageFileHeader& header) {
  if (header.StringCount() == kGameStringCount) return {};
  return "The header counts " + std::to_string(header.StringCount()) + " strings (" + std::to_string(header.strings) +
         " common, " + std::to_string(header.psxStrings) + " PlayStation, " + std::to_string(header.pcStrings) +
         " PC), but the game reads " + std::to_string(kGameStringCount) +
         " offsets whatever the header says: it would read other bytes than these as its strings.";
}

}  // namespace tesnik
