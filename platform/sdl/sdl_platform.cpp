#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/geometry.h"
#include "platform/sdl/rendering_probe.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/text.h"

// Last: it brings in X11's headers and their macros.
#include <SDL_syswm.h>

namespace vantrell {
namespace {

// Only window 0 exists; the others are ignored.
constexpr int MainWindow = 0;
// Any window event that is not a close request.
constexpr int OtherWindowEvent = 1;

// About 23 ms at the mix rate: short enough for a shot to sound at once, long
// enough that a busy frame does not starve the sound card.
constexpr Uint16 AudioBufferFrames = 1024;

// Window positions beyond this are no desktop's; clamping keeps them clear
// of SDL's special position values and of overflow when borders are added.
constexpr int LargestDesktopCoordinate = 1 << 20;

constexpr int OpaqueAlpha = 255;

int ClampCoordinate(int coordinate) {
  return std::clamp(coordinate, -LargestDesktopCoordinate, LargestDesktopCoordinate);
}

bool IsCloseRequest(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

void FeedMixer(void* mixer, Uint8* stream, int bytes) {
  const std::span<float> frames(reinterpret_cast<float*>(stream),
                                static_cast<std::size_t>(bytes) / sizeof(float));
  static_cast<audio::Mixer*>(mixer)->Mix(frames);
}

struct Borders {
  int top = 0;
  int left = 0;
};

// What SDL knows of the window manager's frame; none while it knows nothing.
Borders BordersOf(SDL_Window* window) {
  Borders borders;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &bottom, &right) != 0) {
    return {};
  }
  return borders;
}

std::optional<std::string_view> NamedRenderDriver() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (named == nullptr || *named == '\0') return std::nullopt;
  return named;
}

// Only a renderer nobody named needs the machine probed.
sdl::Presentation PresentationForThisMachine() {
  const std::optional<std::string_view> named = NamedRenderDriver();
  return sdl::ChoosePresentation(named, named ? sdl::RenderingOffer{} : sdl::ProbeRendering());
}

// Where SDL goes when it finds no display: drawing into memory that nobody
// sees, while the game would run on for ever.
constexpr std::string_view DriversThatShowNothing[] = {"offscreen", "dummy", "evdev"};

bool ShowsNothing(std::string_view driver) {
  return std::ranges::any_of(DriversThatShowNothing, [&](std::string_view invisible) {
    return sdl::SameDriverName(driver, invisible);
  });
}

// SDL_VIDEODRIVER names one driver or a comma-separated list of them.
bool NamedInSdlVideoDriver(std::string_view driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string_view names = asked != nullptr ? asked : "";
  for (std::size_t start = 0; start < names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    if (sdl::SameDriverName(names.substr(start, end - start), driver)) return true;
    start = end + 1;
  }
  return false;
}

std::string NoDisplayMessage() {
  std::string tried;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    tried += (tried.empty() ? "" : " and ") + std::string(variable) + "=" + value;
  }
  return "no display to show the game on (" +
         (tried.empty() ? std::string("DISPLAY is not set") : tried + " cannot be reached") + ")";
}

// One line, whatever SDL's message holds.
[[noreturn]] void ThrowNoWindow(std::string what) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  throw NoWindowError(what);
}

void StartVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) {
      ThrowNoWindow("the video driver named in SDL_VIDEODRIVER did not start: " + reason);
    }
    ThrowNoWindow(NoDisplayMessage());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (ShowsNothing(driver) && !NamedInSdlVideoDriver(driver))) {
    SDL_Quit();
    ThrowNoWindow(NoDisplayMessage());
  }
}

// Red in bits 16 to 23, green in 8 to 15, blue in 0 to 7 of a 32-bit
// pixel: what the canvas paints, and what X11 windows nearly always are.
bool HasCanvasLayout(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000 && format.Gmask == 0x0000FF00 &&
         format.Bmask == 0x000000FF;
}

int RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

void SdlPlatform::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

SdlPlatform::SdlPlatform()
    : presentation_(PresentationForThisMachine()), random_(std::random_device{}()) {
  StartVideo();
  // Painting into the window's own pixels needs no OpenGL: not even the
  // OpenGL texture that SDL would otherwise put behind the window surface,
  // which loads the GL driver for nothing.
  if (presentation_ == sdl::Presentation::WindowSurface) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
}

SdlPlatform::~SdlPlatform() {
  SoundShutDown();
  KeyboardShutDown();
  ScreenShutDown();
  WindowShutDown();
  FileShutDown();
  SDL_Quit();
}

// --- Start and end -----------------------------------------------------------

// The display came up with the window service in the constructor.
void SdlPlatform::ScreenInit() {}

void SdlPlatform::KeyboardInit() {
  keys_.Forget();
}

void SdlPlatform::SoundInit() {
  if (audioDevice_ != 0) return;
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audioStarted_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = audio::MixRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = audio::MixChannels;
  wanted.samples = AudioBufferFrames;
  wanted.callback = FeedMixer;
  wanted.userdata = &mixer_;
  // No changes allowed: SDL converts to whatever the sound card wants, so the
  // mixer always writes its own format. Without a device the game is silent.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 0);
}

// The mixer decodes Ogg Vorbis itself; there is nothing to switch on.
void SdlPlatform::SoundOggDecoderEnable() {}

void SdlPlatform::SoundShutDown() {
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    audioDevice_ = 0;
  }
  mixer_.Clear();
  if (audioStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
}

void SdlPlatform::KeyboardShutDown() {
  keys_.Forget();
}

void SdlPlatform::ScreenShutDown() {
  CloseScreen();
}

void SdlPlatform::WindowShutDown() {
  CloseWindow();
}

void SdlPlatform::FileShutDown() {
  files_.CloseAll();
}

// --- Window ------------------------------------------------------------------

void SdlPlatform::WindowOpen(int window, std::u16string_view caption, int clientWidth,
                             int clientHeight, std::optional<WindowPosition> outerTopLeft) {
  if (window != MainWindow) return;
  CloseScreen();
  SDL_Window* previous = std::exchange(window_, nullptr);
  placement_ = outerTopLeft;
  title_ = caption;
  // The new window first: the player's close request always has a window to
  // go to, the old one until the new one is there.
  CreateWindow(Utf16ToUtf8(caption), clientWidth, clientHeight);
  Retire(previous);
}

// A window that the player no longer sees may still get a close request
// that was made while it was on screen (the window manager may not have
// passed it on yet): it is kept, hidden, until the next opening, so that the
// request arrives as any other would.
void SdlPlatform::Retire(SDL_Window* window) {
  if (retiredWindow_ != nullptr) {
    TakeCloseRequests();
    SDL_DestroyWindow(retiredWindow_);
  }
  retiredWindow_ = window;
  if (window != nullptr) SDL_HideWindow(window);
}

// Takes the close requests that have arrived so far out of SDL's queue into
// the next drain, before a window that they may name is destroyed.
void SdlPlatform::TakeCloseRequests() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0 ||
         SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
    if (IsCloseRequest(event)) closeRequested_ = true;
  }
}

void SdlPlatform::CreateWindow(const std::string& caption, int clientWidth, int clientHeight) {
  // A new X11 window is placed with its frame's outer corner at the given
  // position, so no border needs adding yet (the window manager has not
  // told its borders anyway).
  const int x = placement_ ? ClampCoordinate(placement_->left) : SDL_WINDOWPOS_CENTERED;
  const int y = placement_ ? ClampCoordinate(placement_->top) : SDL_WINDOWPOS_CENTERED;
  // Made for OpenGL from the start where a renderer is to show it, the
  // window suits the usual renderer as it is; otherwise SDL replaces the
  // native window when the renderer comes.
  // Not resizable, so the window manager offers no maximise.
  const Uint32 forRenderer =
      presentation_ == sdl::Presentation::Renderer ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0};
  window_ = SDL_CreateWindow(caption.c_str(), x, y, clientWidth, clientHeight,
                             SDL_WINDOW_SHOWN | forRenderer);
  if (window_ == nullptr) {
    window_ = SDL_CreateWindow(caption.c_str(), x, y, clientWidth, clientHeight, SDL_WINDOW_SHOWN);
  }
  if (window_ == nullptr) {
    ThrowNoWindow(std::string("the window could not be made: ") + SDL_GetError());
  }
}

void SdlPlatform::MoveOuterCornerTo(WindowPosition outerTopLeft) {
  const Borders borders = BordersOf(window_);
  SDL_SetWindowPosition(window_, ClampCoordinate(outerTopLeft.left) + borders.left,
                        ClampCoordinate(outerTopLeft.top) + borders.top);
}

void SdlPlatform::RestorePlacement() {
  if (placement_) {
    MoveOuterCornerTo(*placement_);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void SdlPlatform::CloseWindow() {
  CloseScreen();
  for (SDL_Window** window : {&window_, &retiredWindow_}) {
    if (*window != nullptr) SDL_DestroyWindow(*window);
    *window = nullptr;
  }
}

void SdlPlatform::WindowSetTitle(int window, std::u16string_view title) {
  if (window != MainWindow || window_ == nullptr) return;
  // The levels set their title every frame; most frames it is unchanged.
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_, Utf16ToUtf8(title).c_str());
}

int SdlPlatform::WindowLeft(int window) {
  if (window != MainWindow || window_ == nullptr) return 0;
  int x = 0;
  SDL_GetWindowPosition(window_, &x, nullptr);
  return x - BordersOf(window_).left;
}

int SdlPlatform::WindowTop(int window) {
  if (window != MainWindow || window_ == nullptr) return 0;
  int y = 0;
  SDL_GetWindowPosition(window_, nullptr, &y);
  return y - BordersOf(window_).top;
}

std::intptr_t SdlPlatform::WindowHandle(int window) {
  if (window != MainWindow) return 0;
  return reinterpret_cast<std::intptr_t>(window_);
}

int SdlPlatform::WindowEventPoll() {
  if (std::exchange(closeRequested_, false)) return CloseRequestEvent;
  SDL_Event event;
  if (SDL_PollEvent(&event) == 0) return NoWindowEvent;
  return IsCloseRequest(event) ? CloseRequestEvent : OtherWindowEvent;
}

unsigned long SdlPlatform::NativeX11Window() const {
  if (window_ == nullptr) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
#endif
  return 0;
}

// --- Drawing area ------------------------------------------------------------

void SdlPlatform::ScreenOpenInWindow(std::intptr_t windowHandle, int x, int y, int width,
                                     int height) {
  if (window_ == nullptr || windowHandle != WindowHandle(MainWindow)) return;
  CloseScreen();
  areaWidth_ = std::max(width, 0);
  areaHeight_ = std::max(height, 0);
  // A renderer only helps where it has a graphics card behind it; SDL's
  // software renderer would copy every frame twice more than painting into
  // the window's own pixels does.
  if (presentation_ == sdl::Presentation::Renderer) {
    const unsigned long nativeBefore = NativeX11Window();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (NativeX11Window() != nativeBefore) RestorePlacement();
    SDL_RendererInfo info{};
    if (renderer_ != nullptr &&
        (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (renderer_ != nullptr) {
    const SDL_Rect area{x, y, areaWidth_, areaHeight_};
    SDL_RenderSetViewport(renderer_, &area);
    frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   std::max(areaWidth_, 1), std::max(areaHeight_, 1)));
    framePixels_.assign(static_cast<std::size_t>(areaWidth_) * areaHeight_, 0);
  }
  screenOpen_ = renderer_ != nullptr ? frame_ != nullptr : CurrentArea().pixels != nullptr;
  if (!screenOpen_) {
    ThrowNoWindow(std::string("the drawing area could not be made: ") + SDL_GetError());
  }
  pacer_.Reset(sdl::FramePacer::PeriodOf(RefreshRateOf(window_)));
}

void SdlPlatform::CloseScreen() {
  drawingInto_ = nullptr;
  sprites_.Clear();
  frame_.reset();
  framePixels_ = {};
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  screenOpen_ = false;
  canvas_.Forget();
  areaWidth_ = 0;
  areaHeight_ = 0;
}

// The pixels this frame is painted on. The window's surface is asked for
// each time, as SDL makes it anew when the window changes.
sdl::PixelArea SdlPlatform::CurrentArea() {
  if (renderer_ != nullptr) {
    return {framePixels_.data(), areaWidth_, areaHeight_, areaWidth_};
  }
  SDL_Surface* surface = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface == nullptr || !HasCanvasLayout(*surface->format)) return {};
  return {static_cast<sdl::CanvasPixel*>(surface->pixels), std::min(areaWidth_, surface->w),
          std::min(areaHeight_, surface->h),
          surface->pitch / static_cast<int>(sizeof(sdl::CanvasPixel))};
}

void SdlPlatform::ScreenClear(Colour colour) {
  if (screenOpen_) canvas_.Clear(CurrentArea(), colour);
}

void SdlPlatform::ScreenFlip() {
  if (renderer_ != nullptr && frame_) {
    SDL_UpdateTexture(frame_.get(), nullptr, framePixels_.data(),
                      areaWidth_ * static_cast<int>(sizeof(sdl::CanvasPixel)));
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  } else if (screenOpen_) {
    SDL_UpdateWindowSurface(window_);
  }
  const auto sleep = pacer_.SleepAfterPresent(sdl::FramePacer::Clock::now());
  if (sleep > sdl::FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(sleep);
}

// --- Sprites -----------------------------------------------------------------

SdlPlatform::Sprite* SdlPlatform::FindSprite(int sprite) {
  return sprites_.Find(sprite);
}

void SdlPlatform::SpriteCreate(int sprite, int width, int height) {
  if (Sprite* old = FindSprite(sprite); old != nullptr) {
    if (drawingInto_ == old) drawingInto_ = nullptr;
    sprites_.Erase(sprite);
  }
  if (!screenOpen_ || !sdl::SpriteImage::IsValidSize(width, height)) return;
  sdl::SpriteImage image(width, height);
  sdl::SpriteRuns runs(image);
  sprites_.Put(sprite, Sprite{std::move(image), std::move(runs)});
}

// A drawing target is the sprite's own number.
int SdlPlatform::SpriteDrawingTarget(int sprite) {
  return sprite;
}

void SdlPlatform::DrawingBegin(int target) {
  UploadDrawing();
  drawingInto_ = FindSprite(target);
}

void SdlPlatform::DrawPixel(int x, int y, Colour colour) {
  if (drawingInto_ != nullptr) drawingInto_->image.SetPixel(x, y, colour);
}

void SdlPlatform::DrawPixels(std::span<const PixelEntry> pixels) {
  if (drawingInto_ != nullptr) drawingInto_->image.SetPixels(pixels);
}

void SdlPlatform::DrawCircle(int x, int y, int radius, Colour colour) {
  if (drawingInto_ != nullptr) drawingInto_->image.FillDisc(x, y, radius, colour);
}

void SdlPlatform::DrawingEnd() {
  UploadDrawing();
  drawingInto_ = nullptr;
}

void SdlPlatform::UploadDrawing() {
  if (drawingInto_ != nullptr) drawingInto_->runs = sdl::SpriteRuns(drawingInto_->image);
}

void SdlPlatform::SpriteDraw(int sprite, int x, int y) {
  const Sprite* found = FindSprite(sprite);
  if (found != nullptr) canvas_.Draw(CurrentArea(), found->runs, x, y);
}

void SdlPlatform::SpriteDrawAlpha(int sprite, int x, int y, int alpha) {
  const Sprite* found = FindSprite(sprite);
  if (found != nullptr) canvas_.DrawAlpha(CurrentArea(), found->runs, x, y, alpha);
}

bool SdlPlatform::SpritesOverlap(int spriteA, int xA, int yA, int spriteB, int xB, int yB) {
  const Sprite* a = FindSprite(spriteA);
  const Sprite* b = FindSprite(spriteB);
  if (a == nullptr || b == nullptr) return false;
  return BoxesOverlap({xA, yA, a->image.Width(), a->image.Height()},
                      {xB, yB, b->image.Width(), b->image.Height()});
}

// --- Keyboard ----------------------------------------------------------------

void SdlPlatform::KeyboardPoll() {
  SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const bool focused = window_ != nullptr && SDL_GetKeyboardFocus() == window_;
  keys_.Take(sdl::DirectInputKeysHeld({state, static_cast<std::size_t>(count)}), focused);
}

bool SdlPlatform::KeyDown(int scanCode) {
  return keys_.Down(scanCode);
}

bool SdlPlatform::KeyReleased(int scanCode) {
  return keys_.Released(scanCode);
}

void SdlPlatform::ForgetHeldKeys() {
  SDL_ResetKeyboard();
  keys_.Forget();
}

// --- Sound -------------------------------------------------------------------

void SdlPlatform::SoundLoadFromMemory(int slot, std::span<const std::uint8_t> wavImage) {
  mixer_.LoadWav(slot, wavImage);
}

void SdlPlatform::SoundLoadFromMemoryEx(int slot, std::span<const std::uint8_t> image, int kind) {
  if (kind == OggVorbisImage) mixer_.LoadOgg(slot, image);
}

void SdlPlatform::SoundSetVolume(int slot, int volume) {
  mixer_.SetVolume(slot, volume);
}

void SdlPlatform::SoundPlay(int slot) {
  mixer_.Play(slot);
}

void SdlPlatform::SoundStop(int slot) {
  mixer_.Stop(slot);
}

void SdlPlatform::SoundStopAll() {
  mixer_.StopAll();
}

// --- Time and chance ---------------------------------------------------------

void SdlPlatform::DelayMs(int milliseconds) {
  if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

int SdlPlatform::RandomRange(int minimum, int maximum) {
  return random_.Range(minimum, maximum);
}

// --- Files -------------------------------------------------------------------

bool SdlPlatform::FileCreate(int file, const std::string& path) {
  return files_.Create(file, path);
}

bool SdlPlatform::FileOpen(int file, const std::string& path) {
  return files_.Open(file, path);
}

std::u16string SdlPlatform::FileReadLine(int file) {
  return files_.ReadLine(file);
}

void SdlPlatform::FileWriteLine(int file, std::u16string_view line) {
  files_.WriteLine(file, line);
}

bool SdlPlatform::FileClose(int file) {
  return files_.Close(file);
}

// --- Dialogs -----------------------------------------------------------------

std::string SdlPlatform::FileRequesterOpen(std::u16string_view title,
                                           const std::string& proposedPath,
                                           std::u16string_view filter, int filterIndex) {
  return RunDialog(sdl::FileDialogKind::Open, title, proposedPath, filter, filterIndex);
}

std::string SdlPlatform::FileRequesterSave(std::u16string_view title,
                                           const std::string& proposedPath,
                                           std::u16string_view filter, int filterIndex) {
  return RunDialog(sdl::FileDialogKind::Save, title, proposedPath, filter, filterIndex);
}

std::string SdlPlatform::RunDialog(sdl::FileDialogKind kind, std::u16string_view title,
                                   const std::string& proposedPath, std::u16string_view filter,
                                   int filterIndex) {
  // A quit signal or a close request that came in the pause before the
  // dialog would wait behind it until the player closed it, and a logout
  // with it: it cancels the dialog unshown, and the game ends at its next
  // drain. SDL turns the signals into quit events as it pumps.
  TakeCloseRequests();
  if (closeRequested_) return {};
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const sdl::FileDialogRequest request{
      .kind = kind,
      .title = Utf16ToUtf8(title),
      .proposedPath = proposedPath,
      .filters = sdl::FileDialogFiltersFromText(Utf16ToUtf8(filter)),
      .filterIndex = filterIndex,
      .videoDriver = videoDriver != nullptr ? videoDriver : "",
      .parentX11Window = NativeX11Window(),
  };
  sdl::FileDialogAnswer answer = sdl::RunFileDialog(request);
  // Asked to end while the dialog was open: the game ends at its next drain,
  // as when the player closes the window.
  if (answer.quitAsked) closeRequested_ = true;
  // The dialog had the keyboard: SDL never saw the releases of the keys that
  // were held when it opened, and they must not stay held for the game.
  ForgetHeldKeys();
  if (window_ != nullptr) SDL_RaiseWindow(window_);
  return std::move(answer.path);
}

}  // namespace vantrell
