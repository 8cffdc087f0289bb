/*
 * Draws the head-up display and the captions, and keeps the counters that time their fades.
 * HudFade drives three things at once: the display's alpha rises with it, the banner's alpha falls
 * with it, and the banner stops being drawn once it reaches 400. A caption's MessageFade counts
 * only in frames where that caption shows, so it fades over 400 of its own visible frames.
 * CountHudFades and CountCaptionsBeforeStars advance these counters from the update part, and the
 * Draw functions read them when the next frame is drawn.
 */
#include "levels/engine/hud.h"

#include <algorithm>
#include <span>

#include "art/sprite_catalogue.h"
#include "levels/engine/energy.h"
#include "levels/engine/level_math.h"

namespace vantrell {

namespace {

constexpr int Opaque = 255;
constexpr std::int32_t HudFadeEnd = 400;  // HudFade counts while <= 400, so it stops at 401
constexpr std::int32_t MessageFadeEnd = 400;
// The two steps differ on purpose in effect: 0.6366 times 400 is 254.64, so the display ends near
// full alpha when HudFade stops at 401, while 0.6375 times 400 is 255, so the banner reaches alpha
// 0 at 400.
constexpr double DisplayFadeStep = 0.6366;
constexpr double BannerFadeStep = 0.6375;
constexpr int BannerY = 250;

constexpr int ScoreDigitsX = 654;
constexpr int ScoreDigitPitch = 17;
constexpr int ScoreDigitsY = 571;
constexpr int EnergyGaugeX = 195;
constexpr int EnergyGaugeY = 564;
constexpr int HitIconX = 238;
constexpr int HitIconY = 573;
constexpr int LifeIconPitch = 25;
constexpr int LifeIconOffset = -9;
constexpr int LifeIconsY = 569;
constexpr int MostLifeIcons = 5;
constexpr int RulerX = 301;
constexpr int RulerY = 572;
constexpr int LevelMarkerY = 567;
constexpr int JourneyMarkerY = 584;
// 269 pixels of ruler over the whole journey of 57945 frames.
constexpr double JourneyMarkerK = 0.0046423;
constexpr int ExtraLifeX = 320;
constexpr int ExtraLifeY = 300;
constexpr int PauseX = 351;
constexpr int PauseY = 299;

// The battery's bands, tested in this order: the first that holds is drawn.
struct GaugeBand {
  int lowest;
  int highest;
  int stage;
};
// Energy outside 1 to 200, including 0, matches no band, so no gauge is drawn.
constexpr GaugeBand GaugeBands[] = {
    {161, 200, 1}, {121, 160, 2}, {81, 120, 3}, {41, 80, 4}, {1, 40, 5},
};

// A caption shows only while its window holds the clock and its MessageFade is under 400; once the
// count reaches 400 it never shows again, even if its window is still open.
bool CaptionShows(const Level& level, int caption) {
  const Caption& spec = level.parameters.captions[static_cast<std::size_t>(caption)];
  return level.hud.messageFade[static_cast<std::size_t>(caption)] < MessageFadeEnd &&
         spec.window.Contains(level.clock);
}

// Counts only the captions on one side of the star move, and only while they show, so a caption
// outside its window keeps its fade where it is; one with scoresEachStep adds 1 point for each
// frame it is counted.
void CountCaptions(Level& level, bool beforeStars) {
  const std::span<const Caption> captions = level.parameters.captions;
  for (std::size_t caption = 0; caption < captions.size(); ++caption) {
    if (captions[caption].countedBeforeStars != beforeStars) continue;
    if (!CaptionShows(level, static_cast<int>(caption))) continue;
    ++level.hud.messageFade[caption];
    if (captions[caption].scoresEachStep) {
      AddScore(level, 1);
    }
  }
}

}  // namespace

int DisplayAlpha(std::int32_t hudFade) {
  // At HudFade 1 this is Round(0), so the display starts invisible, and at 401 it is
  // Round(254.64).
  return Round(DisplayFadeStep * hudFade - DisplayFadeStep);
}

int BannerAlpha(std::int32_t hudFade) {
  return Round(255 - BannerFadeStep * hudFade);
}

int CaptionAlpha(std::int32_t messageFade) {
  return Round(255 - BannerFadeStep * messageFade);
}

void DrawAtAlpha(Platform& platform, int sprite, std::int32_t x, std::int32_t y,
                 std::int32_t alpha) {
  platform.SpriteDrawAlpha(sprite, x, y, std::clamp(alpha, 0, Opaque));
}

void DrawLevelBanner(Level& level) {
  // The banner is last drawn at HudFade 399, at Round(0.6375); from 400 on it is skipped, where
  // BannerAlpha would give Round(0).
  if (level.hud.hudFade >= HudFadeEnd) return;
  level.platform.SpriteDrawAlpha(level.parameters.bannerSprite, level.parameters.bannerX, BannerY,
                                 BannerAlpha(level.hud.hudFade));
}

void DrawCaption(Level& level, int caption) {
  // An index past the level's caption list draws nothing, so a level with fewer captions may still
  // list both caption steps.
  if (static_cast<std::size_t>(caption) >= level.parameters.captions.size()) return;
  if (!CaptionShows(level, caption)) return;
  const Caption& spec = level.parameters.captions[static_cast<std::size_t>(caption)];
  level.platform.SpriteDrawAlpha(
      spec.sprite, spec.x, spec.y,
      CaptionAlpha(level.hud.messageFade[static_cast<std::size_t>(caption)]));
}

void DrawExtraLifeMessage(Level& level) {
  // Alpha 0 or below hides the message; a stored alpha above 255 is drawn at 255 through
  // DrawAtAlpha.
  if (level.hud.extraLifeAlpha <= 0) return;
  DrawAtAlpha(level.platform, ExtraLifeSprite, ExtraLifeX, ExtraLifeY, level.hud.extraLifeAlpha);
}

// The last character first, so that where two digits share a column the one
// to the left lies on top. A character that is not a digit keeps its place.
void DrawScoreDigits(Level& level) {
  const std::u16string& text = level.state.scoreText;
  // Counting down with i >= 1 keeps the unsigned index from wrapping, and an empty text runs no
  // step. Character i sits at x 654 + 17 i, so the first one is at 671.
  for (std::size_t i = text.size(); i >= 1; --i) {
    const char16_t character = text[i - 1];
    if (character < u'0' || character > u'9') continue;
    level.platform.SpriteDraw(BigDigitSprite(character - u'0'),
                              ScoreDigitsX + ScoreDigitPitch * static_cast<int>(i), ScoreDigitsY);
  }
}

void DrawEnergyGauge(Level& level) {
  const int energy = level.state.shipEnergy;
  for (const GaugeBand& band : GaugeBands) {
    if (energy >= band.lowest && energy <= band.highest) {
      level.platform.SpriteDrawAlpha(EnergyGaugeSprite(band.stage), EnergyGaugeX, EnergyGaugeY,
                                     DisplayAlpha(level.hud.hudFade));
      return;
    }
  }
}

// Shown in the frame after each hit, and cleared at once, also while paused.
void DrawHitIcon(Level& level) {
  // Drawn opaque whatever HudFade is, and only for a flag of exactly 1.
  if (level.hud.shipHitFlag != 1) return;
  level.platform.SpriteDraw(WarningIconSprite, HitIconX, HitIconY);
  level.hud.shipHitFlag = 0;
}

void DrawLifeIcons(Level& level) {
  // More than five lives still show five hearts; icon i is at x 25 i - 9, from 16 to 116, and zero
  // or fewer lives draw none.
  const int hearts = std::min<int>(level.state.lives, MostLifeIcons);
  const int alpha = DisplayAlpha(level.hud.hudFade);
  for (int i = 1; i <= hearts; ++i) {
    level.platform.SpriteDrawAlpha(LifeIconSprite, LifeIconPitch * i + LifeIconOffset, LifeIconsY,
                                   alpha);
  }
}

void DrawRuler(Level& level) {
  Platform& platform = level.platform;
  const int alpha = DisplayAlpha(level.hud.hudFade);
  platform.SpriteDrawAlpha(ProgressRulerSprite, RulerX, RulerY, alpha);
  platform.SpriteDrawAlpha(LevelMarkerSprite,
                           Round(RulerX + level.parameters.levelMarkerK * level.clock),
                           LevelMarkerY, alpha);
  platform.SpriteDrawAlpha(JourneyMarkerSprite,
                           Round(RulerX + JourneyMarkerK * level.state.journeyProgress),
                           JourneyMarkerY, alpha);
}

void DrawPauseSign(Level& level) {
  if (level.running == 0) level.platform.SpriteDraw(PauseSprite, PauseX, PauseY);
}

void CountCaptionsBeforeStars(Level& level) {
  CountCaptions(level, true);
}

void CountHudFades(Level& level) {
  if (level.hud.hudFade <= HudFadeEnd) ++level.hud.hudFade;
  CountCaptions(level, false);
}

void FadeExtraLifeMessage(Level& level) {
  // Stops at 0, so the message stays hidden until something sets the alpha again.
  if (level.hud.extraLifeAlpha > 0) --level.hud.extraLifeAlpha;
}

}  // namespace vantrell
