// The one seam between the game and the machine it runs on.
//
// Every screen talks to the window, the drawing area, the sprites, the
// keyboard, the sound slots, the files and the dialogs only through this
// interface. Two back ends implement it: the SDL2 one that the game ships
// with, and a headless one that tests drive frame by frame.
//
// Windows, sprites, sound slots and files are named by small numbers that the
// game chooses; creating or loading under a number in use discards what it
// held. Nothing here reports failure to the game: a sprite that could not be
// made is simply missing, a sound that did not load leaves its slot empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrell {

// red + 256 * green + 65536 * blue; exactly black is every sprite's
// transparent colour.
using Colour = std::uint32_t;

constexpr Colour ColorRgb(int red, int green, int blue) {
  return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8 |
         static_cast<Colour>(blue & 0xFF) << 16;
}
constexpr int ColourRed(Colour colour) {
  return static_cast<int>(colour & 0xFF);
}
constexpr int ColourGreen(Colour colour) {
  return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int ColourBlue(Colour colour) {
  return static_cast<int>(colour >> 16 & 0xFF);
}

inline constexpr Colour Black = ColorRgb(0, 0, 0);

// What WindowEventPoll returns.
inline constexpr int NoWindowEvent = 0;
inline constexpr int CloseRequestEvent = 16;

// The only Ogg Vorbis image kind that SoundLoadFromMemoryEx takes.
inline constexpr int OggVorbisImage = 2;

struct WindowPosition {
  int left = 0;  // outer top-left corner on the desktop
  int top = 0;
};

// One opaque pixel of a sprite, for handing a whole pixel list over at once.
struct PixelEntry {
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Services the title screen starts once per run, before it opens the
  // drawing area the first time.
  virtual void ScreenInit() = 0;
  virtual void KeyboardInit() = 0;
  virtual void SoundInit() = 0;
  virtual void SoundOggDecoderEnable() = 0;

  // The end of the program releases these in this order.
  virtual void SoundShutDown() = 0;
  virtual void KeyboardShutDown() = 0;
  virtual void ScreenShutDown() = 0;
  virtual void WindowShutDown() = 0;
  virtual void FileShutDown() = 0;

  // Window. Opening window 0 again closes the open one first. An empty
  // position centres the window on the desktop.
  virtual void WindowOpen(int window, std::u16string_view caption, int clientWidth,
                          int clientHeight, std::optional<WindowPosition> outerTopLeft) = 0;
  virtual void WindowSetTitle(int window, std::u16string_view title) = 0;
  virtual int WindowLeft(int window) = 0;
  virtual int WindowTop(int window) = 0;
  virtual std::intptr_t WindowHandle(int window) = 0;
  // The next pending event, or NoWindowEvent; never waits.
  virtual int WindowEventPoll() = 0;

  // Drawing area. Opening it again discards every sprite.
  virtual void ScreenOpenInWindow(std::intptr_t windowHandle, int x, int y, int width,
                                  int height) = 0;
  virtual void ScreenClear(Colour colour) = 0;
  // Shows the frame and waits for the vertical retrace.
  virtual void ScreenFlip() = 0;

  // Sprites.
  virtual void SpriteCreate(int sprite, int width, int height) = 0;
  virtual int SpriteDrawingTarget(int sprite) = 0;
  virtual void DrawingBegin(int target) = 0;
  virtual void DrawPixel(int x, int y, Colour colour) = 0;
  virtual void DrawCircle(int x, int y, int radius, Colour colour) = 0;
  virtual void DrawingEnd() = 0;
  // The same as one DrawPixel per entry, in list order.
  virtual void DrawPixels(std::span<const PixelEntry> pixels) {
    for (const PixelEntry& pixel : pixels) {
      DrawPixel(pixel.x, pixel.y, ColorRgb(pixel.red, pixel.green, pixel.blue));
    }
  }
  virtual void SpriteDraw(int sprite, int x, int y) = 0;
  virtual void SpriteDrawAlpha(int sprite, int x, int y, int alpha) = 0;
  // Full bounding boxes at the two positions; edges that only touch do not
  // overlap, and a missing sprite overlaps nothing.
  virtual bool SpritesOverlap(int spriteA, int xA, int yA, int spriteB, int xB, int yB) = 0;

  // Keyboard, by DirectInput scan code (platform/keys.h).
  virtual void KeyboardPoll() = 0;
  virtual bool KeyDown(int scanCode) = 0;
  // A release, reported once, of a key that an earlier call saw held.
  virtual bool KeyReleased(int scanCode) = 0;

  // Sound slots 1 to 23. A load replaces and silences what the slot held and
  // plays at volume 100 until told otherwise; nothing loops.
  virtual void SoundLoadFromMemory(int slot, std::span<const std::uint8_t> wavImage) = 0;
  virtual void SoundLoadFromMemoryEx(int slot, std::span<const std::uint8_t> image, int kind) = 0;
  virtual void SoundSetVolume(int slot, int volume) = 0;
  virtual void SoundPlay(int slot) = 0;
  // Stops the slot and rewinds it to its start.
  virtual void SoundStop(int slot) = 0;
  virtual void SoundStopAll() = 0;

  // Time and chance.
  virtual void DelayMs(int milliseconds) = 0;
  // A uniform whole number from minimum to maximum, both included.
  virtual int RandomRange(int minimum, int maximum) = 0;

  // Text files, by file number. Paths are the system's own bytes. Lines are
  // UTF-8 in the file and UTF-16 in the game.
  //
  // A new file is written beside its target, which stays untouched until
  // FileClose replaces it in one step; false when no new file can be begun
  // there (a missing folder, a target that is a folder, a device or a
  // read-only file).
  virtual bool FileCreate(int file, const std::string& path) = 0;
  // Opens a regular file for reading, links followed; a missing file is
  // created empty. Anything else (a folder, a pipe, a device) does not open,
  // and nothing here ever waits.
  virtual bool FileOpen(int file, const std::string& path) = 0;
  // An empty text at the end of the file, and for a file that is not open.
  // A line longer than the service's cap ends at the cap.
  virtual std::u16string FileReadLine(int file) = 0;
  // A failed or short write is remembered until FileClose.
  virtual void FileWriteLine(int file, std::u16string_view line) = 0;
  // For a new file: true only when every write and the close worked and the
  // file replaced its target; otherwise the target is left as it was. For a
  // file opened for reading: true. False for a number that is not open.
  virtual bool FileClose(int file) = 0;

  // The standard open and save dialogs: the chosen path, or an empty text
  // when the player cancelled.
  virtual std::string FileRequesterOpen(std::u16string_view title, const std::string& proposedPath,
                                        std::u16string_view filter, int filterIndex) = 0;
  virtual std::string FileRequesterSave(std::u16string_view title, const std::string& proposedPath,
                                        std::u16string_view filter, int filterIndex) = 0;
};

}  // namespace vantrell
