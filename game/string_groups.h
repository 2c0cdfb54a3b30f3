#pragma once

#include <string>

#include "game/language_file.h"

namespace tesnik {

// The strings the game's code names (gf_strings in the game's gameflow header): 204 common
// strings, 96 for the PlayStation and 58 for the PC. LoadGameflow copies exactly this many
// offsets from after the header, whatever the header's counts say.
inline constexpr int kGameCommonStrings = 204;
inline constexpr int kGamePlayStationStrings = 96;
inline constexpr int kGamePcStrings = 58;
inline constexpr int kGameStringCount = kGameCommonStrings + kGamePlayStationStrings + kGamePcStrings;

// Whether the PC game ever draws string `number` of a file with `header`: every common and PC
// string, and of the PlayStation group only the credits' headings (DoCredits prints
// CreditGroups, whose PlayStation-group names are its 43rd to 56th strings, "PSX
// Programmers" to "Additional Sound FX").
bool DrawnByPcGame(const LanguageFileHeader& header, int number);

// A note when the header's three counts do not add up to the strings the game reads, e.g.
// "The header counts 300 strings (200 common, 42 PlayStation, 58 PC), but the game reads 358
// offsets whatever the header says: it would read other bytes than these as its strings.";
// empty when they add up.
std::string StringCountNote(const LanguageFileHeader& header);

}  // namespace tesnik
