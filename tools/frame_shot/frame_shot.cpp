/*
 * Turns a frame recorded by the headless platform into an 800 x 600 RGB picture, and drives a
 * scenario to the frame it wants. TakeFrameShot prepares the game state and sprites, then hooks
 * onFlip. On each flip that drew anything, the hook counts the frame, sets the held keys afresh
 * and, on the chosen frame, composes the picture and posts a close request so the screen returns.
 * The Canvas starts from the frame's clear colour and blends the draws over it in order.
 */
#include "tools/frame_shot/frame_shot.h"

#include <algorithm>

#include "art/sprite_builder.h"

namespace vantrell {

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int OpaqueAlpha = 255;
constexpr std::uint32_t TheSeed = 1;

class Canvas {
 public:
  explicit Canvas(Colour clear) : image_{ScreenWidth, ScreenHeight, {}} {
    image_.rgb.resize(static_cast<std::size_t>(ScreenWidth) * ScreenHeight * 3);
    for (int y = 0; y < ScreenHeight; ++y) {
      // With full alpha the blend is a plain copy: (c * 255 + d * 0 + 127) / 255 = c.
      for (int x = 0; x < ScreenWidth; ++x) Blend(x, y, clear, OpaqueAlpha);
    }
  }

  // dst = (src x alpha + dst x (255 - alpha)) / 255, rounded, per channel.
  void Blend(int x, int y, Colour colour, int alpha) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
    std::uint8_t* pixel = &image_.rgb[(static_cast<std::size_t>(y) * ScreenWidth + x) * 3];
    const int source[] = {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)};
    for (int channel = 0; channel < 3; ++channel) {
      const int mixed = source[channel] * alpha + pixel[channel] * (OpaqueAlpha - alpha);
      // Adding 127 rounds to nearest: source 200 over 100 at alpha 128 gives (25600 + 12700 + 127)
      // / 255 = 150.
      pixel[channel] = static_cast<std::uint8_t>((mixed + OpaqueAlpha / 2) / OpaqueAlpha);
    }
  }

  void Draw(const HeadlessPlatform::SpriteImage& sprite, int left, int top, int alpha) {
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.width; ++x) {
        const Colour colour = sprite.At(x, y);
        if (colour != Black) Blend(left + x, top + y, colour, alpha);
      }
    }
  }

  RgbImage Take() { return std::move(image_); }

 private:
  RgbImage image_;
};

// Both ends count, so {from 12, to 12} holds the key for exactly one frame.
bool IsHeld(const HeldKey& held, int frame) {
  return frame >= held.from && frame <= held.to;
}

}  // namespace

RgbImage ComposeFrame(const HeadlessPlatform& platform, const HeadlessPlatform::Frame& frame) {
  Canvas canvas(frame.clear);
  for (const HeadlessPlatform::Draw& draw : frame.draws) {
    const HeadlessPlatform::SpriteImage* sprite = platform.Sprite(draw.sprite);
    if (sprite == nullptr || draw.alpha <= 0) continue;
    // Alpha above 255 is clamped to keep the blend weights within 0 to 255.
    canvas.Draw(*sprite, draw.x, draw.y, std::min(draw.alpha, OpaqueAlpha));
  }
  return canvas.Take();
}

std::optional<RgbImage> TakeFrameShot(const FrameShotScenario& scenario) {
  HeadlessPlatform platform(TheSeed);
  GameState state{};
  SetStartValues(state);
  // As after the title's first showing: every service started, the sprites built.
  state.runtimeReady = 1;
  BuildSprites(platform);
  // Runs after the start values and sprites, but before the Game is built from the state.
  if (scenario.prepare != nullptr) scenario.prepare(state);
  Game game{platform, state, GameScreens()};

  int drawnFrames = 0;
  std::optional<RgbImage> picture;
  platform.onFlip = [&](HeadlessPlatform& p, const HeadlessPlatform::Frame& frame) {
    // Flips with no draws are not counted, matching how the scenario's frame number is counted.
    if (frame.draws.empty()) return;
    ++drawnFrames;
    if (scenario.keepShipAlive) state.shipEnergy = FullShipEnergy;
    // Releasing everything first means a key stays down only inside its held ranges.
    p.ReleaseAll();
    for (const HeldKey& held : scenario.keys) {
      if (IsHeld(held, drawnFrames)) p.Hold(held.key);
    }
    if (drawnFrames == scenario.frame) {
      picture = ComposeFrame(p, frame);
      p.PostEvent(CloseRequestEvent);
    }
  };
  scenario.screen(game);
  // The picture stays empty if the screen returned before the chosen frame.
  return picture;
}

}  // namespace vantrell
