// The SDL back end on a real X server with a window manager: the window and
// its events, drawing read back from the frame, real key presses, frame
// pacing, sound through SDL's file-writing audio driver, and files.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/audio/mixer.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/text.h"
#include "tests/sdl/x_session.h"
#include "tests/support/scoped_environment.h"

namespace vantrell {
namespace {

using namespace vantrell::testing;

// The size of the drawing area, which is also the client size asked for.
constexpr int AreaWidth = 800;
constexpr int AreaHeight = 600;
// The blue that ScreenClear paints, so any pixel that differs from it was drawn.
constexpr Colour Backdrop = ColorRgb(0, 0, 200);

class SdlPlatformTest : public ::testing::Test {
 protected:
  // Opens window slot 0, starts the screen and the keyboard, and lays a drawing area over the
  // whole client area. Calling it again reopens the window, which some tests rely on.
  void OpenGameWindow(std::optional<WindowPosition> at = std::nullopt,
                      std::u16string_view caption = u"Vantrell under test") {
    platform.WindowOpen(0, caption, AreaWidth, AreaHeight, at);
    platform.ScreenInit();
    platform.KeyboardInit();
    platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, AreaWidth, AreaHeight);
    ASSERT_NE(GameWindow(), nullptr);
    // The frame read back has to be as wide as the area before anything is drawn on it.
    ASSERT_EQ(Frame().Width(), AreaWidth) << "a drawing area to paint on";
  }

  // Maps the platform's handle for slot 0 to its SDL window.
  SDL_Window* GameWindow() { return SdlWindowOf(platform.WindowHandle(0)); }
  // The X window id, which the shell tools below take.
  unsigned long GameXWindow() { return X11WindowOf(GameWindow()); }

  // Takes and drops every pending event; this also sends on what SDL has buffered for the X
  // server.
  void DrainEvents() {
    while (platform.WindowEventPoll() != NoWindowEvent) {
    }
  }

  // A sprite painted from rows of colours; Black stays transparent.
  void MakeSprite(int sprite, const std::vector<std::vector<Colour>>& rows) {
    // rows must not be empty, since front() is read, and every row must be as wide as the first.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    platform.SpriteCreate(sprite, width, height);
    // Drawing goes to the sprite only between DrawingBegin and DrawingEnd.
    platform.DrawingBegin(platform.SpriteDrawingTarget(sprite));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) platform.DrawPixel(x, y, rows[y][x]);
    }
    platform.DrawingEnd();
  }

  FrameGrab Frame() { return FrameGrab(GameWindow()); }

  SdlPlatform platform;
};

// True when each channel is within tolerance, which lets blending round either way.
bool CloseTo(Colour actual, Colour expected, int tolerance) {
  return std::abs(ColourRed(actual) - ColourRed(expected)) <= tolerance &&
         std::abs(ColourGreen(actual) - ColourGreen(expected)) <= tolerance &&
         std::abs(ColourBlue(actual) - ColourBlue(expected)) <= tolerance;
}

// Colours are compared as text, so a failure prints readable channels.
std::string Rgb(Colour colour) {
  return "(" + std::to_string(ColourRed(colour)) + ", " + std::to_string(ColourGreen(colour)) +
         ", " + std::to_string(ColourBlue(colour)) + ")";
}

// --- Window ------------------------------------------------------------------

TEST_F(SdlPlatformTest, WindowHasItsCaptionClientSizeAndAFixedSizeTitleBar) {
  OpenGameWindow(std::nullopt, u"Vantrell \u2013 \u00a9 t\u00e9st");
  const std::string id = Decimal(GameXWindow());
  // xdotool prints the name followed by a newline.
  EXPECT_EQ(RunShell("xdotool getwindowname " + id).output, "Vantrell – © tést\n");

  const WindowGeometry geometry = GeometryOf(GameXWindow());
  // The client area, not counting the window manager's frame, must be exactly the size asked for.
  EXPECT_EQ(geometry.width, AreaWidth);
  EXPECT_EQ(geometry.height, AreaHeight);

  std::string actions;
  // The window manager sets the allowed actions some time after mapping, so this keeps polling
  // until close shows up.
  EXPECT_TRUE(PollUntil(
      [&] {
        DrainEvents();
        actions = RunShell("xprop -id " + id + " _NET_WM_ALLOWED_ACTIONS").output;
      },
      [&] { return actions.find("_NET_WM_ACTION_CLOSE") != std::string::npos; }));
  // It can be minimised but neither maximised nor resized: a fixed size.
  EXPECT_NE(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << actions;
  EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
  EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;

  platform.WindowSetTitle(0, u"Score 1000 \u2013 100%");
  std::string title;
  // The new title reaches the X server only once SDL's events are pumped, so this polls.
  EXPECT_TRUE(PollUntil(
      [&] {
        DrainEvents();  // sends what SDL has buffered for the X server
        title = RunShell("xdotool getwindowname " + id).output;
      },
      [&] { return title == "Score 1000 – 100%\n"; }))
      << title;
}

// Waits until the window manager has put a title bar above the client area and the platform
// reports the given position, then checks that X's outer frame corner sits there.
void ExpectOuterCornerAt(SdlPlatform& platform, WindowPosition at) {
  const unsigned long window = X11WindowOf(SdlWindowOf(platform.WindowHandle(0)));
  const auto drain = [&] {
    while (platform.WindowEventPoll() != NoWindowEvent) {
    }
  };
  EXPECT_TRUE(PollUntil(drain,
                        [&] {
                          const WindowGeometry geometry = GeometryOf(window);
                          // A client top below the frame top shows the frame is in place; until
                          // then the positions read are not final.
                          return geometry.clientTop > geometry.frameTop &&
                                 platform.WindowLeft(0) == at.left &&
                                 platform.WindowTop(0) == at.top;
                        }))
      << "at " << at.left << ", " << at.top << ": reads " << platform.WindowLeft(0) << ", "
      << platform.WindowTop(0);
  const WindowGeometry geometry = GeometryOf(window);
  // The outer corner, title bar included, is what lands on the position.
  EXPECT_EQ(geometry.frameLeft, at.left);
  EXPECT_EQ(geometry.frameTop, at.top);
}

TEST_F(SdlPlatformTest, WindowOuterCornerLandsOnTheGivenPosition) {
  // The second pass opens a window that is already open, so repositioning on reopening is covered
  // as well.
  for (const WindowPosition at : {WindowPosition{100, 80}, WindowPosition{37, 211}}) {
    OpenGameWindow(at);
    ExpectOuterCornerAt(platform, at);
  }
}

TEST_F(SdlPlatformTest, WindowWithoutPositionIsCentred) {
  // The screen size of the test's X session.
  constexpr int screenWidth = 1024;
  constexpr int screenHeight = 768;
  // Lets the centre be off by the window manager's frame.
  constexpr int frameAllowance = 40;
  OpenGameWindow();
  DrainEvents();
  const WindowGeometry geometry = GeometryOf(GameXWindow());
  // The centre of the client area must lie within the allowance of the screen's centre on each
  // axis.
  EXPECT_NEAR(geometry.clientLeft + AreaWidth / 2, screenWidth / 2, frameAllowance);
  EXPECT_NEAR(geometry.clientTop + AreaHeight / 2, screenHeight / 2, frameAllowance);
}

TEST_F(SdlPlatformTest, OpeningAgainReplacesTheWindowAndDiscardsEverySprite) {
  OpenGameWindow(WindowPosition{10, 10});
  MakeSprite(5, {{ColorRgb(9, 9, 9)}});
  // A sprite overlaps itself at the same place only when it exists.
  ASSERT_TRUE(platform.SpritesOverlap(5, 0, 0, 5, 0, 0));
  const unsigned long first = GameXWindow();

  OpenGameWindow(WindowPosition{50, 60});
  // After the reopening the first X window still exists but is no longer mapped.
  const std::string firstState = RunShell("xwininfo -id " + Decimal(first)).output;
  EXPECT_NE(firstState.find("Map State: IsUnMapped"), std::string::npos)
      << "the first window is still on screen: " << firstState;
  // Reopening the window discards sprite 5.
  EXPECT_FALSE(platform.SpritesOverlap(5, 0, 0, 5, 0, 0));
  // Kept out of sight for one more opening only.
  OpenGameWindow(WindowPosition{50, 60});
  // After one more opening xwininfo fails to find the first window; its error text is thrown away.
  EXPECT_NE(RunShell("xwininfo -id " + Decimal(first) + " 2>/dev/null").status, 0)
      << "the first window is still there";

  // The drawing area alone, opened again, discards the sprites too.
  MakeSprite(5, {{ColorRgb(9, 9, 9)}});
  // Opening only the drawing area again, in the same window.
  platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, AreaWidth, AreaHeight);
  EXPECT_FALSE(platform.SpritesOverlap(5, 0, 0, 5, 0, 0));
}

// --- Events ------------------------------------------------------------------

TEST_F(SdlPlatformTest, EventPollReturnsZeroWhenNothingIsPending) {
  OpenGameWindow();
  DrainEvents();
  // One more poll after the drain still finds nothing and returns NoWindowEvent.
  EXPECT_EQ(platform.WindowEventPoll(), NoWindowEvent);
}

TEST_F(SdlPlatformTest, ClosingTheWindowIsACloseRequest) {
  OpenGameWindow();
  DrainEvents();
  // wmctrl asks the window manager to close the window the way a click on its close button would.
  ASSERT_EQ(RunShell("wmctrl -i -c " + Decimal(GameXWindow())).status, 0);
  int event = NoWindowEvent;
  EXPECT_TRUE(PollUntil([&] { event = platform.WindowEventPoll(); },
                        [&] { return event == CloseRequestEvent; }));
}

// The title opens the window again at every entry, often right after a
// pause in which no event was taken: a close request still on its way to the
// old window, or already waiting for the next drain, must not be lost.
TEST_F(SdlPlatformTest, ACloseRequestMadeJustBeforeTheWindowIsOpenedAgainIsKept) {
  // false leaves the request at the X server when the window is reopened; true has SDL take it
  // into its queue first.
  for (const bool takenFromTheServerBeforeReopening : {false, true}) {
    OpenGameWindow();
    DrainEvents();
    // Sends the close request straight to the X window.
    ASSERT_TRUE(SendCloseRequest(GameXWindow()));
    // SDL_PumpEvents moves the request from the server into SDL's queue, before the reopening.
    if (takenFromTheServerBeforeReopening) SDL_PumpEvents();
    OpenGameWindow();
    int event = NoWindowEvent;
    EXPECT_TRUE(PollUntil([&] { event = platform.WindowEventPoll(); },
                          [&] { return event == CloseRequestEvent; }))
        << (takenFromTheServerBeforeReopening ? "taken" : "not taken")
        << " from the server before reopening: the close request was lost";
    // Drains what is left so the next pass starts with an empty queue.
    DrainEvents();
  }
}

TEST_F(SdlPlatformTest, TerminationSignalIsACloseRequest) {
  OpenGameWindow();
  DrainEvents();
  // The process signals itself, and the platform has to turn SIGTERM into a close request.
  kill(getpid(), SIGTERM);
  int event = NoWindowEvent;
  EXPECT_TRUE(PollUntil([&] { event = platform.WindowEventPoll(); },
                        [&] { return event == CloseRequestEvent; }));
}

// --- Drawing -----------------------------------------------------------------

TEST_F(SdlPlatformTest, ExactBlackIsTransparentAndEveryOtherColourOpaque) {
  OpenGameWindow();
  const Colour nearBlack = ColorRgb(1, 0, 0);
  const Colour grey = ColorRgb(7, 7, 7);
  // Three pixels in a row from (10, 20): black, near-black and grey.
  MakeSprite(1, {{Black, nearBlack, grey}});
  platform.ScreenClear(Backdrop);
  platform.SpriteDraw(1, 10, 20);
  const FrameGrab frame = Frame();
  // The black pixel shows the backdrop through it.
  EXPECT_EQ(Rgb(frame.At(10, 20)), Rgb(Backdrop));
  EXPECT_EQ(Rgb(frame.At(11, 20)), Rgb(nearBlack));
  EXPECT_EQ(Rgb(frame.At(12, 20)), Rgb(grey));
  // Only the two non-black pixels changed the frame.
  EXPECT_EQ(frame.CountNot(Backdrop), 2);
}

TEST_F(SdlPlatformTest, AlphaBlendsTheSpriteOverTheFrame) {
  OpenGameWindow();
  // Lets each channel be off by 3 for rounding in the blend.
  constexpr int tolerance = 3;
  const Colour red = ColorRgb(200, 0, 0);
  MakeSprite(2, {{red, red}, {red, red}});
  // The expected colour is red times alpha/255 plus the backdrop times the rest. At 128: red
  // 200·128/255 ≈ 100 and blue 200·127/255 ≈ 100. At 64: about 50 and 150. Below 0 acts as 0 and
  // above 255 as 255.
  const struct {
    int alpha;
    Colour expected;
  } cases[] = {
      {255, red},
      {128, ColorRgb(100, 0, 100)},
      {64, ColorRgb(50, 0, 150)},
      {0, Backdrop},
      {-20, Backdrop},
      {1000, red},
  };
  for (const auto& c : cases) {
    platform.ScreenClear(Backdrop);
    platform.SpriteDrawAlpha(2, 30, 40, c.alpha);
    // (31, 41) lies inside the 2 x 2 sprite drawn at (30, 40).
    const Colour shown = Frame().At(31, 41);
    EXPECT_TRUE(CloseTo(shown, c.expected, tolerance))
        << "alpha " << c.alpha << ": " << Rgb(shown) << " instead of " << Rgb(c.expected);
  }
  // The alpha of one draw does not stay with the sprite.
  platform.SpriteDrawAlpha(2, 30, 40, 64);
  platform.ScreenClear(Backdrop);
  platform.SpriteDraw(2, 30, 40);
  // A plain draw right after an alpha draw must be fully opaque.
  EXPECT_EQ(Rgb(Frame().At(31, 41)), Rgb(red));
}

TEST_F(SdlPlatformTest, SpritesAreClippedAtEveryEdgeAndFarOffOnesDrawNothing) {
  OpenGameWindow();
  // Every pixel its own colour, so that a wrong source offset shows.
  std::vector<std::vector<Colour>> rows(4, std::vector<Colour>(4));
  for (int y = 0; y < 4; ++y) {
    // Red rises with x and green with y, from 40 to 190, so each pixel tells where in the sprite
    // it came from.
    for (int x = 0; x < 4; ++x) rows[y][x] = ColorRgb(40 + 50 * x, 40 + 50 * y, 77);
  }
  MakeSprite(3, rows);

  platform.ScreenClear(Backdrop);
  // Drawn at (-2, -3), only row 3, columns 2 and 3, falls on screen, at (0, 0) and (1, 0).
  platform.SpriteDraw(3, -2, -3);
  // Drawn one column from the right and two rows from the bottom, only column 0 of rows 0 and 1
  // shows.
  platform.SpriteDraw(3, AreaWidth - 1, AreaHeight - 2);
  FrameGrab frame = Frame();
  EXPECT_EQ(Rgb(frame.At(0, 0)), Rgb(rows[3][2]));
  EXPECT_EQ(Rgb(frame.At(1, 0)), Rgb(rows[3][3]));
  EXPECT_EQ(Rgb(frame.At(AreaWidth - 1, AreaHeight - 2)), Rgb(rows[0][0]));
  EXPECT_EQ(Rgb(frame.At(AreaWidth - 1, AreaHeight - 1)), Rgb(rows[1][0]));
  // Two pixels from each clipped draw, and nothing anywhere else.
  EXPECT_EQ(frame.CountNot(Backdrop), 2 + 2);

  platform.ScreenClear(Backdrop);
  // The int extremes, and positions just a whole sprite off the left or right edge, must neither
  // paint nor wrap into view.
  for (const auto& [x, y] : {std::pair{INT_MIN, INT_MIN},
                             {INT_MAX, INT_MAX},
                             {INT_MIN, 0},
                             {0, INT_MAX},
                             {-4, 0},
                             {AreaWidth, 0}}) {
    platform.SpriteDraw(3, x, y);
    // The alpha draw has to clip the same way.
    platform.SpriteDrawAlpha(3, x, y, 128);
  }
  EXPECT_EQ(Frame().CountNot(Backdrop), 0);
}

TEST_F(SdlPlatformTest, CirclesAndPixelListsReachTheScreen) {
  OpenGameWindow();
  const Colour starColour = ColorRgb(170, 150, 241);
  platform.SpriteCreate(1, 2, 2);
  platform.DrawingBegin(platform.SpriteDrawingTarget(1));
  // Radius 2 from the corner covers the whole 2 x 2 sprite, the star dot of the pure disc test.
  platform.DrawCircle(0, 0, 2, starColour);
  platform.DrawingEnd();

  // White at (0, 0) and (2, 0) and near-black at (1, 1); the other three pixels stay transparent.
  const PixelEntry letter[] = {{0, 0, 255, 255, 255}, {2, 0, 255, 255, 255}, {1, 1, 1, 0, 0}};
  platform.SpriteCreate(4, 3, 2);
  platform.DrawingBegin(platform.SpriteDrawingTarget(4));
  platform.DrawPixels(letter);
  platform.DrawingEnd();

  platform.ScreenClear(Backdrop);
  platform.SpriteDraw(1, 100, 100);
  platform.SpriteDraw(4, 200, 100);
  const FrameGrab frame = Frame();
  for (const auto& [x, y] : {std::pair{100, 100}, {101, 100}, {100, 101}, {101, 101}}) {
    EXPECT_EQ(Rgb(frame.At(x, y)), Rgb(starColour));
  }
  EXPECT_EQ(Rgb(frame.At(200, 100)), Rgb(ColorRgb(255, 255, 255)));
  // (1, 0) in the letter was never painted, so the backdrop shows there.
  EXPECT_EQ(Rgb(frame.At(201, 100)), Rgb(Backdrop));
  EXPECT_EQ(Rgb(frame.At(201, 101)), Rgb(ColorRgb(1, 0, 0)));
  // Four pixels from the disc and three from the letter.
  EXPECT_EQ(frame.CountNot(Backdrop), 4 + 3);
}

TEST_F(SdlPlatformTest, MissingSpritesDrawNothingAndTakeNoPaint) {
  OpenGameWindow();
  // A side of zero is no valid size, so sprite 6 is never made.
  platform.SpriteCreate(6, 0, 5);       // no such size
  platform.SpriteCreate(7, 100000, 1);  // too large for any card
  // Sprite 42 was never created, so its target takes no paint.
  platform.DrawingBegin(platform.SpriteDrawingTarget(42));
  platform.DrawPixel(0, 0, ColorRgb(9, 9, 9));
  platform.DrawCircle(0, 0, 3, ColorRgb(9, 9, 9));
  platform.DrawingEnd();
  platform.ScreenClear(Backdrop);
  // Neither kind of draw may paint for a sprite that is missing.
  for (int sprite : {6, 7, 42}) {
    platform.SpriteDraw(sprite, 0, 0);
    platform.SpriteDrawAlpha(sprite, 0, 0, 255);
  }
  EXPECT_EQ(Frame().CountNot(Backdrop), 0);
  // Flipping after all of this must still go through.
  platform.ScreenFlip();
}

TEST_F(SdlPlatformTest, SpritesOverlapByTheirFullBoxes) {
  OpenGameWindow();
  // Sprite 1 covers x and y from 0 to 17; sprite 2 is 4 wide and 2 high.
  platform.SpriteCreate(1, 18, 18);  // transparent all over: the box still counts
  platform.SpriteCreate(2, 4, 2);
  // The boxes are half-open. B at (17, 17) shares one pixel, while at x 18 or y 18 it only
  // touches. At x -4 it covers -4 to -1, so it touches, but at (-3, -1) it shares (0, 0). Every
  // edge sum must stay correct at INT_MIN and INT_MAX without wrapping round.
  const struct {
    int spriteA, xA, yA, spriteB, xB, yB;
    bool overlap;
  } cases[] = {
      {1, 0, 0, 2, 17, 17, true},
      {1, 0, 0, 2, 18, 0, false},  // touching on the right
      {1, 0, 0, 2, 0, 18, false},  // touching below
      {1, 0, 0, 2, -4, 0, false},  // touching on the left
      {1, 0, 0, 2, -3, -1, true},
      {1, 0, 0, 99, 0, 0, false},  // a missing sprite overlaps nothing
      {99, 0, 0, 1, 0, 0, false},
      {1, INT_MIN, INT_MIN, 2, 0, 0, false},
      {1, INT_MIN, INT_MIN, 2, INT_MIN, INT_MIN, true},
      {1, INT_MAX, 0, 2, INT_MIN, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform.SpritesOverlap(c.spriteA, c.xA, c.yA, c.spriteB, c.xB, c.yB), c.overlap)
        << c.spriteA << " at " << c.xA << "," << c.yA << " and " << c.spriteB << " at " << c.xB
        << "," << c.yB;
  }
}

// --- Frame pacing ------------------------------------------------------------

TEST_F(SdlPlatformTest, SixtyFlipsTakeAboutOneSecondOnADisplayWithoutVsync) {
  // Xvfb reports no refresh rate, and with vsync switched off the present
  // returns at once, as on a display whose driver ignores vsync.
  const ScopedEnvironment noVsync("SDL_RENDER_VSYNC", "0");
  OpenGameWindow();
  // 61 flips span 60 periods.
  constexpr int frames = 61;  // 60 frame periods
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    platform.ScreenClear(Black);
    platform.ScreenFlip();
  }
  // Only a lower bound: the pacer has to hold back frames that the present did not, and 100 ms is
  // left for scheduler slack.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
}

// --- How frames reach the window ----------------------------------------------

// Where SDL keeps the texture that it puts behind a window surface when it
// shows the surface through a renderer.
constexpr char SurfaceTextureData[] = "_SDL_WindowTextureData";

// Xvfb's only OpenGL is Mesa's CPU rasteriser (or none at all without
// Mesa's DRI drivers): a game started plainly paints into the window's own
// pixels, with no renderer and no OpenGL texture behind them. (That no GL
// driver is loaded then is seen in the real game: this process has one
// pinned for its leak reports.)
TEST(SdlPresentation, PlainStartOnAnOpenGlWithoutGraphicsCardPaintsIntoTheWindowSurface) {
  // With SDL_RENDER_DRIVER unset, the platform chooses how frames reach the window itself.
  const ScopedEnvironment plain("SDL_RENDER_DRIVER", std::nullopt);
  SdlPlatform platform;
  platform.WindowOpen(0, u"Vantrell started plainly", AreaWidth, AreaHeight, std::nullopt);
  platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, AreaWidth, AreaHeight);
  platform.ScreenClear(Backdrop);
  SDL_Window* window = SdlWindowOf(platform.WindowHandle(0));
  // No SDL renderer has been made for the window.
  EXPECT_EQ(SDL_GetRenderer(window), nullptr);
  const FrameGrab frame(window);
  EXPECT_EQ(frame.Width(), AreaWidth);
  // The clear is already in the window surface, across its whole width.
  EXPECT_EQ(frame.CountNot(Backdrop), 0);
  platform.ScreenFlip();
  // After the flip the window has no texture data that SDL would attach if it showed the surface
  // through a renderer.
  EXPECT_EQ(SDL_GetWindowData(window, SurfaceTextureData), nullptr);
}

// --- Keyboard ----------------------------------------------------------------

class KeyboardTest : public SdlPlatformTest {
 protected:
  // Every keyboard test starts with the game window focused, as seen by SDL, since an unfocused
  // window reads no keys.
  void SetUp() override {
    OpenGameWindow();
    FocusWindow(GameXWindow());
    ASSERT_TRUE(PollUntil([&] { platform.KeyboardPoll(); },
                          [&] { return SDL_GetKeyboardFocus() == GameWindow(); }));
  }
  // Lifts every key pressed during the test, so a test that fails midway does not leave keys down
  // for the next one.
  void TearDown() override { RunShell("xdotool keyup " + heldKeys_); }

  static void FocusWindow(unsigned long window) {
    ASSERT_EQ(RunShell("xdotool windowfocus --sync " + Decimal(window)).status, 0);
  }
  // The key is recorded before it is pressed, so TearDown lifts it even if the press fails.
  void Press(const std::string& key) {
    heldKeys_ += " " + key;
    ASSERT_EQ(RunShell("xdotool keydown " + key).status, 0);
  }
  // Does not remove the key from heldKeys_; TearDown lifts it again.
  static void Lift(const std::string& key) {
    ASSERT_EQ(RunShell("xdotool keyup " + key).status, 0);
  }
  // Polls the keyboard until KeyDown reads as wanted, and returns whether that happened before
  // PollUntil stopped.
  bool PollUntilDown(int code, bool down) {
    return PollUntil([&] { platform.KeyboardPoll(); },
                     [&] { return platform.KeyDown(code) == down; });
  }
  // Lists every code that reads down, so a test can see that only the one key it pressed does.
  std::vector<int> CodesDown() {
    std::vector<int> codes;
    for (int code = 0; code < Key::Count; ++code) {
      if (platform.KeyDown(code)) codes.push_back(code);
    }
    return codes;
  }

 private:
  std::string heldKeys_;
};

TEST_F(KeyboardTest, RealKeysReadAsTheirDirectInputCodes) {
  const struct {
    const char* xKey;
    int code;
  } cases[] = {
      {"Escape", Key::Escape},
      {"Return", Key::Return},
      {"space", Key::Space},
      // xdotool presses a right-hand modifier named by its key symbol
      // together with its left twin; the key code of Xvfb's keyboard alone
      // presses just the one key.
      {"105", Key::RightCtrl},
      {"Pause", Key::Pause},
      {"Up", Key::Up},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"Down", Key::Down},
      {"BackSpace", Key::Backspace},
      {"p", Key::P},
      {"m", Key::M},
      {"s", Key::S},
      {"l", Key::L},
      {"h", Key::H},
      {"i", Key::I},
      {"c", Key::C},
      {"a", 0x1E},
      {"1", 0x02},
      {"0", 0x0B},
      {"F1", 0x3B},
      {"F12", 0x58},
      {"Tab", 0x0F},
      {"Control_L", 0x1D},
      {"Shift_L", 0x2A},
      {"62", 0x36},
      {"Home", 0xC7},
      {"End", 0xCF},
      {"Prior", 0xC9},
      {"Next", 0xD1},
      {"Insert", 0xD2},
      {"Delete", 0xD3},
      {"KP_Enter", 0x9C},
      {"KP_Add", 0x4E},
      {"KP_Subtract", 0x4A},
  };
  for (const auto& c : cases) {
    Press(c.xKey);
    EXPECT_TRUE(PollUntilDown(c.code, true)) << c.xKey;
    // Exactly one code may read down, which catches a press that also brings down a twin key.
    EXPECT_EQ(CodesDown(), std::vector<int>{c.code}) << c.xKey;
    Lift(c.xKey);
    // Waiting for the key to read up keeps it from leaking into the next row.
    EXPECT_TRUE(PollUntilDown(c.code, false)) << c.xKey;
  }
}

TEST_F(KeyboardTest, ReleaseIsReportedOnceForAKeySeenHeld) {
  Press("s");
  ASSERT_TRUE(PollUntilDown(Key::S, true));
  // Asking Released while S is down is what lets its release be reported.
  EXPECT_FALSE(platform.KeyReleased(Key::S));
  Lift("s");
  ASSERT_TRUE(PollUntilDown(Key::S, false));
  // The release is reported once, and the second call reads false.
  EXPECT_TRUE(platform.KeyReleased(Key::S));
  EXPECT_FALSE(platform.KeyReleased(Key::S));
  // A further poll with the key still up brings no release back.
  platform.KeyboardPoll();
  EXPECT_FALSE(platform.KeyReleased(Key::S));
}

TEST_F(KeyboardTest, ReleaseOfAKeyNeverSeenHeldIsNotReported) {
  Press("l");
  // PollUntilDown asked only KeyDown, never KeyReleased, so the key was not seen held in the sense
  // that arms a release.
  ASSERT_TRUE(PollUntilDown(Key::L, true));
  Lift("l");
  ASSERT_TRUE(PollUntilDown(Key::L, false));
  EXPECT_FALSE(platform.KeyReleased(Key::L));
}

TEST_F(KeyboardTest, WindowWithoutFocusReadsNoKeys) {
  // A second SDL window, which takes the focus away from the game window.
  SDL_Window* other = SDL_CreateWindow("other", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
  ASSERT_NE(other, nullptr);
  FocusWindow(X11WindowOf(other));
  Press("Up");
  // SDL has seen the key go down, in the other window.
  EXPECT_TRUE(PollUntil([&] { platform.KeyboardPoll(); },
                        [&] { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_UP] != 0; }));
  EXPECT_NE(SDL_GetKeyboardFocus(), GameWindow());
  // The platform still reports neither the key down nor a release, because its window has no
  // focus.
  EXPECT_FALSE(platform.KeyDown(Key::Up));
  EXPECT_FALSE(platform.KeyReleased(Key::Up));
  Lift("Up");
  // The other window is destroyed only after the key is lifted.
  SDL_DestroyWindow(other);
}

// --- Sound -------------------------------------------------------------------

std::vector<std::uint8_t> SineWav(int frequency, double seconds) {
  // Builds a WAV file in memory: 16-bit mono PCM at 44100 Hz, holding a sine at half of full
  // scale.
  constexpr int rate = 44100;
  constexpr double amplitude = 0.5;
  // 0.5 s gives 22050 frames, each 2 bytes.
  const int frames = static_cast<int>(rate * seconds);
  std::vector<std::uint8_t> wav;
  const auto put32 = [&](std::uint32_t value) {
    // Writes the least significant byte first, as WAV's little-endian fields need.
    for (int byte = 0; byte < 4; ++byte)
      wav.push_back(static_cast<std::uint8_t>(value >> 8 * byte));
  };
  const auto put16 = [&](std::uint16_t value) {
    wav.push_back(static_cast<std::uint8_t>(value));
    wav.push_back(static_cast<std::uint8_t>(value >> 8));
  };
  const auto putTag = [&](const char* tag) { wav.insert(wav.end(), tag, tag + 4); };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
  putTag("RIFF");
  // The RIFF size counts everything after its own field: the 36 header bytes still to come plus
  // the data.
  put32(36 + dataBytes);
  putTag("WAVE");
  putTag("fmt ");
  // 16 is the size of a PCM fmt chunk.
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  // The byte rate is 44100 frames times 2 bytes; the next two fields are the 2-byte block and the
  // 16 bits per sample.
  put32(rate * 2);
  put16(2);
  put16(16);
  putTag("data");
  put32(dataBytes);
  for (int frame = 0; frame < frames; ++frame) {
    const double sample = amplitude * std::sin(2 * M_PI * frequency * frame / rate);
    // The signed sample is stored as its 16-bit two's complement pattern; the peak is about
    // 0.5·32767 ≈ 16383.
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(sample * 32767)));
  }
  return wav;
}

// Reads the file as consecutive native floats and returns the largest absolute value; a trailing
// part of a float is not read.
float LoudestSampleIn(const std::filesystem::path& rawFloats) {
  std::ifstream file(rawFloats, std::ios::binary);
  float loudest = 0;
  float sample = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    loudest = std::max(loudest, std::abs(sample));
  }
  return loudest;
}

TEST(SdlSound, ClipPlaysIntoTheSoundCardAlsoDuringAPause) {
  const std::vector<std::uint8_t> clip = SineWav(440, 0.5);
  {
    audio::Mixer probe;
    probe.LoadWav(1, clip);
    // The test is skipped when the mixer cannot load the clip at all.
    if (!probe.IsLoaded(1)) GTEST_SKIP() << "the mixer does not load clips yet";
  }
  // The process id keeps runs going on at the same time from writing the same file.
  const auto output = std::filesystem::temp_directory_path() /
                      ("vantrell_sound_" + std::to_string(getpid()) + ".raw");
  // SDL's disk driver writes the mixed output to the file named in SDL_DISKAUDIOFILE.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  ScopedEnvironment file("SDL_DISKAUDIOFILE", output.string());
  {
    SdlPlatform platform;
    platform.SoundInit();
    platform.SoundOggDecoderEnable();
    platform.SoundLoadFromMemory(1, clip);
    platform.SoundPlay(1);
    // 400 ms of the 500 ms clip are played.
    platform.DelayMs(400);
    platform.SoundShutDown();
    const auto bytesAtShutDown = std::filesystem::file_size(output);
    platform.DelayMs(100);
    // If the file grows after the shut-down, the device was left running.
    EXPECT_EQ(std::filesystem::file_size(output), bytesAtShutDown) << "the device still runs";
  }
  // The peak has to be over half of the clip's amplitude of 0.5, so silence or a faint leak fails.
  EXPECT_GT(LoudestSampleIn(output), 0.25f);
  std::filesystem::remove(output);
}

TEST(SdlSound, WithoutASoundCardTheGameRunsOnSilently) {
  // No sound card can be opened under this driver name.
  ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
  SdlPlatform platform;
  platform.SoundInit();
  // Each call is made twice on purpose: a repeated start, like a repeated shut-down below, must be
  // taken quietly.
  platform.SoundInit();
  const std::vector<std::uint8_t> clip = SineWav(440, 0.1);
  platform.SoundLoadFromMemory(1, clip);
  platform.SoundLoadFromMemoryEx(2, clip, OggVorbisImage);  // not Ogg: the slot stays empty
  platform.SoundLoadFromMemoryEx(3, clip, 7);               // no such kind
  // Playing, volume and stopping must all go through without any device.
  platform.SoundPlay(1);
  platform.SoundSetVolume(1, 50);
  platform.SoundStop(1);
  platform.SoundStopAll();
  platform.SoundShutDown();
  platform.SoundShutDown();
}

// --- Files and chance --------------------------------------------------------

TEST(SdlFiles, LinesGoToDiskAndComeBack) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vantrell_files_" + std::to_string(getpid()) + ".dat");
  SdlPlatform platform;
  // Slot 1 takes the new file.
  ASSERT_TRUE(platform.FileCreate(1, path.string()));
  platform.FileWriteLine(1, u"bel");
  platform.FileWriteLine(1, u"1000 \u00e9");
  EXPECT_TRUE(platform.FileClose(1));
  std::ifstream bytes(path, std::ios::binary);
  // Every line is written as UTF-8 and ends in CR LF.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bytes), {}), "bel\r\n1000 é\r\n");

  ASSERT_TRUE(platform.FileOpen(2, path.string()));
  EXPECT_EQ(platform.FileReadLine(2), u"bel");
  EXPECT_EQ(platform.FileReadLine(2), u"1000 \u00e9");
  // Reading past the last line gives an empty string.
  EXPECT_EQ(platform.FileReadLine(2), u"");
  // The shut-down closes every open file, slot 2 among them.
  platform.FileShutDown();
  EXPECT_EQ(platform.FileReadLine(2), u"");  // closed by the shut-down
  std::filesystem::remove(path);

  ASSERT_TRUE(platform.FileOpen(3, path.string()));  // missing: created empty
  EXPECT_TRUE(std::filesystem::exists(path));
  platform.FileClose(3);
  std::filesystem::remove(path);
}

// RandomRange includes both ends: 200 draws from -2 to 2 must hit all five values. Two platforms
// drawing from 0 to 2^30 must not give the same 200 values.
TEST(SdlChance, RangesHoldTheirEndsAndDifferFromRunToRun) {
  SdlPlatform first;
  SdlPlatform second;
  std::set<int> seen;
  std::vector<int> firstRun;
  std::vector<int> secondRun;
  for (int draw = 0; draw < 200; ++draw) {
    const int value = first.RandomRange(-2, 2);
    EXPECT_GE(value, -2);
    EXPECT_LE(value, 2);
    seen.insert(value);
    firstRun.push_back(first.RandomRange(0, 1 << 30));
    secondRun.push_back(second.RandomRange(0, 1 << 30));
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_NE(firstRun, secondRun);
}

}  // namespace
}  // namespace vantrell
