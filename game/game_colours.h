#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesnik {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The game's text colours: ten gradients of 16 steps each. A glyph's top edge takes the step
// of its top shade, its bottom edge the step of its bottom shade, shaded in between.
inline constexpr int kGameColours = 10;
inline constexpr int kShadeSteps = 16;

// The swatch name of a colour: its look and, where the game's code shows it, what the game
// draws in it, e.g. "Colour 3: red (GAME OVER)". Throws IndexError outside 0..9.
std::string ColourName(int colour);

// Step `step` (0..15) of colour `colour` (0..9) as it shows on screen. Colour 1 pulses in the
// game; this is its resting value. Throws IndexError outside the ranges.
Rgb ShadeStep(int colour, int step);

// Every step of every colour, by colour and step: what ShadeStep gives, for the loops that
// place every glyph and have checked both already.
using ShadeTable = std::array<std::array<Rgb, kShadeSteps>, kGameColours>;
const ShadeTable& ShadeSteps();

// What a vertex colour channel does to a texel: the game splits it into a multiplier
// (min(2c, 255)) and a value added on top ((c - 128) / 2 above 128), so 128 leaves the
// texel as it is.
struct ChannelSplit {
  std::uint8_t multiply = 0;
  std::uint8_t add = 0;
  friend bool operator==(const ChannelSplit&, const ChannelSplit&) = default;
};
ChannelSplit SplitChannel(std::uint8_t channel);

// A texel channel shaded by a vertex channel: texel x multiply / 255 + add, at most 255.
std::uint8_t ShadeTexel(std::uint8_t texel, std::uint8_t channel);
std::uint8_t ShadeTexel(std::uint8_t texel, ChannelSplit split);

// The split at row `row` of a glyph `rows` high, r / h of the way down from the top edge, whose top corners have channel
// `top` and bottom corners `bottom`. The game splits each corner's colour (CalcColorSplit,
// called for each vertex by the text routine's quad), and Direct3D interpolates the diffuse
// and the specular part each on its own across the quad; the two parts are not the split of
// the interpolated colour where a channel crosses 128 between the edges.
ChannelSplit SplitBetween(std::uint8_t top, std::uint8_t bottom, int row, int rows);

}  // namespace tesnik
