#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "slice/pixel_view.h"

namespace tesnik {

// What the canvas, the magnifier, the baseline panel and the font.pc preview show under a
// picture's transparent and half-transparent pixels (View > Transparent ground).
enum class GroundChoice { Checkerboard, Dark, Light };
inline constexpr GroundChoice kGroundChoices[] = {GroundChoice::Checkerboard, GroundChoice::Dark, GroundChoice::Light};

// The grounds' colours (0xRRGGBB): the checkerboard's two mid greys show white ink and black
// ink alike; its cells are squares of kCheckerCell drawn pixels.
inline constexpr std::uint32_t kCheckerLightColour = 0x999999;
inline constexpr std::uint32_t kCheckerDarkColour = 0x666666;
inline constexpr std::uint32_t kDarkGroundColour = 0x202020;
inline constexpr std::uint32_t kLightGroundColour = 0xFFFFFF;
inline constexpr int kCheckerCell = 8;

// What a picture's pixels ask of the ground: nothing when every pixel is opaque, else the
// tone of its ink (its visible pixels weighted by their alpha), or that it has none at all.
enum class PictureInk { Opaque, Light, Dark, Clear };

// One pass over the picture's pixels.
PictureInk InkOf(const PixelView& view);

// The ground to draw a picture over: none for an opaque picture, which shows as it is; else
// the user's choice once made; else the ground that contrasts with the ink (light ink over
// dark, dark ink over light), and the checkerboard for a picture without ink.
std::optional<GroundChoice> GroundFor(std::optional<GroundChoice> chosen, PictureInk ink);

// The ground's colour (0xRRGGBB) at pixel (x, y) of a drawing that starts the ground at (0, 0).
std::uint32_t GroundColourAt(GroundChoice ground, int x, int y);

// The run's settings keep the choice as a word under kGroundKey; an unknown word is no choice.
inline constexpr const char* kGroundKey = "view/transparentGround";
std::string_view GroundName(GroundChoice ground);
std::optional<GroundChoice> GroundNamed(std::string_view name);

}  // namespace tesnik
