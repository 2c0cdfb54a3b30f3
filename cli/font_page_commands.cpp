#include "cli/font_page_commands.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>

#include "cli/command_line.h"
#include "core/native_files.h"
#include "core/safe_file.h"
#include "game/font_output_check.h"
#include "game/font_page.h"
#include "game/font_page_export.h"
#include "game/picture_codec.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// The window's texts, shown here as lines.
constexpr const char* kPictureError = "Picture is not valid!";
constexpr const char* kSaveError = "Error saving file! Make sure that you have access rights.";
constexpr const char* kFontPageSaved = "font.pc saved!";

bool NamesPng(const std::string& path) {
  std::string extension = PathFromArgument(path).extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".png";
}

// Why the command must not write `path`, or empty: never over the game's program or its
// backup; over an existing file of another kind only when forced.
std::string OutputRefusal(const fs::path& path, FontOutput kind, bool force) {
  const FontOutputCheck check = CheckFontOutput(path, kind);
  switch (check.verdict) {
    case FontOutputCheck::Verdict::Free:
      return {};
    case FontOutputCheck::Verdict::Refused:
      return check.reason;
    case FontOutputCheck::Verdict::Foreign:
      return force ? std::string() : check.reason + "\nNot done: give --force to replace it.";
  }
  return {};
}

// A path argument that names no file at all, said as such (an empty argument names none).
std::string EmptyPathArgument(const char* name, const std::string& argument) {
  return argument.empty() ? std::string(name) + ": the name is empty.\n" : std::string();
}

}  // namespace

FontPageCommands::FontPageCommands(CLI::App& app) {
  toFontPage_ = app.add_subcommand("font-pc", "Write a picture as the font picture font.pc that levels are built with.");
  toFontPage_->add_option("PICTURE", picture_, "The font sheet: BMP, PNG, GIF, JPEG or a font.pc")->required();
  toFontPage_->add_option("FONT_PC", fontPage_, "The font.pc to write (an existing one is kept once as .bak)")
      ->required();
  toFontPage_
      ->add_option("--ground", ground_,
                   "Without an alpha channel, the sheet's ground (its most common border colour) becomes "
                   "transparent or stays opaque")
      ->check(CLI::IsMember({"transparent", "opaque"}))
      ->capture_default_str();
  toFontPage_->add_flag("--black-transparent", blackTransparent_,
                        "Without an alpha channel, black becomes transparent");
  toFontPage_->add_option("--scale", scale_, "How a picture that is not 256 x 256 is scaled")
      ->check(CLI::IsMember({"smooth", "nearest"}))
      ->capture_default_str();
  toFontPage_->add_flag("--force", force_, "Replace a FONT_PC that is no font.pc (never tomb4.exe or its backup)");

  toPicture_ = app.add_subcommand("font-picture", "Write the picture of a font.pc as PNG, with its alpha.");
  toPicture_->add_option("FONT_PC", fontPage_, "The font.pc to read")->required();
  toPicture_->add_option("PICTURE", picture_, "The PNG to write (an existing one is kept once as .bak)")->required();
  toPicture_->add_flag("--force", force_, "Replace a PICTURE that is no PNG (never tomb4.exe or its backup)");
}

bool FontPageCommands::Chosen() const { return toFontPage_->parsed() || toPicture_->parsed(); }

int FontPageCommands::Run(std::ostream& out, std::ostream& err) const {
  return toFontPage_->parsed() ? ToFontPage(out, err) : ToPicture(out, err);
}

int FontPageCommands::ToFontPage(std::ostream& out, std::ostream& err) const {
  if (const std::string empty = EmptyPathArgument("PICTURE", picture_) + EmptyPathArgument("FONT_PC", fontPage_);
      !empty.empty()) {
    err << empty;
    return kExitUsage;
  }
  const fs::path target = PathFromArgument(fontPage_);
  if (const std::string refusal = OutputRefusal(target, FontOutput::FontPage, force_); !refusal.empty()) {
    err << kSaveError << '\n' << refusal << '\n';
    return kExitFailure;
  }
  Picture picture;
  try {
    picture = ReadPictureFile(PathFromArgument(picture_));
  } catch (const std::exception& error) {
    err << kPictureError << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  FontPageChoices choices;
  choices.groundTransparent = ground_ == "transparent";
  choices.blackTransparent = blackTransparent_;
  choices.scale = scale_ == "nearest" ? ScaleFilter::Nearest : ScaleFilter::Smooth;
  if (picture.hasAlpha && (toFontPage_->count("--ground") > 0 || blackTransparent_)) {
    out << "The picture has an alpha channel of its own: it is kept, and --ground and --black-transparent "
           "change nothing.\n";
  }
  if (picture.width != kFontPageSide || picture.height != kFontPageSide) {
    out << "The picture is " << picture.width << " x " << picture.height << " pixels: scaled to 256 x 256 ("
        << scale_ << ").\n";
  }

  bool backupMade = false;
  try {
    backupMade = WriteFontPageFile(target, FontPageFromPicture(picture, choices, SheetGroundColour(picture)));
  } catch (const std::exception& error) {
    err << kSaveError << '\n' << DisplayPath(target) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupOf(target)) << ".\n";
  out << kFontPageSaved << '\n';
  return kExitSuccess;
}

int FontPageCommands::ToPicture(std::ostream& out, std::ostream& err) const {
  if (const std::string empty = EmptyPathArgument("FONT_PC", fontPage_); !empty.empty()) {
    err << empty;
    return kExitUsage;
  }
  const fs::path source = PathFromArgument(fontPage_);
  const fs::path target = PathFromArgument(picture_);
  if (!NamesPng(picture_)) {
    err << "PICTURE: the font picture is written as PNG, so its name must end in .png: " << DisplayPath(target)
        << '\n';
    return kExitUsage;
  }
  if (const std::string refusal = OutputRefusal(target, FontOutput::Png, force_); !refusal.empty()) {
    err << kSaveError << '\n' << refusal << '\n';
    return kExitFailure;
  }
  Picture page;
  try {
    page = ReadFontPageFile(source);
  } catch (const std::exception& error) {
    err << kPictureError << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  bool backupMade = false;
  try {
    backupMade = WritePngFile(target, page, {.keepBackup = true});
  } catch (const std::exception& error) {
    err << kSaveError << '\n' << DisplayPath(target) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupOf(target)) << ".\n";
  out << "Wrote the font picture of " << DisplayPath(source) << " to " << DisplayPath(target) << ".\n";
  return kExitSuccess;
}

}  // namespace tesnik
