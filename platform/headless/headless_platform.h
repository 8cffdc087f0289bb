// A platform with no window and no sound card, for tests: keys and window
// events are scripted per frame, every draw, clear, title, sound call and
// pause is recorded, time is a virtual clock moved by flips and pauses, files
// live in memory (with the disk's rules, and a full disk or a folder at a
// path to be had on demand), dialogs answer from a script, and chance is
// seeded.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_files.h"
#include "platform/key_snapshot.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/sprite_store.h"

namespace vantrell {

class HeadlessPlatform final : public Platform {
 public:
  struct Draw {
    int sprite = 0;
    int x = 0;
    int y = 0;
    int alpha = 255;  // SpriteDraw records 255
    bool operator==(const Draw&) const = default;
  };

  // What one ScreenFlip showed.
  struct Frame {
    Colour clear = Black;
    std::vector<Draw> draws;
  };

  struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // row-major; Black is transparent
    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const SpriteImage&) const = default;
  };

  struct SoundSlot {
    const std::uint8_t* image = nullptr;  // what was loaded, by address
    std::size_t bytes = 0;
    int volume = 100;
    bool playing = false;
  };

  // Files live in `storage` unless another storage is given, such as the
  // real disk for tests of what the game does with real files.
  explicit HeadlessPlatform(std::uint32_t seed = 1, FileStorage* files = nullptr);

  // --- Script -------------------------------------------------------------
  // Called after every ScreenFlip, with the frame just shown: the place to
  // press keys for this frame's key step, post events, or look at the draws.
  std::function<void(HeadlessPlatform&, const Frame&)> onFlip;
  void Hold(int scanCode) { held_[scanCode] = true; }
  void Release(int scanCode) { held_[scanCode] = false; }
  void ReleaseAll() { held_.fill(false); }
  void PostEvent(int event) { events_.push_back(event); }
  void SetFocused(bool focused) { focused_ = focused; }
  void MoveWindow(int left, int top) { windowPosition_ = {left, top}; }
  // The answers that the next dialogs give, in order; an exhausted script
  // cancels.
  std::deque<std::string> dialogAnswers;
  MemoryFileStorage storage;

  // --- Records ------------------------------------------------------------
  // Sound calls, pauses, service starts and shut-downs, window opens and
  // dialogs, in order, as text such as "SoundPlay 4" or "DelayMs 199".
  std::vector<std::string> log;
  int flips = 0;
  std::int64_t nowMicroseconds = 0;  // virtual clock
  const Frame& LastFrame() const { return lastFrame_; }
  const std::u16string& Title() const { return title_; }
  std::optional<WindowPosition> WindowOpenedAt() const { return openedAt_; }
  int WindowOpenCount() const { return windowOpens_; }
  bool WindowIsOpen() const { return windowOpen_; }
  const SpriteImage* Sprite(int sprite) const;
  const SoundSlot& Slot(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
  int Count(const std::string& entry) const;  // how often `entry` is in the log

  // --- Platform -----------------------------------------------------------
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
  void Record(std::string entry) { log.push_back(std::move(entry)); }
  void LoadSlot(int slot, std::span<const std::uint8_t> image, const char* operation);
  SoundSlot* FindSlot(int slot);
  std::string AnswerDialog(const char* operation);

  RandomSource random_;
  TextFiles files_{storage};
  KeysHeld held_{};
  KeySnapshot keys_;
  std::deque<int> events_;
  bool focused_ = true;
  bool windowOpen_ = false;
  int windowOpens_ = 0;
  std::optional<WindowPosition> openedAt_;
  WindowPosition windowPosition_{};
  std::u16string title_;
  SpriteStore<SpriteImage> sprites_;
  SpriteImage* drawingInto_ = nullptr;
  Frame frame_;
  Frame lastFrame_;
  std::array<SoundSlot, 24> slots_{};
};

}  // namespace vantrell
