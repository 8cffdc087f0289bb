// The platform the game ships with: an SDL2 window, renderer, keyboard and
// audio device, files on disk and GTK 3 file dialogs.
//
// The window's handle (WindowHandle) is its SDL_Window pointer; the drawing
// area accepts only the handle of the open window. Frames are painted on the
// CPU, sprite by sprite as runs of opaque pixels: that keeps a frame of many
// sprites cheap also where there is no graphics card.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/files/text_files.h"
#include "platform/key_snapshot.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/gtk_file_dialogs.h"
#include "platform/sdl/presentation.h"
#include "platform/sdl/sprite_image.h"
#include "platform/sprite_store.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vantrell {

// The game cannot give the player a window: there is no display, SDL found
// only a driver that shows nothing (and nobody asked for it by name in
// SDL_VIDEODRIVER), or the window or its drawing area cannot be made.
// what() says in one line what is missing.
class NoWindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlPlatform final : public Platform {
 public:
  // Chooses how frames reach the window, then starts SDL's video and
  // events; throws NoWindowError without a display. Make it before any
  // other thread starts (see sdl::ProbeRendering).
  // WindowOpen and ScreenOpenInWindow throw it too when SDL cannot make what
  // they ask for.
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void ScreenInit() override;
  void KeyboardInit() override;
  void SoundInit() override;
  void SoundOggDecoderEnable() override;
  void SoundShutDown() override;
  void KeyboardShutDown() override;
  void ScreenShutDown() override;
  void WindowShutDown() override;
  void FileShutDown() override;

  void WindowOpen(int window, std::u16string_view caption, int clientWidth, int clientHeight,
                  std::optional<WindowPosition> outerTopLeft) override;
  void WindowSetTitle(int window, std::u16string_view title) override;
  int WindowLeft(int window) override;
  int WindowTop(int window) override;
  std::intptr_t WindowHandle(int window) override;
  int WindowEventPoll() override;

  void ScreenOpenInWindow(std::intptr_t windowHandle, int x, int y, int width, int height) override;
  void ScreenClear(Colour colour) override;
  void ScreenFlip() override;

  void SpriteCreate(int sprite, int width, int height) override;
  int SpriteDrawingTarget(int sprite) override;
  void DrawingBegin(int target) override;
  void DrawPixel(int x, int y, Colour colour) override;
  void DrawCircle(int x, int y, int radius, Colour colour) override;
  void DrawingEnd() override;
  void DrawPixels(std::span<const PixelEntry> pixels) override;
  void SpriteDraw(int sprite, int x, int y) override;
  void SpriteDrawAlpha(int sprite, int x, int y, int alpha) override;
  bool SpritesOverlap(int spriteA, int xA, int yA, int spriteB, int xB, int yB) override;

  void KeyboardPoll() override;
  bool KeyDown(int scanCode) override;
  bool KeyReleased(int scanCode) override;

  void SoundLoadFromMemory(int slot, std::span<const std::uint8_t> wavImage) override;
  void SoundLoadFromMemoryEx(int slot, std::span<const std::uint8_t> image, int kind) override;
  void SoundSetVolume(int slot, int volume) override;
  void SoundPlay(int slot) override;
  void SoundStop(int slot) override;
  void SoundStopAll() override;

  void DelayMs(int milliseconds) override;
  int RandomRange(int minimum, int maximum) override;

  bool FileCreate(int file, const std::string& path) override;
  bool FileOpen(int file, const std::string& path) override;
  std::u16string FileReadLine(int file) override;
  void FileWriteLine(int file, std::u16string_view line) override;
  bool FileClose(int file) override;

  std::string FileRequesterOpen(std::u16string_view title, const std::string& proposedPath,
                                std::u16string_view filter, int filterIndex) override;
  std::string FileRequesterSave(std::u16string_view title, const std::string& proposedPath,
                                std::u16string_view filter, int filterIndex) override;

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

  // Kept as pixels to draw into, and as runs of opaque pixels to draw with.
  struct Sprite {
    sdl::SpriteImage image;
    sdl::SpriteRuns runs;
  };

  Sprite* FindSprite(int sprite);
  void DiscardSprites();
  void UploadDrawing();
  sdl::PixelArea CurrentArea();
  void CloseScreen();
  void CloseWindow();
  void Retire(SDL_Window* window);
  void TakeCloseRequests();
  void CreateWindow(const std::string& caption, int clientWidth, int clientHeight);
  void ApplyTitle(std::u16string_view title);
  void MoveOuterCornerTo(WindowPosition outerTopLeft);
  void RestorePlacement();
  unsigned long NativeX11Window() const;
  std::string RunDialog(sdl::FileDialogKind kind, std::u16string_view title,
                        const std::string& proposedPath, std::u16string_view filter,
                        int filterIndex);
  void ForgetHeldKeys();

  // Chosen once, before SDL's video starts: whether a probe is needed, and
  // what it finds, does not change while the game runs.
  sdl::Presentation presentation_;
  bool audioStarted_ = false;

  SDL_Window* window_ = nullptr;
  // The window that the last opening replaced, hidden (see Retire).
  SDL_Window* retiredWindow_ = nullptr;
  // A close request taken early, for the next drain: out of SDL's queue, or
  // from a signal to end that came while a file dialog was open.
  bool closeRequested_ = false;
  // Where the window was asked to be, so that it can be put back there when
  // SDL has to make a new native window for the renderer.
  std::optional<WindowPosition> placement_;
  std::u16string title_;

  // Frames are painted on the CPU: straight into the window's own pixels
  // where no graphics card would show them (see `presentation_`), otherwise
  // into `framePixels_`, which a renderer shows as one texture, with the
  // display's vertical sync.
  bool screenOpen_ = false;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  Texture frame_;
  std::vector<sdl::CanvasPixel> framePixels_;
  sdl::Canvas canvas_;
  sdl::FramePacer pacer_;
  SpriteStore<Sprite> sprites_;
  Sprite* drawingInto_ = nullptr;

  KeySnapshot keys_;

  audio::Mixer mixer_;
  std::uint32_t audioDevice_ = 0;

  RandomSource random_;
  PosixFileStorage storage_;
  TextFiles files_{storage_};
};

}  // namespace vantrell
