// What the tests of the SDL back end need around a real X server: the X
// tools (xdotool, xwininfo, xprop, wmctrl), commands that run while the test
// blocks in a dialog, waiting for a condition instead of for a fixed time,
// and the pixels of the frame being drawn.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;

namespace vantrell::testing {

using namespace std::chrono_literals;

// Generous, since CI machines may be slow and busy; passing tests never wait
// this long.
inline constexpr std::chrono::milliseconds PatientWait = 30s;

struct CommandResult {
  int status = -1;  // the exit status, -1 when it did not run or exit
  std::string output;
};

// Runs a shell command to its end, or for a patient wait at most, and
// collects what it wrote to stdout (with a note when it had to be ended).
CommandResult RunShell(const std::string& command);

// A shell command that runs alongside the test, for instance to answer a
// modal dialog that the test is blocked in.
class BackgroundShell {
 public:
  explicit BackgroundShell(const std::string& command);
  ~BackgroundShell();
  BackgroundShell(const BackgroundShell&) = delete;
  BackgroundShell& operator=(const BackgroundShell&) = delete;
  // The exit status once it has ended.
  int Wait();
  // Whether it is still running; never waits.
  bool Running();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Calls `poll` and then checks `condition` until it holds or the wait is
// over; true when it held.
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition,
               std::chrono::milliseconds wait = PatientWait);

// The X11 id of an SDL window, as the X tools name it.
unsigned long X11WindowOf(SDL_Window* window);
inline SDL_Window* SdlWindowOf(std::intptr_t handle) {
  return reinterpret_cast<SDL_Window*>(handle);
}
std::string Decimal(unsigned long windowId);

// What a window manager sends to a window when the player closes it
// (WM_DELETE_WINDOW), sent from a connection of the test's own; it has
// reached the X server, and so is on its way to the game, on return.
bool SendCloseRequest(unsigned long windowId);

struct WindowGeometry {
  int clientLeft = 0;  // on the desktop
  int clientTop = 0;
  int frameLeft = 0;  // where the window manager's frame starts
  int frameTop = 0;
  int width = 0;
  int height = 0;
};
// From xwininfo: the client area and, under a reparenting window manager,
// the outer corner of the frame around it.
WindowGeometry GeometryOf(unsigned long windowId);

// The frame being drawn (before ScreenFlip shows it), as colours by
// position in the drawing area.
class FrameGrab {
 public:
  explicit FrameGrab(SDL_Window* window);
  Colour At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // How many pixels differ from `colour`.
  int CountNot(Colour colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace vantrell::testing
