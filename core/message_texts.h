#pragma once

namespace tesnik {

// The error texts of the window's message boxes that the command line prints too.
inline constexpr const char* kPresetLoadError = "Error opening file! Make sure that selected preset isn't corrupted.";
inline constexpr const char* kSaveAccessError = "Error saving file! Make sure that you have access rights.";
inline constexpr const char* kImportError = "Error reading the table from the file!";
inline constexpr const char* kPictureError = "Picture is not valid!";

}  // namespace tesnik
