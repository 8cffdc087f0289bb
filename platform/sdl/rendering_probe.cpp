#include "platform/sdl/rendering_probe.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace vantrell::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// A driver that hangs while it starts must not keep the game from starting;
// a working one answers within a fraction of this.
constexpr auto ProbePatience = std::chrono::seconds(10);

// The child's answer: this mark when SDL made an accelerated renderer,
// followed by its OpenGL's name; nothing when it made none.
constexpr char AcceleratedMark = '+';

using GlGetString = const GLubyte*(APIENTRY*)(GLenum);

std::string CurrentGlRenderer() {
  if (SDL_GL_GetCurrentContext() == nullptr) return {};
  const auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// In the child: the answer, from a hidden window made as the game makes its
// own and a renderer that may not be SDL's software one. Nothing is cleaned
// up; the process ends straight after.
std::string AnswerFromThisProcess() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (window == nullptr) window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (window == nullptr) return {};
  if (SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) == nullptr) return {};
  return AcceleratedMark + CurrentGlRenderer();
}

// The player sees a driver's complaints when the game itself uses the
// driver, not when it merely asks about it.
void SilenceOutput() {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// In the child, first of all. A driver that hangs while it loads keeps the
// child waiting for ever, and SDL's start in it has turned SIGTERM into a
// quit event nobody reads: however the game ends, only the kernel can still
// end the child, so it is asked to when the game goes. A game that went
// before the request was made has already left the child to another parent.
// (The kernel watches the thread that forked: the probe runs on the game's
// main thread, before any other starts.)
void EndWithTheGame(pid_t game) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(0);
}

[[noreturn]] void AnswerAndEnd(int fd) {
  SilenceOutput();
  WriteAll(fd, AnswerFromThisProcess());
  // No exit handlers: they belong to the parent's copy of the program.
  _exit(0);
}

// Everything the child writes until it closes its end, or what came before
// the deadline.
std::string ReadAnswer(int fd) {
  const Clock::time_point deadline = Clock::now() + ProbePatience;
  std::string answer;
  char buffer[256];
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return {};
    pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
    const int ready = poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) return answer;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
}

RenderingOffer OfferFrom(std::string_view answer) {
  if (answer.empty() || answer.front() != AcceleratedMark) return {};
  answer.remove_prefix(1);
  RenderingOffer offer{.accelerated = true, .glRenderer = std::nullopt};
  if (!answer.empty()) offer.glRenderer = std::string(answer);
  return offer;
}

}  // namespace

RenderingOffer ProbeRendering() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  const auto [readEnd, writeEnd] = ends;
  const pid_t game = getpid();
  const pid_t child = fork();
  if (child == 0) {
    EndWithTheGame(game);
    close(readEnd);
    AnswerAndEnd(writeEnd);
  }
  close(writeEnd);
  const std::string answer = child > 0 ? ReadAnswer(readEnd) : std::string();
  close(readEnd);
  if (child > 0) {
    // Ended already unless it ran out of time.
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return OfferFrom(answer);
}

}  // namespace vantrell::sdl
