// The parts of the SDL back end that need no display: the key table, the
// keyboard snapshot, sprite pixels and clipping, frame pacing, the dialog
// filters, how frames reach the window, and what the back end does when
// there is no display at all.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/key_snapshot.h"
#include "platform/keys.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/gtk_file_dialogs.h"
#include "platform/sdl/presentation.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sprite_image.h"
#include "tests/support/scoped_environment.h"

namespace vantrell::sdl {
namespace {

using namespace std::chrono_literals;

// --- Key table ---------------------------------------------------------------

TEST(KeyTable, NamesEverySdlKeyOnceWithAByteSizedCode) {
  // Each mapping's SDL scancode goes into a set, and insert reports false on a repeat, so a
  // scancode listed twice fails and is named in the message.
  std::set<int> sdlKeys;
  for (const KeyMapping& mapping : KeyMappings()) {
    EXPECT_TRUE(sdlKeys.insert(mapping.sdl).second) << "scancode " << mapping.sdl << " twice";
    // Codes must fall in 1 to Key::Count - 1: zero is what DirectInputCodeOf returns for a
    // scancode with no mapping, as the next test checks, and Key::Count bounds the snapshot's
    // table.
    EXPECT_GT(mapping.directInput, 0);
    EXPECT_LT(mapping.directInput, Key::Count);
  }
}

TEST(KeyTable, GameKeysHaveTheirCodes) {
  // Each row pairs a scancode with the code the game reads for it.
  const struct {
    SDL_Scancode sdl;
    int directInput;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
      {SDL_SCANCODE_I, Key::I},           {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_S, Key::S},
      {SDL_SCANCODE_H, Key::H},           {SDL_SCANCODE_L, Key::L},
      {SDL_SCANCODE_C, Key::C},           {SDL_SCANCODE_M, Key::M},
      {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RCTRL, Key::RightCtrl},
      {SDL_SCANCODE_PAUSE, Key::Pause},   {SDL_SCANCODE_UP, Key::Up},
      {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_DOWN, Key::Down},
  };
  for (const auto& [sdl, directInput] : cases) {
    // The scancode's SDL name in the message tells which row failed.
    EXPECT_EQ(DirectInputCodeOf(sdl), directInput) << SDL_GetScancodeName(sdl);
  }
  // Both an unknown scancode and one just past the last valid one (SDL_NUM_SCANCODES) must give 0,
  // so the lookup has to check its bounds and not index past its table.
  EXPECT_EQ(DirectInputCodeOf(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(DirectInputCodeOf(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

// --- Keyboard snapshot -------------------------------------------------------

class KeySnapshotTest : public ::testing::Test {
 protected:
  // Stands for one game frame: it builds the whole array SDL keeps for the keyboard, sets the held
  // keys to 1, turns it into held codes and hands them to the snapshot with the focus flag.
  void Frame(std::initializer_list<SDL_Scancode> held, bool focused = true) {
    // Sized to SDL_NUM_SCANCODES so that any valid scancode indexes it.
    std::vector<std::uint8_t> state(SDL_NUM_SCANCODES, 0);
    for (SDL_Scancode key : held) state[key] = 1;
    // The snapshot compares this frame's held keys with those of the frame before, so calls to
    // Frame must come in the order the frames happen.
    keys.Take(DirectInputKeysHeld(state), focused);
  }
  // Google Test builds a new fixture for each test, so every test starts with nothing held and no
  // release pending.
  KeySnapshot keys;
};

// Frame 1 holds S and asks Released while it is down, which arms the report; frame 2 lifts S, so
// Released is true once; frame 3 keeps it up and nothing comes back.
TEST_F(KeySnapshotTest, ReleaseIsReportedOnceAndOnlyAfterBeingSeenHeld) {
  Frame({SDL_SCANCODE_S});
  EXPECT_TRUE(keys.Down(Key::S));
  EXPECT_FALSE(keys.Released(Key::S));  // seen held
  Frame({});
  EXPECT_FALSE(keys.Down(Key::S));
  // Reading the release uses it up: the second call in the same frame already reads false.
  EXPECT_TRUE(keys.Released(Key::S));
  EXPECT_FALSE(keys.Released(Key::S));
  Frame({});
  EXPECT_FALSE(keys.Released(Key::S));
}

// The key went down and up with neither Down nor Released asked in between, so no release is
// reported.
TEST_F(KeySnapshotTest, PressNobodyLookedAtIsNoRelease) {
  Frame({SDL_SCANCODE_L});
  Frame({});
  EXPECT_FALSE(keys.Released(Key::L));
}

TEST_F(KeySnapshotTest, UnfocusedWindowReadsNoKey) {
  // Both keys are set in the state array, but an unfocused window must read them as up.
  Frame({SDL_SCANCODE_UP, SDL_SCANCODE_SPACE}, /*focused=*/false);
  EXPECT_FALSE(keys.Down(Key::Up));
  EXPECT_FALSE(keys.Down(Key::Space));
}

// Released is asked while Return is held, which would arm a release; Forget clears that along with
// the held state.
TEST_F(KeySnapshotTest, ForgetDropsHeldKeysAndPendingReleases) {
  Frame({SDL_SCANCODE_RETURN});
  EXPECT_FALSE(keys.Released(Key::Return));
  keys.Forget();
  // Forget takes effect at once, before any new frame arrives.
  EXPECT_FALSE(keys.Down(Key::Return));
  Frame({});
  // The frame that lifts Return must not bring back the release Forget dropped.
  EXPECT_FALSE(keys.Released(Key::Return));
}

TEST_F(KeySnapshotTest, CodesOutsideTheTableReadUp) {
  Frame({SDL_SCANCODE_A});
  // Negative codes, Key::Count itself and both int extremes must read up, so Down and Released
  // have to check the range before they index.
  for (int code : {-1, Key::Count, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(keys.Down(code));
    EXPECT_FALSE(keys.Released(code));
  }
}

// --- Sprite pixels -----------------------------------------------------------

std::vector<std::pair<int, int>> OpaquePixels(const SpriteImage& image) {
  // Scans row by row, y outside and x inside, so the list comes out in that order; the disc cases
  // below list their pixels in the same order.
  std::vector<std::pair<int, int>> opaque;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (image.IsOpaque(x, y)) opaque.emplace_back(x, y);
    }
  }
  return opaque;
}

TEST(SpriteImage, StartsTransparentAndOnlyExactBlackStaysTransparent) {
  // A new 3 x 1 image has no opaque pixel.
  SpriteImage image(3, 1);
  EXPECT_TRUE(OpaquePixels(image).empty());
  // (1, 0, 0) is as close to black as a colour gets and must still be painted.
  image.SetPixel(0, 0, ColorRgb(1, 0, 0));
  image.SetPixel(1, 0, ColorRgb(7, 7, 7));
  image.SetPixel(2, 0, ColorRgb(9, 9, 9));
  image.SetPixel(2, 0, Black);  // painting black makes a hole again
  EXPECT_TRUE(image.IsOpaque(0, 0));
  // At gives back the colour that was set, unchanged.
  EXPECT_EQ(image.At(0, 0), ColorRgb(1, 0, 0));
  EXPECT_TRUE(image.IsOpaque(1, 0));
  // Painting Black over (9, 9, 9) made this pixel transparent again.
  EXPECT_FALSE(image.IsOpaque(2, 0));
}

TEST(SpriteImage, PixelsOutsideTheImageAreLeftOut) {
  SpriteImage image(2, 2);
  // Each value is one past an edge or an int extreme, and each is tried as x and as y.
  for (const std::int64_t x :
       {std::int64_t{-1}, std::int64_t{2}, std::int64_t{INT_MIN}, std::int64_t{INT_MAX}}) {
    image.SetPixel(x, 0, ColorRgb(9, 9, 9));
    image.SetPixel(0, x, ColorRgb(9, 9, 9));
  }
  // Each entry is x, y, then red, green, blue: two start one past an edge and the last is far
  // outside both sides.
  const PixelEntry outside[] = {{2, 0, 5, 5, 5}, {0, 2, 5, 5, 5}, {65535, 65535, 5, 5, 5}};
  image.SetPixels(outside);
  // None of these writes may land anywhere in the image.
  EXPECT_TRUE(OpaquePixels(image).empty());
}

TEST(SpriteImage, PixelListPaintsLikeSinglePixels) {
  // The last entry is black, so pixel (1, 1) stays transparent in both images.
  const PixelEntry entries[] = {{0, 0, 1, 2, 3}, {2, 1, 250, 0, 0}, {1, 1, 0, 0, 0}};
  SpriteImage listed(3, 2);
  SpriteImage plotted(3, 2);
  listed.SetPixels(entries);
  for (const PixelEntry& entry : entries) {
    plotted.SetPixel(entry.x, entry.y, ColorRgb(entry.red, entry.green, entry.blue));
  }
  // Compares the raw RGBA bytes of the two images, width times height times BytesPerPixel of them,
  // so transparency has to match as well as colour.
  EXPECT_TRUE(std::equal(listed.Rgba(), listed.Rgba() + 3 * 2 * SpriteImage::BytesPerPixel,
                         plotted.Rgba()));
}

TEST(SpriteImage, DiscCoversThePixelsWithinItsRadius) {
  using Pixels = std::vector<std::pair<int, int>>;
  // Row 1: radius 1 about (1, 1) gives a plus sign, as the corners lie about 1.41 away. Radius 0
  // gives the centre alone, radius 2 from a corner covers the whole 2 x 2, and a far centre, a
  // negative radius or an INT_MIN centre with an INT_MAX radius paint nothing.
  const struct {
    int width, height, centreX, centreY, radius;
    Pixels opaque;
  } cases[] = {
      {3, 3, 1, 1, 1, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
      {3, 3, 1, 1, 0, {{1, 1}}},
      {2, 2, 0, 0, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // a star dot
      {1, 1, 0, 0, 1, {{0, 0}}},
      {2, 2, 5, 5, 1, {}},   // entirely outside
      {2, 2, 0, 0, -1, {}},  // no disc at all
      {2, 1, INT_MIN, 0, INT_MAX, {}},
  };
  for (const auto& c : cases) {
    SpriteImage image(c.width, c.height);
    // The colour has no meaning of its own; it only needs to differ from black.
    image.FillDisc(c.centreX, c.centreY, c.radius, ColorRgb(254, 201, 250));
    EXPECT_EQ(OpaquePixels(image), c.opaque) << "radius " << c.radius << " at " << c.centreX;
  }
}

// The smallest size and 800 x 600 pass.
TEST(SpriteImage, SizesOutsideTheLimitsAreRefused) {
  EXPECT_TRUE(SpriteImage::IsValidSize(1, 1));
  EXPECT_TRUE(SpriteImage::IsValidSize(800, 600));
  // A zero or negative side, or an INT_MAX width, must be refused.
  for (auto [width, height] : {std::pair{0, 1}, {1, 0}, {-5, 5}, {INT_MAX, 1}, {1, INT_MIN}}) {
    EXPECT_FALSE(SpriteImage::IsValidSize(width, height)) << width << " x " << height;
  }
}

// --- Clipping ----------------------------------------------------------------

TEST(FramePacer, PeriodComesFromTheRefreshRateOr60Hz) {
  // A refresh rate of zero or below falls back to the period of 60 Hz.
  EXPECT_EQ(FramePacer::PeriodOf(0), FramePacer::PeriodOf(60));
  EXPECT_EQ(FramePacer::PeriodOf(-1), FramePacer::PeriodOf(60));
  // 50 Hz gives 1000 / 50 = 20 ms.
  EXPECT_EQ(FramePacer::PeriodOf(50), std::chrono::milliseconds(20));
}

TEST(FramePacer, HoldsBackFramesThatDidNotWaitForARetrace) {
  const auto period = 20ms;
  // Every case uses a new 20 ms pacer. A present after 1 ms has to sleep out the other 19 ms, and
  // one after 15 ms sleeps 5 ms, but one after 18 ms counts as a retrace wait and sleeps nothing.
  // A late frame sleeps 0, never a negative time.
  const struct {
    std::chrono::microseconds sincePreviousFrame;
    std::chrono::microseconds expectedSleep;
  } cases[] = {
      {1ms, 19ms},               // a present that returned at once
      {15ms, 5ms},               // a short "vsync" that is no retrace wait
      {18ms, 0ms},               // close enough to a period: the present waited
      {20ms, 0ms}, {45ms, 0ms},  // a slow frame: no catching up either
  };
  for (const auto& c : cases) {
    FramePacer pacer(period);
    // A made-up time one second after the clock's epoch, so the test does not rest on the real
    // clock.
    const auto start = FramePacer::Clock::time_point{} + 1s;
    EXPECT_EQ(pacer.SleepAfterPresent(start), 0ms);  // the first frame has nothing to wait for
    EXPECT_EQ(pacer.SleepAfterPresent(start + c.sincePreviousFrame), c.expectedSleep)
        << c.sincePreviousFrame.count() << " us";
  }
}

TEST(FramePacer, FastFramesRunAtTheRefreshRate) {
  // The 60 Hz period is about 16.67 ms.
  FramePacer pacer(FramePacer::PeriodOf(60));
  auto now = FramePacer::Clock::time_point{} + 1s;
  const auto start = now;
  constexpr int frames = 61;
  for (int frame = 0; frame < frames; ++frame) {
    // The clock is simulated: every frame takes 2 ms of work and its present returns at once.
    now += 2ms;  // the frame's work and an instant present
    // Moving now on by the asked-for sleep stands in for really sleeping.
    now += pacer.SleepAfterPresent(now);
  }
  // 60 periods after the first frame: one second, give or take the rounding
  // of a period and the work of the first frame.
  EXPECT_GE(now - start, 1s);
  // 61 frames span 60 periods, about 1000 ms. The 3 ms margin covers the first frame's 2 ms of
  // work and the rounding of the period.
  EXPECT_LT(now - start, 1s + 3ms);
}

TEST(FramePacer, ResetForgetsThePreviousFrame) {
  FramePacer pacer(20ms);
  const auto start = FramePacer::Clock::time_point{} + 1s;
  pacer.SleepAfterPresent(start);
  // Reset sets a new 10 ms period and forgets the previous frame.
  pacer.Reset(10ms);
  // After the reset this frame is treated as the first one, so it sleeps nothing.
  EXPECT_EQ(pacer.SleepAfterPresent(start + 1ms), 0ms);
  // One ms later it must sleep out the rest of the new period: 10 - 1 = 9 ms.
  EXPECT_EQ(pacer.SleepAfterPresent(start + 2ms), 9ms);
}

// --- Dialog filters ----------------------------------------------------------

TEST(FileDialogFilters, TextsBecomeFiltersFollowedByAllFiles) {
  using Filters = std::vector<FileDialogFilter>;
  // The catch-all filter that ends almost every list.
  const FileDialogFilter all{"All files", {"*"}};
  const struct {
    std::string text;
    Filters expected;
  } cases[] = {
      {".dat", {{"*.dat", {"*.dat"}}, all}},
      {"dat", {{"*.dat", {"*.dat"}}, all}},
      {"*.dat", {{"*.dat", {"*.dat"}}, all}},
      {".dat;.txt", {{"*.dat;*.txt", {"*.dat", "*.txt"}}, all}},
      {"Scores|*.dat|Text|*.txt;*.log", {{"Scores", {"*.dat"}}, {"Text", {"*.txt", "*.log"}}, all}},
      {"Everything|*.*", {{"Everything", {"*.*"}}}},
      {"|*.dat", {{"*.dat", {"*.dat"}}, all}},
      {"Scores|", {all}},
      {"", {all}},
      {"   ", {all}},
  };
  for (const auto& c : cases) {
    // A bare extension gains "*." and a leading "*." is kept. ';' splits patterns, and
    // "label|patterns" pairs name filters. An empty label takes the pattern text, a label with no
    // patterns is dropped, blank text gives only the catch-all, and a list that already has "*.*"
    // gets no catch-all.
    EXPECT_EQ(FileDialogFiltersFromText(c.text), c.expected) << '"' << c.text << '"';
  }
}

// --- How frames reach the window ----------------------------------------------

TEST(Presentation, ARendererOnlyWhereAGraphicsCardIsBehindItOrOneIsNamed) {
  using enum Presentation;
  // Builds an offer that SDL calls accelerated, with the OpenGL renderer string if one could be
  // read.
  const auto accelerated = [](std::optional<std::string> glRenderer) {
    return RenderingOffer{.accelerated = true, .glRenderer = std::move(glRenderer)};
  };
  // The default offer is not accelerated and names no OpenGL renderer.
  const RenderingOffer noAcceleratedRenderer{};
  const struct {
    std::optional<std::string_view> named;
    RenderingOffer offer;
    Presentation expected;
  } cases[] = {
      // OpenGL drawn on the CPU, however it spells itself.
      {std::nullopt, accelerated("llvmpipe (LLVM 15.0.6, 256 bits)"), WindowSurface},
      {std::nullopt, accelerated("LLVMPIPE (LLVM 12.0.0, 128 bits)"), WindowSurface},
      {std::nullopt, accelerated("softpipe"), WindowSurface},
      {std::nullopt, accelerated("Mesa DRI swrast"), WindowSurface},
      {std::nullopt, accelerated("Software Rasterizer"), WindowSurface},
      {std::nullopt, accelerated("Mesa X11 software rasterizer"), WindowSurface},
      // Graphics cards.
      {std::nullopt, accelerated("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"), Renderer},
      {std::nullopt, accelerated("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), Renderer},
      {std::nullopt, accelerated("NVIDIA GeForce GTX 1060/PCIe/SSE2"), Renderer},
      // An accelerated renderer whose OpenGL could not be asked is trusted.
      {std::nullopt, accelerated(std::nullopt), Renderer},
      // No GLX or EGL at all, or nothing SDL would call accelerated.
      {std::nullopt, noAcceleratedRenderer, WindowSurface},
      // A renderer named on purpose wins either way; an empty name is none.
      {"software", accelerated("AMD Radeon RX 6600"), WindowSurface},
      {"SOFTWARE", noAcceleratedRenderer, WindowSurface},
      {"opengl", accelerated("llvmpipe (LLVM 15.0.6, 256 bits)"), Renderer},
      {"opengles2", noAcceleratedRenderer, Renderer},
      {"", accelerated("llvmpipe (LLVM 15.0.6, 256 bits)"), WindowSurface},
      {"", accelerated("AMD Radeon RX 6600"), Renderer},
  };
  for (const auto& c : cases) {
    // An unnamed renderer gives WindowSurface for any CPU rasteriser name, whatever its case, and
    // when nothing is accelerated. A named one decides alone: "software" in any case gives
    // WindowSurface and any other name gives Renderer, while an empty name counts as none.
    EXPECT_EQ(ChoosePresentation(c.named, c.offer), c.expected)
        << "named " << (c.named ? '"' + std::string(*c.named) + '"' : "nothing") << ", offer "
        << (c.offer.accelerated ? "accelerated" : "none") << " on \""
        << c.offer.glRenderer.value_or("(unknown)") << '"';
  }
}

// --- No display ----------------------------------------------------------------

// With no display anywhere, a driver that shows nothing serves only when it
// is named; otherwise the start says in one line what is missing.
TEST(NoDisplay, OnlyADriverAskedForByNameMayShowNothing) {
  // Both display variables are cleared for the test, so neither X nor Wayland can be found.
  const testing::ScopedEnvironment noX("DISPLAY", std::nullopt);
  const testing::ScopedEnvironment noWayland("WAYLAND_DISPLAY", std::nullopt);
  // No OpenGL driver to load, and to leak at its unloading, for nothing.
  const testing::ScopedEnvironment software("SDL_RENDER_DRIVER", "software");
  // A failure is a prefix that the error message must start with; a null one means the window and
  // its drawing area must both open.
  const struct {
    std::optional<std::string> driver;
    const char* failure;  // what the error says, or null when a window is made
  } cases[] = {
      {std::nullopt, "no display to show the game on (DISPLAY is not set)"},
      {"no-such-driver", "the video driver named in SDL_VIDEODRIVER did not start: "},
      {"dummy", nullptr},
      {"offscreen", nullptr},
      {"x11,offscreen", nullptr},
  };
  for (const auto& c : cases) {
    // A case with no driver leaves SDL_VIDEODRIVER unset.
    const testing::ScopedEnvironment driver("SDL_VIDEODRIVER", c.driver);
    const std::string name = c.driver.value_or("(none)");
    try {
      // Each case builds its own platform, so every start begins from nothing.
      SdlPlatform platform;
      platform.WindowOpen(0, u"Vantrell", 800, 600, std::nullopt);
      platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, 800, 600);
      // Reached only when neither call threw.
      EXPECT_EQ(c.failure, nullptr) << name << ": started without a display";
    } catch (const NoWindowError& error) {
      // An ASSERT inside the catch ends the whole test, so the later cases do not run after an
      // unexpected failure.
      ASSERT_NE(c.failure, nullptr) << name << ": " << error.what();
      // Position 0 means the message starts with the expected text; the text for a named driver
      // ends in ": " so that SDL's own reason can follow.
      EXPECT_EQ(std::string(error.what()).find(c.failure), 0u) << name << ": " << error.what();
      // The whole error must fit on one line.
      EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << name;
    }
  }
}

}  // namespace
}  // namespace vantrell::sdl
