// A platform that hands every operation on to another one: the base for
// tools that watch the game run on a real back end, overriding only what
// they watch.
#pragma once

#include "platform/platform.h"

namespace vantrell {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner(inner) {}

  void ScreenInit() override { inner.ScreenInit(); }
  void KeyboardInit() override { inner.KeyboardInit(); }
  void SoundInit() override { inner.SoundInit(); }
  void SoundOggDecoderEnable() override { inner.SoundOggDecoderEnable(); }
  void SoundShutDown() override { inner.SoundShutDown(); }
  void KeyboardShutDown() override { inner.KeyboardShutDown(); }
  void ScreenShutDown() override { inner.ScreenShutDown(); }
  void WindowShutDown() override { inner.WindowShutDown(); }
  void FileShutDown() override { inner.FileShutDown(); }
  void WindowOpen(int window, std::u16string_view caption, int clientWidth, int clientHeight,
                  std::optional<WindowPosition> outerTopLeft) override {
    inner.WindowOpen(window, caption, clientWidth, clientHeight, outerTopLeft);
  }
  void WindowSetTitle(int window, std::u16string_view title) override {
    inner.WindowSetTitle(window, title);
  }
  int WindowLeft(int window) override { return inner.WindowLeft(window); }
  int WindowTop(int window) override { return inner.WindowTop(window); }
  std::intptr_t WindowHandle(int window) override { return inner.WindowHandle(window); }
  int WindowEventPoll() override { return inner.WindowEventPoll(); }
  void ScreenOpenInWindow(std::intptr_t windowHandle, int x, int y, int width,
                          int height) override {
    inner.ScreenOpenInWindow(windowHandle, x, y, width, height);
  }
  void ScreenClear(Colour colour) override { inner.ScreenClear(colour); }
  void SpriteCreate(int sprite, int width, int height) override {
    inner.SpriteCreate(sprite, width, height);
  }
  int SpriteDrawingTarget(int sprite) override { return inner.SpriteDrawingTarget(sprite); }
  void DrawingBegin(int target) override { inner.DrawingBegin(target); }
  void DrawPixel(int x, int y, Colour colour) override { inner.DrawPixel(x, y, colour); }
  void DrawCircle(int x, int y, int radius, Colour colour) override {
    inner.DrawCircle(x, y, radius, colour);
  }
  void DrawingEnd() override { inner.DrawingEnd(); }
  void DrawPixels(std::span<const PixelEntry> pixels) override { inner.DrawPixels(pixels); }
  void SpriteDraw(int sprite, int x, int y) override { inner.SpriteDraw(sprite, x, y); }
  void SpriteDrawAlpha(int sprite, int x, int y, int alpha) override {
    inner.SpriteDrawAlpha(sprite, x, y, alpha);
  }
  bool SpritesOverlap(int spriteA, int xA, int yA, int spriteB, int xB, int yB) override {
    return inner.SpritesOverlap(spriteA, xA, yA, spriteB, xB, yB);
  }
  void KeyboardPoll() override { inner.KeyboardPoll(); }
  bool KeyDown(int scanCode) override { return inner.KeyDown(scanCode); }
  bool KeyReleased(int scanCode) override { return inner.KeyReleased(scanCode); }
  void SoundLoadFromMemory(int slot, std::span<const std::uint8_t> wavImage) override {
    inner.SoundLoadFromMemory(slot, wavImage);
  }
  void SoundLoadFromMemoryEx(int slot, std::span<const std::uint8_t> image, int kind) override {
    inner.SoundLoadFromMemoryEx(slot, image, kind);
  }
  void SoundSetVolume(int slot, int volume) override { inner.SoundSetVolume(slot, volume); }
  void SoundPlay(int slot) override { inner.SoundPlay(slot); }
  void SoundStop(int slot) override { inner.SoundStop(slot); }
  void SoundStopAll() override { inner.SoundStopAll(); }
  void DelayMs(int milliseconds) override { inner.DelayMs(milliseconds); }
  int RandomRange(int minimum, int maximum) override { return inner.RandomRange(minimum, maximum); }
  bool FileCreate(int file, const std::string& path) override {
    return inner.FileCreate(file, path);
  }
  bool FileOpen(int file, const std::string& path) override { return inner.FileOpen(file, path); }
  std::u16string FileReadLine(int file) override { return inner.FileReadLine(file); }
  void FileWriteLine(int file, std::u16string_view line) override {
    inner.FileWriteLine(file, line);
  }
  bool FileClose(int file) override { return inner.FileClose(file); }
  std::string FileRequesterOpen(std::u16string_view title, const std::string& proposedPath,
                                std::u16string_view filter, int filterIndex) override {
    return inner.FileRequesterOpen(title, proposedPath, filter, filterIndex);
  }
  std::string FileRequesterSave(std::u16string_view title, const std::string& proposedPath,
                                std::u16string_view filter, int filterIndex) override {
    return inner.FileRequesterSave(title, proposedPath, filter, filterIndex);
  }
  void ScreenFlip() override { inner.ScreenFlip(); }

 protected:
  Platform& inner;
};

}  // namespace vantrell
