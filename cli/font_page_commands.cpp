/*
 * Implements the font-pc and font-picture commands, which turn a picture into the game's font.pc
 * page and a font.pc back into a PNG. Each Add function makes a shared FontPageCommands, binds the
 * subcommand's arguments to its fields and returns a run that keeps the object alive. That matters
 * because CLI11 parses into those fields after the Add function has returned. Each run checks its
 * path arguments, refuses an unsuitable target, and reads the source before it writes. It mentions
 * the backup only when one was made.
 */
#include "cli/font_page_commands.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "cli/command_line.h"
#include "core/ascii_case.h"
#include "core/message_texts.h"
#include "core/native_files.h"
#include "core/safe_file.h"
#include "operations/output_refusal.h"
#include "game/font_page.h"
#include "game/font_page_export.h"
#include "game/picture_file.h"
#include "picture/picture_codec.h"

namespace tesnik {

namespace {

namespace fs = std::filesystem;

// The window's text, shown here as a line.
constexpr const char* kFontPageSaved = "font.pc saved!";

bool NamesPng(const std::string& path) {
  // The extension test ignores ASCII case, so font.PNG passes. A name with no extension has an
  // empty extension and fails.
  return AsciiLower(PathFromArgument(path).extension().string()) == ".png";
}

// A path argument that names no file at all, said as such (an empty argument names none).
std::string EmptyPathArgument(const char* name, const std::string& argument) {
  // Gives empty text for a non-empty argument, so two results can be joined and tested once.
  return argument.empty() ? std::string(name) + ": the name is empty.\n" : std::string();
}

}  // namespace

CommandRun AddFontPcCommand(CLI::App& command) {
  // Shared ownership keeps the fields alive inside the returned run, where CLI11's parsed values
  // land.
  auto commands = std::make_shared<FontPageCommands>();
  commands->AddToFontPage(command);
  return [commands](std::ostream& out, std::ostream& err) { return commands->ToFontPage(out, err); };
}

CommandRun AddFontPictureCommand(CLI::App& command) {
  auto commands = std::make_shared<FontPageCommands>();
  commands->AddToPicture(command);
  return [commands](std::ostream& out, std::ostream& err) { return commands->ToPicture(out, err); };
}

void FontPageCommands::AddToFontPage(CLI::App& command) {
  // Only this command's App is kept, so that ToFontPage can ask whether --ground was given
  // outright rather than left at its default.
  toFontPage_ = &command;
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
}

void FontPageCommands::AddToPicture(CLI::App& command) {
  command.add_option("FONT_PC", fontPage_, "The font.pc to read")->required();
  command.add_option("PICTURE", picture_, "The PNG to write (an existing one is kept once as .bak)")->required();
  command.add_flag("--force", force_, "Replace a PICTURE that is no PNG (never tomb4.exe or its backup)");
}

int FontPageCommands::ToFontPage(std::ostream& out, std::ostream& err) const {
  // Both empty names are reported at once, before any path is used.
  if (const std::string empty = EmptyPathArgument("PICTURE", picture_) + EmptyPathArgument("FONT_PC", fontPage_);
      !empty.empty()) {
    err << empty;
    return kExitUsage;
  }
  const fs::path target = PathFromArgument(fontPage_);
  // The target is judged before the picture is read, so a refused target costs no decoding.
  if (const std::string refusal = OutputRefusal(target, OutputKind::FontPage, force_); !refusal.empty()) {
    err << kSaveAccessError << '\n' << refusal << '\n';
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
  // Any ground other than "transparent" means opaque. IsMember allows only those two values.
  choices.groundTransparent = ground_ == "transparent";
  choices.blackTransparent = blackTransparent_;
  choices.scale = scale_ == "nearest" ? ScaleFilter::Nearest : ScaleFilter::Smooth;
  // The note appears only when --ground or --black-transparent was actually given and has no
  // effect. The default ground alone prints nothing.
  if (picture.hasAlpha && (toFontPage_->count("--ground") > 0 || blackTransparent_)) {
    out << "The picture has an alpha channel of its own: it is kept, and --ground and --black-transparent "
           "change nothing.\n";
  }
  // A 256 x 256 picture is used as it is. Any other size is reported and scaled with the chosen
  // filter.
  if (picture.width != kFontPageSide || picture.height != kFontPageSide) {
    out << "The picture is " << picture.width << " x " << picture.height << " pixels: scaled to 256 x 256 ("
        << scale_ << ").\n";
  }

  // The decoded picture becomes the page in place: no second copy of it is made.
  const std::uint32_t ground = SheetGroundColour(picture);
  // The result tells whether an existing file was kept as a backup, which decides the message
  // below.
  bool backupMade = false;
  try {
    // The ground colour was read before this move, because the picture cannot be read once it has
    // been moved into FontPageFromPicture.
    backupMade = WriteFontPageFile(target, FontPageFromPicture(std::move(picture), choices, ground));
  } catch (const std::exception& error) {
    err << kSaveAccessError << '\n' << DisplayPath(target) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupOf(target)) << ".\n";
  out << kFontPageSaved << '\n';
  return kExitSuccess;
}

int FontPageCommands::ToPicture(std::ostream& out, std::ostream& err) const {
  // Only FONT_PC is tested here. An empty PICTURE has no .png extension, so it ends in the usage
  // error below.
  if (const std::string empty = EmptyPathArgument("FONT_PC", fontPage_); !empty.empty()) {
    err << empty;
    return kExitUsage;
  }
  const fs::path source = PathFromArgument(fontPage_);
  const fs::path target = PathFromArgument(picture_);
  // This command writes only PNG, so any other name is a usage error, found before any file is
  // read.
  if (!NamesPng(picture_)) {
    err << "PICTURE: the font picture is written as PNG, so its name must end in .png: " << DisplayPath(target)
        << '\n';
    return kExitUsage;
  }
  // The target is judged before the font.pc is read.
  if (const std::string refusal = OutputRefusal(target, OutputKind::Png, force_); !refusal.empty()) {
    err << kSaveAccessError << '\n' << refusal << '\n';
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
    // keepBackup asks for an existing file to be kept. The result tells whether that happened.
    backupMade = WritePngFile(target, page, {.keepBackup = true});
  } catch (const std::exception& error) {
    err << kSaveAccessError << '\n' << DisplayPath(target) << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  if (backupMade) out << "The original is kept in " << DisplayPath(BackupOf(target)) << ".\n";
  out << "Wrote the font picture of " << DisplayPath(source) << " to " << DisplayPath(target) << ".\n";
  return kExitSuccess;
}

}  // namespace tesnik
