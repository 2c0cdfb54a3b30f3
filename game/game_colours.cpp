#include "game/game_colours.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/errors.h"

namespace tesnik {

namespace {

struct Gradient {
  Rgb from;
  Rgb to;
};

// The game's ShadeFromTo table, as the colours show on screen: the routine's vector type
// stores its channels b, g, r and InitFont swaps them back when it builds each step.
constexpr std::array<Gradient, kGameColours> kGradients = {{
    {{128, 128, 128}, {128, 128, 128}},
    {{128, 128, 128}, {128, 128, 128}},
    {{128, 128, 128}, {128, 128, 128}},
    {{128, 0, 0}, {64, 0, 0}},
    {{0, 0, 160}, {0, 0, 80}},
    {{128, 128, 128}, {16, 16, 16}},
    {{192, 128, 64}, {64, 16, 0}},
    {{16, 16, 16}, {128, 128, 128}},
    {{224, 192, 0}, {64, 32, 0}},
    {{128, 0, 0}, {64, 0, 0}},
}};

// InitFont: each channel of step j mixes the two ends in sixteenths, each part cut down.
constexpr std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step) {
  const int value = ((to * step) >> 4) + ((from * (kShadeSteps - step)) >> 4);
  return static_cast<std::uint8_t>(std::min(value, 255));
}

constexpr ShadeTable MakeSteps() {
  ShadeTable steps{};
  for (std::size_t colour = 0; colour < steps.size(); ++colour) {
    const Gradient& gradient = kGradients[colour];
    for (int step = 0; step < kShadeSteps; ++step) {
      steps[colour][static_cast<std::size_t>(step)] = {Mix(gradient.from.r, gradient.to.r, step),
                                                       Mix(gradient.from.g, gradient.to.g, step),
                                                       Mix(gradient.from.b, gradient.to.b, step)};
    }
  }
  return steps;
}
constexpr auto kSteps = MakeSteps();

}  // namespace

const ShadeTable& ShadeSteps() { return kSteps; }

std::string ColourName(int colour) {
  // The looks follow the gradients above. The uses are those the game's own calls of its text
  // routine show: the death menu (S_Death) writes GAME OVER in colour 3 and its items in 1
  // when selected, else 2; UpdatePulseColour makes colour 1 pulse. Where no call says, only
  // the look is named.
  static constexpr std::array<const char*, kGameColours> kNames = {
      "white",
      "white, pulsing (the selected menu item)",
      "white (menu items not selected)",
      "red (GAME OVER)",
      "blue",
      "white fading to black",
      "gold",
      "black fading to white",
      "yellow fading to brown",
      "red",
  };
  if (colour < 0 || colour >= kGameColours) throw IndexError("Colour " + std::to_string(colour) + " is not one of the game's ten");
  return "Colour " + std::to_string(colour) + ": " + kNames[static_cast<std::size_t>(colour)];
}

Rgb ShadeStep(int colour, int step) {
  if (colour < 0 || colour >= kGameColours || step < 0 || step >= kShadeSteps) {
    throw IndexError("Colour " + std::to_string(colour) + " step " + std::to_string(step) +
                     " is outside colours 0..9 and steps 0..15.");
  }
  return kSteps[static_cast<std::size_t>(colour)][static_cast<std::size_t>(step)];
}

// CalcColorSplit in the game's polygon code.
ChannelSplit SplitChannel(std::uint8_t channel) {
  if (channel <= 128) return {static_cast<std::uint8_t>(std::min(2 * channel, 255)), 0};
  return {255, static_cast<std::uint8_t>((channel - 128) >> 1)};
}

std::uint8_t ShadeTexel(std::uint8_t texel, std::uint8_t channel) { return ShadeTexel(texel, SplitChannel(channel)); }

// MODULATE: the texel times the diffuse part, then the specular part added.
std::uint8_t ShadeTexel(std::uint8_t texel, ChannelSplit split) {
  return static_cast<std::uint8_t>(std::min(texel * split.multiply / 255 + split.add, 255));
}

ChannelSplit SplitBetween(std::uint8_t top, std::uint8_t bottom, int row, int rows) {
  const ChannelSplit from = SplitChannel(top);
  const ChannelSplit to = SplitChannel(bottom);
  // The rasteriser steps each part from the top edge down: row r of h takes r / h of the way,
  // to the nearest.
  const auto between = [&](int a, int b) {
    return static_cast<std::uint8_t>((2 * (a * (rows - row) + b * row) + rows) / (2 * rows));
  };
  return {between(from.multiply, to.multiply), between(from.add, to.add)};
}

}  // namespace tesnik
