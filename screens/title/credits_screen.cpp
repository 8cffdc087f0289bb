#include "screens/title/credits_screen.h"

#include <array>
#include <optional>

#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "game/star_field.h"
#include "platform/keys.h"
#include "platform/numeric.h"

namespace vantrell {

namespace {

constexpr std::array<int, StarLayerCount> CreditsStarCounts = {21, 41, 102};
constexpr int CreditsStarBoost = 1;
constexpr int CreditsLayer3MinBrightness = 80;

struct CreditItemStart {
  int sprite;
  int x;
  int startY;
  int stopY;  // where the item stays once it has risen so far
};

// In drawing order. Every item is centred on the middle column but the two
// pictures, which rise side by side.
constexpr std::array<CreditItemStart, 18> CreditItems = {{
    {CreditCodingSprite, 274, 815, -41},
    {CreditGraphicsSprite, 161, 1275, -75},
    {CreditPlanetsSprite, 326, 1835, -75},
    {CreditAsteroidsSprite, 109, 2295, -75},
    {CreditTitleMusicSprite, 303, 2755, -75},
    {CreditGameMusicSprite, 281, 3215, -75},
    {CreditInspirationSprite, 240, 5730, -75},
    {CreditTesterSprite, 302, 6653, -75},
    {CreditThanksSprite, 188, 7113, -75},
    {CreditYearSprite, 265, 8206, -75},
    {InspirationPictureSprite1, 52, 6050, -75},
    {InspirationPictureSprite2, 450, 6050, -75},
    {MakerTaglineSprite, 238, 5927, -75},
    {CreditSoundEffectsSprite, 146, 4715, -75},
    {CreditFinalMusicSprite, 252, 3775, -75},
    {CreditCreditsMusicSprite, 270, 4255, -75},
    {CreditSoundCompositionSprite, 223, 5270, -75},
    {CreditGreetingsSprite, 245, 7573, -75},
}};

// The fade by height: a parabola that peaks near y 342 and meets 0 just
// outside -41 and 725, so every item ends invisible where it stops.
constexpr double AlphaSquareFactor = -0.001968;
constexpr double AlphaLinearFactor = 1.34658;
constexpr double AlphaConstant = 58.5192;
constexpr int InvisibleAlpha = 0;
constexpr int OpaqueAlpha = 255;
constexpr int StartAlpha = 1;

// The roll starts again at this frame, from this frame count, so the second
// pass is a little shorter; the screen leaves before a third pass shows.
constexpr int RollRestartFrame = 8421;
constexpr int RollFrameAfterRestart = 70;
constexpr int CreditsTimeOut = 16899;
constexpr int LeavePauseMs = 199;

// What moves of an item; its sprite and x stay those of its start.
struct CreditItem {
  int y;
  int alpha;
};

struct CreditsEntry {
  StarField stars{CreditsStarCounts, CreditsStarBoost, CreditsLayer3MinBrightness};
  std::array<CreditItem, CreditItems.size()> items{};
  int rollFrame = 1;  // RollFrame
};

void StartRoll(CreditsEntry& credits) {
  for (std::size_t i = 0; i < CreditItems.size(); ++i) {
    credits.items[i] = {CreditItems[i].startY, StartAlpha};
  }
}

void Enter(Game& game, CreditsEntry& credits) {
  game.state.runtimeReady = 1;
  StopMusic(game, TitleTrack);
  StartMusic(game, CreditsTrack);
  credits.stars.Fill(game.platform);
  StartRoll(credits);
  game.state.journeyProgress = 1;
}

void DrawItems(Platform& platform, const CreditsEntry& credits) {
  for (std::size_t i = 0; i < CreditItems.size(); ++i) {
    const CreditItem& item = credits.items[i];
    platform.SpriteDrawAlpha(CreditItems[i].sprite, CreditItems[i].x, item.y, item.alpha);
  }
}

int AlphaAtHeight(int y) {
  const double alpha =
      AlphaSquareFactor * DoublePow(y, 2.0) + AlphaLinearFactor * y + AlphaConstant;
  const int rounded = DoubleToInt(alpha);
  if (rounded >= OpaqueAlpha) return OpaqueAlpha;
  if (rounded <= InvisibleAlpha) return InvisibleAlpha;
  return rounded;
}

void RiseAndFade(CreditsEntry& credits) {
  for (std::size_t i = 0; i < CreditItems.size(); ++i) {
    CreditItem& item = credits.items[i];
    if (item.y > CreditItems[i].stopY) --item.y;
    item.alpha = AlphaAtHeight(item.y);
  }
}

std::optional<ScreenId> Keys(Game& game) {
  Platform& platform = game.platform;
  platform.KeyboardPoll();
  if (!platform.KeyDown(Key::Escape) && !platform.KeyDown(Key::Backspace)) return std::nullopt;
  platform.DelayMs(LeavePauseMs);
  StopMusic(game, CreditsTrack);
  PlayEffect(platform, BackClick);
  return ScreenId::TitleScreen;
}

std::optional<ScreenId> CountFrame(Game& game, CreditsEntry& credits) {
  ++credits.rollFrame;
  ++game.state.journeyProgress;
  if (credits.rollFrame == RollRestartFrame) {
    credits.rollFrame = RollFrameAfterRestart;
    StartRoll(credits);
  }
  if (game.state.journeyProgress >= CreditsTimeOut) {
    PlayEffect(game.platform, ShotSound);
    StopMusic(game, CreditsTrack);
    return ScreenId::TitleScreen;
  }
  return std::nullopt;
}

}  // namespace

ScreenId CreditsScreen(Game& game) {
  Platform& platform = game.platform;
  CreditsEntry credits;
  Enter(game, credits);
  for (;;) {
    if (CloseRequested(platform)) return ScreenId::EndProgram;
    platform.ScreenClear(Black);
    credits.stars.Draw(platform);
    DrawItems(platform, credits);
    platform.ScreenFlip();
    credits.stars.Move(platform);
    RiseAndFade(credits);
    if (auto next = Keys(game)) return *next;
    if (auto next = CountFrame(game, credits)) return *next;
    StoreWindowPosition(game);
  }
}

}  // namespace vantrell
