#pragma once

#include <optional>
#include <string>

class QWidget;

namespace tesnik {

class EditDocument;
class Platform;
struct BmFontFile;
struct BmFontTable;
struct ToolContext;

// How a font page that is not 256 x 256 becomes the reference picture.
enum class PagePlacement {
  TopLeft,  // unscaled at the top left of a 256 x 256 page, for a page no larger than that
  Smooth,   // scaled to 256 x 256 as the font.pc export scales (ScaleFilter::Smooth)
  Nearest,  // scaled, each pixel the page's pixel under its centre (ScaleFilter::Nearest)
};

// Whether a page of width x height pixels can stand unscaled on the 256 x 256 page.
bool FitsFontPage(int width, int height);

// The question the import asks of a page that is not 256 x 256, answered by a message box or
// by a test; nothing when cancelled.
class PageScaleAsker {
 public:
  virtual ~PageScaleAsker() = default;
  virtual std::optional<PagePlacement> Ask(int width, int height) = 0;
};

// Asks with a message box modal over `parent`: a page that fits is offered unscaled at the top
// left (the default) beside the two scalings; a larger one only the scalings, Smooth the default.
class PageScaleBoxAsker : public PageScaleAsker {
 public:
  explicit PageScaleBoxAsker(QWidget* parent) : parent_(parent) {}
  std::optional<PagePlacement> Ask(int width, int height) override;

 private:
  QWidget* parent_;
};

// File > Import bitmap font (.fnt)...: asks for an AngelCode BMFont file (text or XML) and
// imports it with ImportBitmapFontFrom. Returns whether the edit changed.
bool ImportBitmapFont(EditDocument& document, Platform& platform, PageScaleAsker& asker);
// The same from the File menu, the scale question in a message box over the window.
bool ImportBitmapFont(const ToolContext& tools);

// Reads the font and its page 0 and lays them over the edit as one step: the page (placed on
// or scaled to 256 x 256 after the question when it is another size) becomes the reference
// picture, each entry a character of the font gives takes its rectangle (the font's padding
// out) and baseline, every other entry is
// zeroed, and AddPixelsLeft, AddPixelsRight and BaselineAbs become 0 so that the rectangles'
// widths are the spacing. A file that is not a bitmap font, or a page that cannot be loaded,
// is refused in a message box with nothing changed; what the game will show differently is
// told in a warning afterwards.
bool ImportBitmapFontFrom(EditDocument& document, Platform& platform, PageScaleAsker& asker,
                          const std::string& path);

// The list after an import: the padding taken out of the cuts, characters whose spacing will
// differ in the game, characters no entry takes, entries the font does not give, and the
// table's other problems; empty when there is nothing to tell.
std::string BitmapFontWarningText(const BmFontTable& table);

}  // namespace tesnik
