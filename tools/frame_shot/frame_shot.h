// Pictures of screens that take too long to reach in the real game: a
// screen runs on the headless platform from a prepared game state with
// scripted keys, and one of its frames is composed from the recorded draws
// and the real sprite pixels.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/screen_chain.h"
#include "platform/headless/headless_platform.h"
#include "tools/rgb_image/rgb_image.h"

namespace vantrell {

// A key held for the key steps of drawn frames `from` to `to`.
struct HeldKey {
  int key;
  int from;
  int to;
};

struct FrameShotScenario {
  std::string_view name;  // also the picture's file name
  std::string_view shows;
  ScreenFunction screen;
  void (*prepare)(GameState& state);  // after the start values; may be null
  std::span<const HeldKey> keys;
  // The picture is drawn frame n, counted from 1 over the frames that drew
  // anything: a white flash's plain grey flips are not counted.
  int frame;
  // A level pictured deep into its clock, with the ship standing where it
  // starts: its energy is topped up every frame, so no life is lost.
  bool keepShipAlive = false;
};

// The scenarios `make screenshots` takes, in tools/frame_shot/scenarios.cpp.
std::span<const FrameShotScenario> FrameShotScenarios();

// The 800 x 600 picture of a frame: the clear colour, then each draw in
// order, black pixels left out; a draw with alpha below 255 is blended over
// what lies under it as the SDL back end blends, and alpha 0 draws nothing.
RgbImage ComposeFrame(const HeadlessPlatform& platform, const HeadlessPlatform::Frame& frame);

// The chosen frame of a scenario, or nothing when the screen handed over
// before it.
std::optional<RgbImage> TakeFrameShot(const FrameShotScenario& scenario);

}  // namespace vantrell
