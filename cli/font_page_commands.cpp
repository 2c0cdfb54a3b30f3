#include "cli/font_page_commands.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "cli/command_line.h"
#include "core/message_texts.h"
#include "core/native_files.h"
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
  std::string extension = PathFromLocal(path).extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".png";
}

}  // namespace

CommandRun AddFontPcCommand(CLI::App& command) {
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
}

void FontPageCommands::AddToPicture(CLI::App& command) {
  command.add_option("FONT_PC", fontPage_, "The font.pc to read")->required();
  command.add_option("PICTURE", picture_, "The PNG to write")->required();
}

int FontPageCommands::ToFontPage(std::ostream& out, std::ostream& err) const {
  Picture picture;
  try {
    picture = ReadPictureFile(PathFromLocal(picture_));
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

  const fs::path target = PathFromLocal(fontPage_);
  // The decoded picture becomes the page in place: no second copy of it is made.
  const std::uint32_t ground = SheetGroundColour(picture);
  bool backupMade = false;
  try {
    backupMade = WriteFontPageFile(target, FontPageFromPicture(std::move(picture), choices, ground));
  } catch (const std::exception& error) {
    err << kSaveAccessError << '\n' << fontPage_ << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  if (backupMade) out << "The original is kept in " << fontPage_ << ".bak.\n";
  out << kFontPageSaved << '\n';
  return kExitSuccess;
}

int FontPageCommands::ToPicture(std::ostream& out, std::ostream& err) const {
  if (!NamesPng(picture_)) {
    err << "PICTURE: the font picture is written as PNG, so its name must end in .png: " << picture_ << '\n';
    return kExitUsage;
  }
  Picture page;
  try {
    page = ReadFontPageFile(PathFromLocal(fontPage_));
  } catch (const std::exception& error) {
    err << kPictureError << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  try {
    WritePngFile(PathFromLocal(picture_), page);
  } catch (const std::exception& error) {
    err << kSaveAccessError << '\n' << picture_ << '\n' << error.what() << '\n';
    return kExitFailure;
  }
  out << "Wrote the font picture of " << fontPage_ << " to " << picture_ << ".\n";
  return kExitSuccess;
}

}  // namespace tesnik
