// How long the real game takes from its start to the title's first frame on
// the screen, seen from outside as a player sees it: the game is started on
// the X server in DISPLAY, its window is found by its process id, and the
// window's pixels are read until the title's picture is there. The game is
// started RUNS times plainly (no SDL_ variable at all, so that it probes the
// machine for a renderer) and RUNS times with SDL_RENDER_DRIVER=software, in
// turns; each way's median, fastest and slowest start are printed.
//
//   start_time GAME_BINARY [RUNS]   (under tests/support/with_xvfb.sh --wm)
//
// Each start is timed from just before the game's process is made; a frame
// is seen within one read of the window after it is shown, a few ms.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int DefaultRuns = 10;
constexpr unsigned TitleWidth = 800;
constexpr unsigned TitleHeight = 600;

// Safety nets, far beyond any start: a game that shows no title by then
// has failed, and one that does not end on SIGTERM is killed.
constexpr auto TitleWait = std::chrono::seconds(60);
constexpr auto EndWait = std::chrono::seconds(20);
// Between reads of the window: the X server that serves them also shows the
// game's frames, so the reads leave it room.
constexpr auto PollInterval = std::chrono::milliseconds(2);

// The title's frames, as long as the picture is still fading in: stars on
// black. A 2x2 blue or red star, or a white one, is drawn at 185 of 255 or
// brighter, about 180 bright pixels in all; the picture over the black stays
// below half its brightness for its first 128 frames. Before the first frame
// the window shows black without stars, or whatever lay under it.
constexpr int BlackLevel = 2;
constexpr int StarLevel = 128;
constexpr std::size_t LeastStarPixels = 100;
constexpr double MostStarShare = 0.05;
constexpr double LeastBlackShare = 0.5;

struct Way {
  const char* name;
  // SDL_RENDER_DRIVER, or none.
  const char* renderDriver;
};
constexpr Way Ways[] = {
    {"plain", nullptr},
    {"SDL_RENDER_DRIVER=software", "software"},
};

// --- The game's process ---------------------------------------------------

// The environment of this process without any SDL_ variable, plus the
// renderer's name when one is given.
std::vector<std::string> GameEnvironment(const Way& way) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "SDL_", 4) != 0) environment.emplace_back(*entry);
  }
  if (way.renderDriver != nullptr) {
    environment.push_back(std::string("SDL_RENDER_DRIVER=") + way.renderDriver);
  }
  return environment;
}

// The sound library's complaints on a machine without a sound card would
// drown the figures.
void SilenceOutput() {
  const int nowhere = open("/dev/null", O_WRONLY);
  if (nowhere < 0) return;
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

pid_t StartGame(const char* game, const Way& way) {
  std::vector<std::string> environment = GameEnvironment(way);
  std::vector<char*> pointers;
  for (std::string& entry : environment) pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    SilenceOutput();
    char* const arguments[] = {const_cast<char*>(game), nullptr};
    execve(game, arguments, pointers.data());
    _exit(127);
  }
  return pid;
}

bool Ended(pid_t pid) {
  return waitpid(pid, nullptr, WNOHANG) == pid;
}

void EndGame(pid_t pid) {
  kill(pid, SIGTERM);
  const Clock::time_point deadline = Clock::now() + EndWait;
  while (!Ended(pid)) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(PollInterval);
  }
}

// --- The game's window ----------------------------------------------------

// Windows come and go under the reads; a read of one that has gone fails
// and is tried again.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

std::optional<pid_t> ProcessOf(Display* display, Window window) {
  static const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, wmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &left, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::optional<pid_t> pid;
  if (format == 32 && count == 1) pid = static_cast<pid_t>(*reinterpret_cast<long*>(data));
  XFree(data);
  return pid;
}

bool IsShownTitleSized(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable && attributes.width == TitleWidth &&
         attributes.height == TitleHeight;
}

// The game's shown window of the title's size, looked for among the
// window manager's frames too.
std::optional<Window> GameWindowUnder(Display* display, Window parent, pid_t game) {
  Window root = None;
  Window parentOfParent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    if (ProcessOf(display, children[i]) == game && IsShownTitleSized(display, children[i])) {
      found = children[i];
    } else {
      found = GameWindowUnder(display, children[i], game);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

int Level(std::uint32_t pixel, unsigned long mask) {
  if (mask == 0) return 0;
  return static_cast<int>((pixel & mask) >> std::countr_zero(mask));
}

int BrightestChannel(const XImage& image, std::uint32_t pixel) {
  return std::max({Level(pixel, image.red_mask), Level(pixel, image.green_mask),
                   Level(pixel, image.blue_mask)});
}

// Read straight from the image's rows: XGetPixel for each of 480,000
// pixels would take longer than a frame lasts.
bool LooksLikeTheTitle(const XImage& image) {
  if (image.bits_per_pixel != 32 || image.byte_order != LSBFirst) return false;
  std::size_t black = 0;
  std::size_t stars = 0;
  for (int y = 0; y < image.height; ++y) {
    const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * sizeof pixel, sizeof pixel);
      const int brightest = BrightestChannel(image, pixel);
      if (brightest <= BlackLevel) ++black;
      if (brightest >= StarLevel) ++stars;
    }
  }
  const double pixels = static_cast<double>(image.width) * image.height;
  return black >= LeastBlackShare * pixels && stars >= LeastStarPixels &&
         stars <= MostStarShare * pixels;
}

bool ShowsTheTitle(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 0, 0, TitleWidth, TitleHeight, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const bool title = LooksLikeTheTitle(*image);
  XDestroyImage(image);
  return title;
}

bool TitleShown(Display* display, pid_t game) {
  const std::optional<Window> window = GameWindowUnder(display, DefaultRootWindow(display), game);
  return window && ShowsTheTitle(display, *window);
}

// --- Timing ---------------------------------------------------------------

// Milliseconds from the start to the title's first frame; none when the
// game ended or showed no title in time.
std::optional<double> TimeOneStart(Display* display, const char* game, const Way& way) {
  const Clock::time_point started = Clock::now();
  const pid_t pid = StartGame(game, way);
  if (pid < 0) return std::nullopt;
  std::optional<double> took;
  while (Clock::now() - started < TitleWait && !Ended(pid)) {
    if (TitleShown(display, pid)) {
      took = Milliseconds(Clock::now() - started).count();
      break;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  EndGame(pid);
  return took;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s GAME_BINARY [RUNS]\n", argv[0]);
    return 2;
  }
  const char* game = argv[1];
  const int runs = argc == 3 ? std::atoi(argv[2]) : DefaultRuns;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || runs < 1) {
    std::fprintf(stderr, "start_time: no X display, or no runs asked for\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);

  constexpr std::size_t WayCount = std::size(Ways);
  std::vector<double> times[WayCount];
  for (int run = 0; run < runs; ++run) {
    for (std::size_t way = 0; way < WayCount; ++way) {
      const std::optional<double> took = TimeOneStart(display, game, Ways[way]);
      if (!took) {
        std::fprintf(stderr, "start_time: started %s, the game showed no title\n", Ways[way].name);
        return 1;
      }
      times[way].push_back(*took);
    }
  }
  for (std::size_t way = 0; way < WayCount; ++way) {
    const auto [fastest, slowest] = std::minmax_element(times[way].begin(), times[way].end());
    std::printf("start to the title's first frame, %s: median %.0f ms of %d (%.0f to %.0f ms)\n",
                Ways[way].name, Median(times[way]), runs, *fastest, *slowest);
  }
  XCloseDisplay(display);
  return 0;
}
