#include "scores/game_over_screen.h"

#include <array>
#include <optional>

#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "game/star_field.h"
#include "game/white_flash.h"
#include "game/window_title.h"
#include "platform/keys.h"
#include "platform/numeric.h"
#include "platform/text.h"
#include "scores/high_score_table.h"
#include "scores/screen_parts.h"

namespace vantrell {

namespace {

enum class Ending { LostGame, JourneyDone };

constexpr std::array<PlacedSprite, 2> Captions = {{
    {GameOverSprite, 279, 125},
    {YourScoreSprite, 301, 187},
}};
constexpr std::array<PlacedSprite, 2> JourneyDoneCaptions = {{
    {CongratulationsSprite, 257, 54},
    {ReachPlutoSprite, 252, 81},
}};

// The large digits stand centred on x 401.67 by the length of the whole text,
// though no more than five of them are drawn, and never a leading 0.
constexpr double ScoreDigitsCentre = 401.66666;
constexpr double ScoreDigitHalfAdvance = 9.5;
constexpr int ScoreDigitAdvance = 17;
constexpr int ScoreDigitsY = 210;
constexpr std::size_t ShownScoreDigits = 5;

// The letter row: where each letter's sprite stands, a to z. The picker
// stands at 20 + 30k over letter k.
constexpr std::array<int, 26> LetterRowX = {15,  45,  75,  105, 135, 165, 195, 225, 263,
                                            283, 317, 350, 368, 406, 435, 466, 496, 526,
                                            556, 588, 614, 643, 667, 703, 734, 763};
constexpr int LetterRowY = 294;
constexpr int PickerFirstX = 20;
constexpr int PickerStep = 30;
constexpr int PickerRightStop = 750;  // Right moves only while the picker is below
constexpr int PickerLeftStop = 30;    // Left moves only while the picker is above
constexpr int PickerDownArrowY = 273;
constexpr int PickerUpArrowY = 313;

// The three letter slots of the name.
constexpr int NameLength = 3;
constexpr std::array<int, NameLength> NameSlotX = {340, 390, 440};
constexpr int CursorBarY = 407;
constexpr int ChosenLetterY = 401;
// The bars appear once the picture has faded in this far, and lag behind it.
constexpr int CursorBarFadeLag = 40;

// LettersEntered once the name is complete and is stored in this frame.
constexpr int NameComplete = NameLength + 1;

// Pauses, in milliseconds.
constexpr int PickerPauseMs = 101;  // also the picker's repeat rate
constexpr int NameOnViewPauseMs = 1302;
constexpr int BeforeClosingFlashPauseMs = 111;
constexpr int LeavePauseMs = 199;

// GameOverTrack climbs along this line from 0 to 57 and stays there.
constexpr double MusicFadeSlope = 0.47899159;
constexpr double MusicFadeIntercept = -0.4789915;
constexpr int MusicFadeFrames = 120;
constexpr int MusicFullVolume = 57;

// The planets of the nine levels cross the bottom of the final screen in
// turn, right to left, one pixel a frame.
struct ParadePlanet {
  int sprite;
  int y;
};
constexpr std::array<ParadePlanet, 9> PlanetParade = {{
    {PlanetMercurySprite, 447},
    {PlanetVenusSprite, 445},
    {PlanetEarthSprite, 446},
    {PlanetMarsSprite, 446},
    {PlanetJupiterSprite, 442},
    {PlanetSaturnSprite, 450},
    {PlanetUranusSprite, 442},
    {PlanetNeptuneSprite, 447},
    {PlanetPlutoSprite, 448},
}};
constexpr int ParadeStartX = 1205;
constexpr int ParadeNextX = 1000;
constexpr int ParadeLeaveX = -300;
// Drawn only strictly between these.
constexpr int ParadeShownLeft = -220;
constexpr int ParadeShownRight = 1200;

struct Parade {
  int x = ParadeStartX;  // ParadeX
  int index = 1;         // ParadeIndex, 1..9
};

struct NameEntry {
  int pickerX = PickerFirstX;  // PickerCursorX
  int lettersEntered = 0;      // LettersEntered
  std::array<char16_t, NameLength> letters{};
};

struct GameOverEntry {
  explicit GameOverEntry(Ending ending) : ending(ending) {}
  Ending ending;
  StarField stars = ScoreScreenStars();
  FlashIntro flash;
  std::u16string scoreText;  // GameOverScoreText
  int scoreDigitsX = 0;      // ScoreDigitsX
  NameEntry name;
  int musicFadeFrame = 1;  // MusicFadeFrame
  int fade = 0;            // GameOverFade
  Parade parade;
};

int ScoreDigitsX(std::size_t characters) {
  return DoubleToInt(ScoreDigitsCentre - ScoreDigitHalfAdvance * static_cast<double>(characters));
}

void Enter(Game& game, GameOverEntry& screen) {
  GameState& state = game.state;
  state.runtimeReady = 1;
  screen.stars.Fill(game.platform);
  screen.scoreText = IntToText(state.score);
  screen.scoreDigitsX = ScoreDigitsX(screen.scoreText.size());
  StopLevelMusic(game);
  screen.flash.Arm(game.platform);
  StartMusic(game, GameOverTrack);
}

// Decided every frame; the table does not change until the name is stored.
bool OffersNameEntry(const GameState& state) {
  return state.score >= state.highScores[HighScoreRows];
}

void DrawParade(Platform& platform, const Parade& parade) {
  if (parade.x <= ParadeShownLeft || parade.x >= ParadeShownRight) return;
  const ParadePlanet& planet = PlanetParade[static_cast<std::size_t>(parade.index - 1)];
  platform.SpriteDraw(planet.sprite, parade.x, planet.y);
}

void DrawCaptions(Platform& platform, const GameOverEntry& screen) {
  for (const PlacedSprite& caption : Captions) DrawFaded(platform, caption, screen.fade);
  if (screen.ending != Ending::JourneyDone) return;
  for (const PlacedSprite& caption : JourneyDoneCaptions) DrawFaded(platform, caption, screen.fade);
  DrawParade(platform, screen.parade);
}

std::optional<int> DigitOf(char16_t character) {
  if (character < u'0' || character > u'9') return std::nullopt;
  return character - u'0';
}

void DrawScoreDigits(Platform& platform, const GameOverEntry& screen) {
  const std::u16string& text = screen.scoreText;
  for (std::size_t k = 0; k < text.size() && k < ShownScoreDigits; ++k) {
    const std::optional<int> digit = DigitOf(text[k]);
    if (!digit || (k == 0 && *digit == 0)) continue;
    const int x = screen.scoreDigitsX + ScoreDigitAdvance * static_cast<int>(k);
    platform.SpriteDrawAlpha(BigDigitSprite(*digit), x, ScoreDigitsY, screen.fade);
  }
}

void DrawLetterRow(Platform& platform, int alpha) {
  for (std::size_t letter = 0; letter < LetterRowX.size(); ++letter) {
    platform.SpriteDrawAlpha(LetterSprite(static_cast<int>(letter)), LetterRowX[letter], LetterRowY,
                             alpha);
  }
}

int LetterSpriteOf(char16_t letter) {
  return LetterSprite(letter - u'a');
}

void DrawNameEntry(Platform& platform, const GameOverEntry& screen) {
  const NameEntry& name = screen.name;
  DrawLetterRow(platform, screen.fade);
  platform.SpriteDrawAlpha(LevelMarkerSprite, name.pickerX, PickerDownArrowY, screen.fade);
  platform.SpriteDrawAlpha(JourneyMarkerSprite, name.pickerX, PickerUpArrowY, screen.fade);
  if (screen.fade > CursorBarFadeLag) {
    for (int slot = name.lettersEntered + 1; slot <= NameLength; ++slot) {
      platform.SpriteDrawAlpha(CursorBarSprite, NameSlotX[slot - 1], CursorBarY,
                               screen.fade - CursorBarFadeLag);
    }
  }
  // Once complete the name is no longer shown: it is stored in this frame.
  if (name.lettersEntered > NameLength) return;
  for (int slot = 1; slot <= name.lettersEntered; ++slot) {
    platform.SpriteDraw(LetterSpriteOf(name.letters[slot - 1]), NameSlotX[slot - 1], ChosenLetterY);
  }
}

void MoveParade(Parade& parade) {
  if (parade.x > ParadeLeaveX) {
    --parade.x;
  } else {
    parade.x = ParadeNextX;
    ++parade.index;
  }
  if (parade.index > static_cast<int>(PlanetParade.size())) parade.index = 1;
}

bool LeaveKeyHeld(Platform& platform, Ending ending) {
  return platform.KeyDown(Key::Escape) ||
         (ending == Ending::LostGame && platform.KeyDown(Key::Backspace));
}

// GameOverTrack plays on into the next screen, which stops it.
void LeaveMusicPlaying(GameState& state) {
  if (state.musicEnabled == 1) state.scoreMusicPlaying = 1;
}

ScreenId LeaveForTitle(Game& game) {
  LeaveMusicPlaying(game.state);
  PlayEffect(game.platform, BackClick);
  game.platform.DelayMs(LeavePauseMs);
  return ScreenId::TitleScreen;
}

char16_t LetterUnderPicker(int pickerX) {
  return static_cast<char16_t>(u'a' + (pickerX - PickerFirstX) / PickerStep);
}

// Right is tested before Left, so holding both moves the picker there and
// back within one frame.
void PickerKeys(Platform& platform, NameEntry& name) {
  if (platform.KeyDown(Key::Right) && name.pickerX < PickerRightStop) {
    name.pickerX += PickerStep;
    platform.DelayMs(PickerPauseMs);
  }
  if (platform.KeyDown(Key::Left) && name.pickerX > PickerLeftStop) {
    name.pickerX -= PickerStep;
    platform.DelayMs(PickerPauseMs);
  }
  if (ActionKeyHeld(platform)) {
    if (name.lettersEntered < NameLength) {
      ++name.lettersEntered;
      name.letters[name.lettersEntered - 1] = LetterUnderPicker(name.pickerX);
    }
    platform.DelayMs(PickerPauseMs);
  }
}

ScreenId StoreName(Game& game, const NameEntry& name) {
  const std::u16string enteredName(name.letters.begin(), name.letters.end());
  InsertNewScore(game.state, enteredName);
  game.platform.DelayMs(BeforeClosingFlashPauseMs);
  int flashLevel = ClosingFlashLevel;
  WhiteFlash(game.platform, flashLevel);
  LeaveMusicPlaying(game.state);
  return ScreenId::HighScoreScreen;
}

// Set every frame, music on or off; with music off the slot is empty and
// nothing is heard.
void FadeInMusic(Platform& platform, GameOverEntry& screen) {
  ++screen.musicFadeFrame;
  const int volume = screen.musicFadeFrame < MusicFadeFrames
                         ? DoubleToInt(MusicFadeSlope * screen.musicFadeFrame + MusicFadeIntercept)
                         : MusicFullVolume;
  platform.SoundSetVolume(GameOverTrack, volume);
}

ScreenId RunGameOver(Game& game, Ending ending) {
  Platform& platform = game.platform;
  GameOverEntry screen(ending);
  Enter(game, screen);
  for (;;) {
    if (CloseRequested(platform)) return ScreenId::EndProgram;
    screen.flash.Clear(platform);
    screen.stars.Draw(platform);
    DrawCaptions(platform, screen);
    DrawScoreDigits(platform, screen);
    if (OffersNameEntry(game.state)) DrawNameEntry(platform, screen);
    platform.ScreenFlip();
    // The three letters stay on view a moment before the name is stored.
    if (screen.name.lettersEntered == NameLength) {
      screen.name.lettersEntered = NameComplete;
      platform.DelayMs(NameOnViewPauseMs);
    }
    screen.stars.Move(platform);
    screen.fade = FadedFurther(screen.fade);
    if (ending == Ending::JourneyDone) MoveParade(screen.parade);
    platform.KeyboardPoll();
    if (LeaveKeyHeld(platform, ending)) return LeaveForTitle(game);
    if (OffersNameEntry(game.state)) PickerKeys(platform, screen.name);
    if (screen.name.lettersEntered == NameComplete) return StoreName(game, screen.name);
    TopScoreTitle(game, GameOverTitle);
    FadeInMusic(platform, screen);
    StoreWindowPosition(game);
  }
}

}  // namespace

ScreenId GameOverScreen(Game& game) {
  return RunGameOver(game, Ending::LostGame);
}

ScreenId FinalGameOverScreen(Game& game) {
  return RunGameOver(game, Ending::JourneyDone);
}

}  // namespace vantrell
