/*
 * Implements the test platform by keeping every device as plain state: Record appends calls to
 * `log`, sprites live in a SpriteStore that DrawingBegin, DrawPixel and DrawCircle write into, and
 * SpriteDraw calls fill the current frame, which ScreenFlip swaps into the last frame and hands to
 * onFlip. Scripted keys held in `held_` reach the game only through the KeySnapshot that
 * KeyboardPoll takes. Flips and pauses move the virtual clock. File calls go to a TextFiles bound
 * to the in-memory storage or to the one given.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

#include "platform/geometry.h"

namespace vantrell {

namespace {

// The display a test pretends to have.
constexpr std::int64_t FrameMicroseconds = 1000000 / 60;
// Slot numbers run from 1 to 23; `slots_` has 24 entries so that a slot number is its own index
// and entry 0 is never used.
constexpr int SoundSlotCount = 23;
// The handle WindowHandle gives for any window number; ScreenOpenInWindow ignores the handle it is
// passed.
constexpr std::intptr_t TheWindowHandle = 1;

bool IsSoundSlot(int slot) {
  return slot >= 1 && slot <= SoundSlotCount;
}

// Entry("SoundPlay", 4) gives "SoundPlay 4", the exact text that Count looks for.
std::string Entry(const char* operation, int value) {
  return std::string(operation) + " " + std::to_string(value);
}

}  // namespace

// `storage` is declared before `files_`, so it exists when `files_` binds to it; a storage passed
// in is held by reference and must outlive the platform.
HeadlessPlatform::HeadlessPlatform(std::uint32_t seed, FileStorage* files)
    : random_(seed), files_(files != nullptr ? *files : storage) {}

const HeadlessPlatform::SpriteImage* HeadlessPlatform::Sprite(int sprite) const {
  return sprites_.Find(sprite);
}

// Matches whole entries only, so Count("SoundPlay 4") does not count "SoundPlay 41".
int HeadlessPlatform::Count(const std::string& entry) const {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

void HeadlessPlatform::ScreenInit() {
  Record("ScreenInit");
}
void HeadlessPlatform::KeyboardInit() {
  Record("KeyboardInit");
}
void HeadlessPlatform::SoundInit() {
  Record("SoundInit");
}
void HeadlessPlatform::SoundOggDecoderEnable() {
  Record("SoundOggDecoderEnable");
}

void HeadlessPlatform::SoundShutDown() {
  Record("SoundShutDown");
  // Resets every slot to unloaded with volume 100, so FindSlot finds none until a slot is loaded
  // again.
  for (SoundSlot& slot : slots_) slot = SoundSlot{};
}
void HeadlessPlatform::KeyboardShutDown() {
  Record("KeyboardShutDown");
}
void HeadlessPlatform::ScreenShutDown() {
  Record("ScreenShutDown");
  sprites_.Clear();
}
void HeadlessPlatform::WindowShutDown() {
  Record("WindowShutDown");
  windowOpen_ = false;
}
void HeadlessPlatform::FileShutDown() {
  Record("FileShutDown");
  files_.CloseAll();
}

void HeadlessPlatform::WindowOpen(int window, std::u16string_view caption, int, int,
                                  std::optional<WindowPosition> outerTopLeft) {
  Record(Entry("WindowOpen", window));
  windowOpen_ = true;
  ++windowOpens_;
  // The requested position is kept as given, empty when the game asked for none, while the window
  // itself gets the default position.
  openedAt_ = outerTopLeft;
  // A centred 800 x 600 window on a 1920 x 1080 desktop, borders ignored.
  windowPosition_ = outerTopLeft.value_or(WindowPosition{560, 240});
  title_ = caption;
}

void HeadlessPlatform::WindowSetTitle(int, std::u16string_view title) {
  title_ = title;
}
int HeadlessPlatform::WindowLeft(int) {
  return windowPosition_.left;
}
int HeadlessPlatform::WindowTop(int) {
  return windowPosition_.top;
}
std::intptr_t HeadlessPlatform::WindowHandle(int) {
  return TheWindowHandle;
}

int HeadlessPlatform::WindowEventPoll() {
  if (events_.empty()) return NoWindowEvent;
  const int event = events_.front();
  events_.pop_front();
  return event;
}

// Every argument is ignored; sprites made before a screen opens are dropped.
void HeadlessPlatform::ScreenOpenInWindow(std::intptr_t, int, int, int, int) {
  Record("ScreenOpenInWindow");
  sprites_.Clear();
}

// Draws recorded before a clear are discarded, so a frame holds only what follows its last clear.
void HeadlessPlatform::ScreenClear(Colour colour) {
  frame_.clear = colour;
  frame_.draws.clear();
}

void HeadlessPlatform::ScreenFlip() {
  ++flips;
  // 1000000 / 60 is 16666 in integers, so 60 flips advance the clock by 999960 microseconds, not a
  // full second.
  nowMicroseconds += FrameMicroseconds;
  // The frames trade places, so that drawing the next one reuses the room
  // the one before it took.
  std::swap(lastFrame_, frame_);
  // The next frame starts black and empty even if the game never clears it.
  frame_.clear = Black;
  frame_.draws.clear();
  // Called after the swap, so the callback sees the frame just shown, and keys it holds are picked
  // up by the next KeyboardPoll.
  if (onFlip) onFlip(*this, lastFrame_);
}

void HeadlessPlatform::SpriteCreate(int sprite, int width, int height) {
  SpriteImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  // The width is widened before multiplying, so the pixel count is computed in size_t; a negative
  // size was clamped to 0 and gives no pixels.
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, Black);
  // Compared before Put replaces the image: if drawing was going into the old sprite of this
  // number, it goes on into the new one Put returns.
  const bool drawingIntoIt = drawingInto_ != nullptr && drawingInto_ == sprites_.Find(sprite);
  SpriteImage& created = sprites_.Put(sprite, std::move(image));
  if (drawingIntoIt) drawingInto_ = &created;
}

// The target number is the sprite number, which DrawingBegin looks up as a sprite.
int HeadlessPlatform::SpriteDrawingTarget(int sprite) {
  return sprite;
}

void HeadlessPlatform::DrawingBegin(int target) {
  // An unknown target gives null, and every draw is then ignored until a DrawingBegin on an
  // existing sprite.
  drawingInto_ = sprites_.Find(target);
}

void HeadlessPlatform::DrawPixel(int x, int y, Colour colour) {
  if (drawingInto_ == nullptr) return;
  if (x < 0 || y < 0 || x >= drawingInto_->width || y >= drawingInto_->height) return;
  // Row-major: on a sprite 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9.
  drawingInto_->pixels[static_cast<std::size_t>(y * drawingInto_->width + x)] = colour;
}

// Fills a disc, inclusive of the radius: radius 0 sets one pixel, radius 1 sets the centre and its
// four neighbours, a negative radius sets none.
void HeadlessPlatform::DrawCircle(int centreX, int centreY, int radius, Colour colour) {
  if (drawingInto_ == nullptr) return;
  for (int y = centreY - radius; y <= centreY + radius; ++y) {
    for (int x = centreX - radius; x <= centreX + radius; ++x) {
      const int dx = x - centreX;
      const int dy = y - centreY;
      if (dx * dx + dy * dy <= radius * radius) DrawPixel(x, y, colour);
    }
  }
}

void HeadlessPlatform::DrawingEnd() {
  drawingInto_ = nullptr;
}

void HeadlessPlatform::SpriteDraw(int sprite, int x, int y) {
  // A draw of a sprite that does not exist is not recorded.
  if (sprites_.Find(sprite) != nullptr) frame_.draws.push_back({sprite, x, y, 255});
}

void HeadlessPlatform::SpriteDrawAlpha(int sprite, int x, int y, int alpha) {
  if (sprites_.Find(sprite) != nullptr) frame_.draws.push_back({sprite, x, y, alpha});
}

bool HeadlessPlatform::SpritesOverlap(int spriteA, int xA, int yA, int spriteB, int xB, int yB) {
  const SpriteImage* a = Sprite(spriteA);
  const SpriteImage* b = Sprite(spriteB);
  if (a == nullptr || b == nullptr) return false;
  // Two 10-pixel-wide sprites at x 0 and x 10 only touch: 10 < 0 + 10 fails, so they do not
  // overlap.
  return BoxesOverlap({xA, yA, a->width, a->height}, {xB, yB, b->width, b->height});
}

void HeadlessPlatform::KeyboardPoll() {
  // Hold and Release between polls reach KeyDown and KeyReleased only at the next poll.
  keys_.Take(held_, focused_);
}

bool HeadlessPlatform::KeyDown(int scanCode) {
  return keys_.Down(scanCode);
}

bool HeadlessPlatform::KeyReleased(int scanCode) {
  return keys_.Released(scanCode);
}

// Null for a number outside 1 to 23 and for a slot never loaded or whose load failed, so volume,
// play and stop calls on it are logged and do nothing else.
HeadlessPlatform::SoundSlot* HeadlessPlatform::FindSlot(int slot) {
  if (!IsSoundSlot(slot)) return nullptr;
  SoundSlot& found = slots_[static_cast<std::size_t>(slot)];
  return found.image == nullptr ? nullptr : &found;
}

void HeadlessPlatform::LoadSlot(int slot, std::span<const std::uint8_t> image,
                                const char* operation) {
  // Logged before the range check, so a load into a bad slot still shows in the log.
  Record(Entry(operation, slot));
  if (!IsSoundSlot(slot)) return;
  // An empty image is a clip that failed to load: the slot is left empty.
  slots_[static_cast<std::size_t>(slot)] =
      image.empty() ? SoundSlot{} : SoundSlot{image.data(), image.size(), 100, false};
}

void HeadlessPlatform::SoundLoadFromMemory(int slot, std::span<const std::uint8_t> wavImage) {
  LoadSlot(slot, wavImage, "SoundLoadFromMemory");
}

void HeadlessPlatform::SoundLoadFromMemoryEx(int slot, std::span<const std::uint8_t> image,
                                             int kind) {
  // Any kind other than OggVorbisImage counts as a failed load and empties the slot.
  LoadSlot(slot, kind == OggVorbisImage ? image : std::span<const std::uint8_t>{},
           "SoundLoadFromMemoryEx");
}

void HeadlessPlatform::SoundSetVolume(int slot, int volume) {
  Record(Entry("SoundSetVolume", slot) + " " + std::to_string(volume));
  if (SoundSlot* found = FindSlot(slot)) found->volume = volume;
}

void HeadlessPlatform::SoundPlay(int slot) {
  Record(Entry("SoundPlay", slot));
  if (SoundSlot* found = FindSlot(slot)) found->playing = true;
}

void HeadlessPlatform::SoundStop(int slot) {
  Record(Entry("SoundStop", slot));
  if (SoundSlot* found = FindSlot(slot)) found->playing = false;
}

void HeadlessPlatform::SoundStopAll() {
  Record("SoundStopAll");
  for (SoundSlot& slot : slots_) slot.playing = false;
}

void HeadlessPlatform::DelayMs(int milliseconds) {
  Record(Entry("DelayMs", milliseconds));
  // Widened before multiplying, so a delay of 3000000 ms does not overflow int.
  nowMicroseconds += static_cast<std::int64_t>(milliseconds) * 1000;
}

int HeadlessPlatform::RandomRange(int minimum, int maximum) {
  return random_.Range(minimum, maximum);
}

bool HeadlessPlatform::FileCreate(int file, const std::string& path) {
  // The log keeps the path, not the file number.
  Record("FileCreate " + path);
  return files_.Create(file, path);
}

bool HeadlessPlatform::FileOpen(int file, const std::string& path) {
  Record("FileOpen " + path);
  return files_.Open(file, path);
}

std::u16string HeadlessPlatform::FileReadLine(int file) {
  // Reads and writes leave no entry in the log.
  return files_.ReadLine(file);
}

void HeadlessPlatform::FileWriteLine(int file, std::u16string_view line) {
  files_.WriteLine(file, line);
}

bool HeadlessPlatform::FileClose(int file) {
  return files_.Close(file);
}

std::string HeadlessPlatform::AnswerDialog(const char* operation) {
  std::string answer;
  if (!dialogAnswers.empty()) {
    answer = dialogAnswers.front();
    dialogAnswers.pop_front();
  }
  // An exhausted script answers an empty string, logged as "FileRequesterSave -> ".
  Record(std::string(operation) + " -> " + answer);
  // The dialog is modal: keys held when it opened are not seen held after.
  held_.fill(false);
  keys_.Forget();
  return answer;
}

std::string HeadlessPlatform::FileRequesterOpen(std::u16string_view, const std::string&,
                                                std::u16string_view, int) {
  return AnswerDialog("FileRequesterOpen");
}

std::string HeadlessPlatform::FileRequesterSave(std::u16string_view, const std::string&,
                                                std::u16string_view, int) {
  return AnswerDialog("FileRequesterSave");
}

}  // namespace vantrell
