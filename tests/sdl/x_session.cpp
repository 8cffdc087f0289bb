#include "tests/sdl/x_session.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

// Last: it brings in X11's headers and their macros.
#include <SDL_syswm.h>

extern char** environ;

namespace vantrell::testing {
namespace {

constexpr auto PollInterval = 5ms;
// timeout(1)'s status for a command it had to end.
constexpr int TimedOut = 124;
constexpr int RgbaBytes = 4;

int ExitStatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

// The whole number that follows `label` (and blanks) in xwininfo's text.
int NumberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return INT32_MIN;
  const char* digits = text.c_str() + at + label.size();
  while (*digits == ' ' || *digits == '\t') ++digits;
  char* end = nullptr;
  const long number = std::strtol(digits, &end, 10);
  return end == digits ? INT32_MIN : static_cast<int>(number);
}

// The OpenGL driver and other libraries that SDL loads are unloaded again at
// SDL_Quit, and what they leak then shows without a library name, beyond
// any suppression. Pinning every library that one window and renderer bring
// in keeps their names on the leak reports, so that only leaks of the
// desktop libraries are suppressed and ours still fail the test.
class PinDesktopLibraries : public ::testing::Environment {
 public:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    dl_iterate_phdr(PinLibrary, nullptr);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
  }

 private:
  static int PinLibrary(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
      dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
  }
};

[[maybe_unused]] ::testing::Environment* const pinnedLibraries =
    ::testing::AddGlobalTestEnvironment(new PinDesktopLibraries);

// Safe inside single quotes of the shell.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

CommandResult RunShell(const std::string& command) {
  // `timeout` ends the command and all it started, should it hang on a
  // window that went away.
  const std::string seconds =
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(PatientWait).count());
  const std::string bounded = "timeout " + seconds + " sh -c " + ShellQuoted(command);
  CommandResult result;
  FILE* pipe = popen(bounded.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  result.status = ExitStatusOf(pclose(pipe));
  if (result.status == TimedOut) {
    result.output += "[" + command + ": no end after " + seconds + " s]";
  }
  return result;
}

BackgroundShell::BackgroundShell(const std::string& command) {
  const char* arguments[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
      0) {
    pid_ = -1;
  }
}

BackgroundShell::~BackgroundShell() {
  Wait();
}

int BackgroundShell::Wait() {
  if (pid_ > 0) {
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, 0) == pid_) status_ = ExitStatusOf(waitStatus);
    pid_ = -1;
  }
  return status_;
}

bool BackgroundShell::Running() {
  if (pid_ <= 0) return false;
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, WNOHANG) != pid_) return true;
  status_ = ExitStatusOf(waitStatus);
  pid_ = -1;
  return false;
}

bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition,
               std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    poll();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(PollInterval);
  }
}

unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return 0;
  if (info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

std::string Decimal(unsigned long windowId) {
  return std::to_string(windowId);
}

bool SendCloseRequest(unsigned long windowId) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = windowId;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, windowId, False, NoEventMask, &close) != 0;
  XSync(display, False);
  XCloseDisplay(display);
  return sent;
}

WindowGeometry GeometryOf(unsigned long windowId) {
  const std::string info = RunShell("xwininfo -id " + Decimal(windowId)).output;
  WindowGeometry geometry;
  geometry.clientLeft = NumberAfter(info, "Absolute upper-left X:");
  geometry.clientTop = NumberAfter(info, "Absolute upper-left Y:");
  geometry.frameLeft = geometry.clientLeft - NumberAfter(info, "Relative upper-left X:");
  geometry.frameTop = geometry.clientTop - NumberAfter(info, "Relative upper-left Y:");
  geometry.width = NumberAfter(info, "Width:");
  geometry.height = NumberAfter(info, "Height:");
  return geometry;
}

// The game paints into the window's own surface where it renders in
// software, and into a renderer's texture otherwise.
FrameGrab::FrameGrab(SDL_Window* window) {
  if (SDL_Renderer* renderer = SDL_GetRenderer(window); renderer != nullptr) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    width_ = viewport.w;
    height_ = viewport.h;
    rgba_.resize(static_cast<std::size_t>(width_ * height_ * RgbaBytes));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba_.data(),
                             width_ * RgbaBytes) != 0) {
      width_ = height_ = 0;
      rgba_.clear();
    }
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  width_ = surface->w;
  height_ = surface->h;
  rgba_.resize(static_cast<std::size_t>(width_ * height_ * RgbaBytes));
  if (SDL_ConvertPixels(width_, height_, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGBA32, rgba_.data(), width_ * RgbaBytes) != 0) {
    width_ = height_ = 0;
    rgba_.clear();
  }
}

Colour FrameGrab::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Black;
  const std::size_t offset = static_cast<std::size_t>((y * width_ + x) * RgbaBytes);
  return ColorRgb(rgba_[offset], rgba_[offset + 1], rgba_[offset + 2]);
}

int FrameGrab::CountNot(Colour colour) const {
  int count = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) count += At(x, y) != colour ? 1 : 0;
  }
  return count;
}

}  // namespace vantrell::testing
