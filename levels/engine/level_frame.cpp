// The frame every level runs, and what every level does at its entry.
#include <optional>

#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "game/window_title.h"
#include "levels/engine/energy.h"
#include "levels/engine/hud.h"
#include "levels/engine/level.h"
#include "levels/engine/level_math.h"
#include "levels/engine/player.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace vantrell {

namespace {

constexpr int LevelStarMinBrightness = 80;
// The wait after pausing and after resuming; because the key is read in every frame, holding P
// toggles once per frame with these waits in between.
constexpr int PauseDelayMs = 210;
constexpr int ResumeDelayMs = 350;
// A drifter that has reached this x is placed anew instead of stepping.
constexpr std::int32_t DrifterLeftEdge = -300;
constexpr int LevelOne = 1;

// The Moon beside the third level's planet.
constexpr Range MoonStartX = {3480, 3913};
constexpr Range MoonY = {100, 500};
constexpr Range MoonRespawnY = {100, 550};
constexpr Range MoonAlpha = {150, 232};
constexpr std::int32_t MoonRespawnX = 3000;

// Only with music enabled: stops the track the parameters name, loads this level's track from its
// in-memory Ogg Vorbis clip, sets its volume and starts it.
void StartMusic(Level& level) {
  const LevelParameters& parameters = level.parameters;
  if (level.state.musicEnabled != 1) return;
  Platform& platform = level.platform;
  const SoundId track = LevelTrack(parameters.number);
  platform.SoundStop(parameters.trackStoppedAtEntry);
  platform.SoundLoadFromMemoryEx(track, SoundPlan(track).clip.Bytes(), OggVorbisImage);
  platform.SoundSetVolume(track, parameters.trackVolume);
  platform.SoundPlay(track);
}

// Two kinds of intro: a launch sound, or a flash, which ClearScreen then clears in place of a
// black clear.
void PlayIntro(Level& level) {
  if (level.parameters.intro == Intro::LaunchSound) {
    PlayEffect(level.platform, LaunchSound);
  } else {
    level.flash.Arm(level.platform);
  }
}

// The planet draws x then y; the moon, only on a level that has one, draws x, y and alpha after
// the planet, so each value taken depends on this order.
void PlaceDrifters(Level& level) {
  const LevelParameters& parameters = level.parameters;
  Platform& platform = level.platform;
  level.planet.x = RandomIn(platform, parameters.planetX);
  level.planet.y = RandomIn(platform, parameters.planetY);
  if (!parameters.hasMoon) return;
  level.moon.x = RandomIn(platform, MoonStartX);
  level.moon.y = RandomIn(platform, MoonY);
  level.moon.alpha = RandomIn(platform, MoonAlpha);
}

// The order of the random draws belongs to the level: the pickup's x and y, then the star fill,
// then the level's own set-up, then the drifters; moving a call that draws changes the values
// every later draw receives.
void Enter(Level& level, LevelRules& rules) {
  const LevelParameters& parameters = level.parameters;
  GameState& state = level.state;
  Platform& platform = level.platform;
  state.levelMusicNumber = static_cast<std::int8_t>(parameters.number);
  state.shipEnergy = FullShipEnergy;
  if (parameters.number == LevelOne) state.runtimeReady = 1;
  level.pickup.x = RandomIn(platform, parameters.pickupX);
  level.pickup.y = RandomIn(platform, parameters.pickupY);
  StartMusic(level);
  PlayIntro(level);
  level.stars.Fill(platform);
  // Only level one starts a new game's lives and score; later levels keep what the player carried
  // in.
  if (parameters.number == LevelOne) {
    state.lives = 5;
    state.score = 0;
  }
  rules.Enter(level);
  PlaceDrifters(level);
}

void DrawDrifters(Level& level, DrawStep step) {
  Platform& platform = level.platform;
  // The Moon is drawn at its own alpha; every other step that reaches here draws the planet.
  if (step == DrawStep::Moon) {
    platform.SpriteDrawAlpha(MoonSprite, level.moon.x, level.moon.y, level.moon.alpha);
    return;
  }
  const LevelParameters& parameters = level.parameters;
  // A planetAlpha of OpaquePlanet selects the plain draw instead of an alpha draw.
  if (parameters.planetAlpha == OpaquePlanet) {
    platform.SpriteDraw(parameters.planetSprite, level.planet.x, level.planet.y);
  } else {
    platform.SpriteDrawAlpha(parameters.planetSprite, level.planet.x, level.planet.y,
                             parameters.planetAlpha);
  }
}

void MoveDrifters(Level& level) {
  const LevelParameters& parameters = level.parameters;
  Platform& platform = level.platform;
  // The planet steps one pixel left per running frame; once it has reached -300, the next frame
  // places it at a fresh respawn x and y instead of stepping.
  if (level.planet.x > DrifterLeftEdge) {
    --level.planet.x;
  } else {
    level.planet.x = RandomIn(platform, parameters.planetRespawnX);
    level.planet.y = RandomIn(platform, parameters.planetRespawnY);
  }
  if (!parameters.hasMoon) return;
  if (level.moon.x > DrifterLeftEdge) {
    --level.moon.x;
  } else {
    // The moon always comes back at x 3000, with a fresh height and alpha.
    level.moon.x = MoonRespawnX;
    level.moon.y = RandomIn(platform, MoonRespawnY);
    level.moon.alpha = RandomIn(platform, MoonAlpha);
  }
}

void DrawStepOf(Level& level, LevelRules& rules, DrawStep step) {
  switch (step) {
    case DrawStep::BackgroundPlanet:
    case DrawStep::Moon:
      return DrawDrifters(level, step);
    case DrawStep::Ship:
      return DrawShip(level);
    case DrawStep::Shots:
      return DrawShots(level);
    case DrawStep::LevelBanner:
      return DrawLevelBanner(level);
    case DrawStep::Groups:
      return rules.DrawGroups(level);
    case DrawStep::EnergyPickup:
      return DrawEnergyPickup(level);
    case DrawStep::LifeIcons:
      return DrawLifeIcons(level);
    case DrawStep::Caption1:
      return DrawCaption(level, 0);
    case DrawStep::Caption2:
      return DrawCaption(level, 1);
    case DrawStep::ExtraLifeMessage:
      return DrawExtraLifeMessage(level);
    case DrawStep::ScoreDigits:
      return DrawScoreDigits(level);
    case DrawStep::EnergyGauge:
      return DrawEnergyGauge(level);
    case DrawStep::HitIcon:
      return DrawHitIcon(level);
    case DrawStep::Ruler:
      return DrawRuler(level);
    case DrawStep::PauseSign:
      return DrawPauseSign(level);
  }
}

void ClearScreen(Level& level) {
  // Matches PlayIntro: a level with the launch sound clears to black, any other lets its flash
  // clear the screen.
  if (level.parameters.intro == Intro::LaunchSound) {
    level.platform.ScreenClear(Black);
  } else {
    level.flash.Clear(level.platform);
  }
}

bool FadesExtraLifeInRunningPart(const Level& level) {
  // When the running order has its own ExtraLifeFade step, the update part skips its fade, so the
  // message falls by one per frame either way, never by two.
  for (RunStep step : level.parameters.runningOrder) {
    if (step == RunStep::ExtraLifeFade) return true;
  }
  return false;
}

std::optional<ScreenId> EndOfLevel(Level& level) {
  // The journey progress is set to the level's checkpoint rather than kept as counted.
  level.state.journeyProgress = level.parameters.checkpoint;
  return level.parameters.next;
}

std::optional<ScreenId> UpdatePart(Level& level, LevelRules& rules) {
  // Caption counting is split around the star move because each caption is marked as counted
  // before the stars or after; the engine's own moves come before the level's, and the pickup
  // moves after them.
  CountCaptionsBeforeStars(level);
  level.stars.Move(level.platform);
  MoveShots(level);
  CountHudFades(level);
  if (!FadesExtraLifeInRunningPart(level)) FadeExtraLifeMessage(level);
  MoveDrifters(level);
  // The last level ends here, in the frame whose clock equals its length:
  // that frame was shown, its keys and running part do not run.
  if (level.parameters.endRule == LevelEndRule::ClockEqualsInUpdatePart &&
      level.clock == level.parameters.length) {
    return EndOfLevel(level);
  }
  rules.Update(level);
  MoveEnergyPickup(level);
  return std::nullopt;
}

// Escape leaves at once, also while paused; the track plays on into the
// title. P or Pause toggles once per frame while held.
std::optional<ScreenId> Keys(Level& level) {
  Platform& platform = level.platform;
  // Keys are read in every frame, running or not, so a paused level can still be resumed or left.
  platform.KeyboardPoll();
  if (platform.KeyDown(Key::Escape)) {
    PlayEffect(platform, BackClick);
    return ScreenId::TitleScreen;
  }
  if (platform.KeyDown(Key::P) || platform.KeyDown(Key::Pause)) {
    if (level.running == 1) {
      level.running = 0;
      platform.DelayMs(PauseDelayMs);
    } else {
      level.running = 1;
      platform.DelayMs(ResumeDelayMs);
    }
  }
  // The ship moves after the toggle: in the frame that pauses it stays put, in the frame that
  // resumes it moves.
  if (level.running == 1) MoveShip(level);
  return std::nullopt;
}

void FadeMusic(Level& level) {
  const LevelParameters& parameters = level.parameters;
  // From fadeStart on, the volume is set every frame to Round(fadeBase - fadeSlope clock), with no
  // lower limit applied here.
  if (level.clock < parameters.fadeStart || level.state.musicEnabled != 1) return;
  level.platform.SoundSetVolume(LevelTrack(parameters.number),
                                Round(parameters.fadeBase - parameters.fadeSlope * level.clock));
}

std::optional<ScreenId> RunningStep(Level& level, LevelRules& rules, RunStep step) {
  // Only GameOver and LevelEnd can end the level; every other step returns nothing.
  switch (step) {
    case RunStep::Fire:
      Fire(level);
      break;
    case RunStep::ShotTests:
      rules.ShotTests(level);
      break;
    case RunStep::PickupTest:
      TestEnergyPickup(level);
      break;
    case RunStep::Events:
      rules.Events(level);
      break;
    case RunStep::ExtraLifeFade:
      FadeExtraLifeMessage(level);
      break;
    case RunStep::ShipTests:
      rules.ShipTests(level);
      break;
    case RunStep::LifeLoss:
      LoseLife(level, rules);
      break;
    case RunStep::GameOver:
      return GameOverIfNoLivesLeft(level);
    case RunStep::LevelEnd:
      // For a length of 100, this step ends the level in the running part of the frame whose clock
      // is 101, while ClockEqualsInUpdatePart ends it in the update part of frame 100.
      if (level.clock > level.parameters.length) return EndOfLevel(level);
      break;
    case RunStep::MusicFade:
      FadeMusic(level);
      break;
    case RunStep::BonusLives:
      GiveBonusLife(level);
      break;
    case RunStep::ClampScore:
      ClampScore(level);
      break;
  }
  return std::nullopt;
}

std::optional<ScreenId> RunningPart(Level& level, LevelRules& rules) {
  // Steps run in the level's own order; the first that returns a screen stops the part, skipping
  // the steps after it and EndFrame, so the clock does not advance in that frame.
  for (RunStep step : level.parameters.runningOrder) {
    if (auto next = RunningStep(level, rules, step)) return next;
  }
  return std::nullopt;
}

void EndFrame(Level& level) {
  TopScoreTitle(level.game, LevelTitle(level.parameters.number));
  // The score text is rebuilt only here, after every step, so DrawScoreDigits shows this frame's
  // score when the next frame is drawn.
  level.state.scoreText = IntToText(level.state.score);
  // running is only ever 0 or 1, so paused frames leave the clock and the journey progress as they
  // are.
  level.clock += level.running;
  level.state.journeyProgress += level.running;
  StoreWindowPosition(level.game);
}

std::optional<ScreenId> Frame(Level& level, LevelRules& rules) {
  Platform& platform = level.platform;
  // A close request is checked before anything else, so that frame draws nothing.
  if (CloseRequested(platform)) return ScreenId::EndProgram;
  rules.AtFrameStart(level);
  // Drawing comes before any update, so the picture shown is the state the previous frame left.
  ClearScreen(level);
  level.stars.Draw(platform);
  for (DrawStep step : level.parameters.drawOrder) DrawStepOf(level, rules, step);
  platform.ScreenFlip();
  // The update part runs only while running and Keys always; the running part checks running again
  // after Keys, so the frame that pauses skips it and the frame that resumes runs it.
  if (level.running == 1) {
    if (auto next = UpdatePart(level, rules)) return next;
  }
  if (auto next = Keys(level)) return next;
  if (level.running == 1) {
    if (auto next = RunningPart(level, rules)) return next;
  }
  EndFrame(level);
  return std::nullopt;
}

}  // namespace

int RandomIn(Platform& platform, Range range) {
  // A one-value range returns without calling RandomRange, so it takes no value from the random
  // sequence.
  if (range.minimum == range.maximum) return range.minimum;
  return platform.RandomRange(range.minimum, range.maximum);
}

void ChangeStarBoost(Level& level, std::span<const StarBoostChange> schedule) {
  // Every entry whose tick equals the clock applies, in schedule order, so of two entries with one
  // tick the later wins.
  for (const StarBoostChange& change : schedule) {
    if (level.clock == change.tick) level.stars.boost = change.boost;
  }
}

void ChangeStarCounts(Level& level, std::span<const StarCountChange> schedule) {
  for (const StarCountChange& change : schedule) {
    if (level.clock != change.tick) continue;
    // counts is indexed from 0 for layers numbered from 1.
    for (int layer = 1; layer <= StarLayerCount; ++layer) {
      level.stars.SetCount(layer, change.counts[static_cast<std::size_t>(layer - 1)]);
    }
  }
}

Level::Level(Game& game, const LevelParameters& parameters)
    : game(game),
      platform(game.platform),
      state(game.state),
      parameters(parameters),
      stars(parameters.starCounts, parameters.starBoost, LevelStarMinBrightness) {
  // Both speed bonuses come from the level's parameters, replacing the defaults of Ship and
  // Weapon.
  ship.speedBonus = parameters.speedBonus;
  weapon.shotSpeedBonus = parameters.shotSpeedBonus;
}

ScreenId RunLevel(Game& game, int number, LevelRules& rules) {
  // The level's state lives only for this run, so each call starts from the defaults of Level and
  // its parts.
  Level level(game, LevelColumn(number));
  Enter(level, rules);
  for (;;) {
    // Frames run until one returns a screen, which becomes the level's result.
    if (const std::optional<ScreenId> next = Frame(level, rules)) return *next;
  }
}

}  // namespace vantrell
