/*
 * Runs the title screen as a per-frame loop and returns the next screen as soon as one is chosen.
 * On entry it opens the window, at the saved position if there is one, and resets the journey
 * state. It then starts the runtime if that has not been done, opens the screen in window 0,
 * starts the title music, builds the sprites and fills the star field. Each frame clears the
 * screen, draws the stars, raises the picture's fade by one and draws the picture, pointer and
 * lettering. It then flips, advances the pointer and stars, and reads the keys. A fresh TitleEntry
 * carries the fade and pointer state between DrawPicture, StepPointer and the key handlers; its
 * menuState indexes PointerPaths, so it must stay within 0 to 5.
 */
#include "screens/title/title_screen.h"

#include <array>
#include <optional>

#include "art/sprite_builder.h"
#include "art/sprite_catalogue.h"
#include "game/frame.h"
#include "game/sound_slots.h"
#include "game/star_field.h"
#include "platform/keys.h"
#include "platform/numeric.h"
#include "scores/save_and_load.h"

namespace vantrell {

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr std::u16string_view WindowCaption = u" Vantrell";
// When both saved coordinates equal this value, OpenWindow passes no position at all.
constexpr int CentredWindow = -1;

constexpr std::array<int, StarLayerCount> TitleStarCounts = {10, 21, 59};
constexpr int TitleStarBoost = 0;
constexpr int TitleStarMinBrightness = 185;

constexpr int FullyOpaque = 255;
constexpr int CursorStepSize = 6;
// With steps of 6, a move advances while cursorStep is below 255, so it stops after 43 frames at
// 258, not at 255.
constexpr int MoveComplete = 255;

// Pauses after the keys, in milliseconds.
constexpr int EscapePauseMs = 199;
constexpr int StartGamePauseMs = 1;
constexpr int MenuPauseMs = 100;
constexpr int MusicSwitchPauseMs = 121;

// MenuState: where the pointer rests or which way it moves. There is no 1.
enum MenuState : int {
  RestingOnPlay = 0,
  DownToScores = 2,   // rests on item 2 once the move is complete
  DownToCredits = 3,  // rests on item 3 once the move is complete
  UpToScores = 4,
  UpToPlay = 5,
};

// The pointer's height in each state, start + slope x CursorStep, and its
// alpha: on item 1 it fades in with the picture.
struct PointerPath {
  double start;
  double slope;
  bool fadesWithPicture;
};
// Indexed directly by menuState, so the unused entry 1 keeps states 2 to 5 at their own indices.
// With cursorStep at 258, DownToScores ends near y 291, DownToCredits near 381, UpToScores near
// 290 and UpToPlay near 204, close to the menu icons at 290, 381 and 199.
constexpr std::array<PointerPath, 6> PointerPaths = {{
    {205.0, 0.0, true},      // RestingOnPlay
    {0.0, 0.0, false},       // no state 1
    {205.0, 0.334, false},   // DownToScores
    {290.0, 0.354, false},   // DownToCredits
    {381.0, -0.354, false},  // UpToScores
    {290.0, -0.334, false},  // UpToPlay
}};
constexpr int PointerX = 480;

// The title picture, drawn in this order at the picture's fade.
enum class Shown { Always, MusicOn, MusicOff };
struct PictureItem {
  int sprite;
  int x;
  int y;
  Shown when;
};
// The two sound icons share one spot: musicEnabled 1 shows only the on icon, 0 only the off icon,
// and any other value shows neither.
constexpr std::array<PictureItem, 8> PictureBelowPointer = {{
    {MakerLogoSprite, 600, 543, Shown::Always},
    {SoundOnIconSprite, 30, 550, Shown::MusicOn},
    {SoundOffIconSprite, 30, 550, Shown::MusicOff},
    {LoadIconSprite, 86, 542, Shown::Always},
    {SaveIconSprite, 127, 542, Shown::Always},
    {MenuPlayIconSprite, 375, 199, Shown::Always},
    {MenuScoresIconSprite, 382, 290, Shown::Always},
    {MenuCreditsIconSprite, 380, 381, Shown::Always},
}};
// Drawn last, after the pointer, so it lies over everything else.
constexpr PictureItem TitleLettering = {TitleLetteringSprite, 247, 110, Shown::Always};

// Made anew on every call of TitleScreen, so each showing fades in from 0 with the pointer on
// Play.
struct TitleEntry {
  StarField stars{TitleStarCounts, TitleStarBoost, TitleStarMinBrightness};
  // Rises by one per frame up to 255, so the full fade-in takes 255 frames.
  int titleFade = 0;
  int menuState = RestingOnPlay;
  int cursorStep = 0;
};

bool IsShown(Shown when, const GameState& state) {
  switch (when) {
    case Shown::MusicOn:
      return state.musicEnabled == 1;
    case Shown::MusicOff:
      return state.musicEnabled == 0;
    case Shown::Always:
      break;
  }
  return true;
}

void OpenWindow(Game& game) {
  const GameState& state = game.state;
  std::optional<WindowPosition> position;
  // A position is passed if either coordinate differs from -1, so a window saved at (-1, 300) is
  // still placed.
  if (state.savedWindowX != CentredWindow || state.savedWindowY != CentredWindow) {
    position = WindowPosition{state.savedWindowX, state.savedWindowY};
  }
  game.platform.WindowOpen(0, WindowCaption, ScreenWidth, ScreenHeight, position);
}

// Stops what the screen before left playing and resets a new journey.
void ResetJourney(Game& game) {
  GameState& state = game.state;
  state.newRecordRank = 0;
  if (state.scoreMusicPlaying == 1) StopMusic(game, GameOverTrack);
  state.shipEnergy = FullShipEnergy;
  state.journeyProgress = 0;
  state.bonusLivesGiven = 0;
  state.scoreMusicPlaying = 0;
  StopLevelMusic(game);
  state.levelMusicNumber = 0;
}

// Only the first showing of the title starts these; the screens it hands
// over to mark them started.
void StartRuntimeOnce(Game& game) {
  // Nothing here sets runtimeReady, so every showing repeats these calls until that flag becomes
  // nonzero.
  if (game.state.runtimeReady != 0) return;
  game.platform.ScreenInit();
  game.platform.KeyboardInit();
  game.platform.SoundInit();
  game.platform.SoundOggDecoderEnable();
}

void Enter(Game& game, TitleEntry& title) {
  Platform& platform = game.platform;
  // OpenWindow must come first, because the screen below is opened inside window handle 0 that
  // WindowOpen(0, ...) creates.
  OpenWindow(game);
  ResetJourney(game);
  StartRuntimeOnce(game);
  platform.ScreenOpenInWindow(platform.WindowHandle(0), 0, 0, ScreenWidth, ScreenHeight);
  StartMusic(game, TitleTrack);
  // Sprites are built only after the screen has been opened in the window.
  BuildSprites(platform);
  title.stars.Fill(platform);
}

void DrawPicture(Game& game, const TitleEntry& title) {
  Platform& platform = game.platform;
  for (const PictureItem& item : PictureBelowPointer) {
    if (IsShown(item.when, game.state)) {
      // Every item shares titleFade as its alpha, so the whole picture fades in together.
      platform.SpriteDrawAlpha(item.sprite, item.x, item.y, title.titleFade);
    }
  }
  const PointerPath& path = PointerPaths[title.menuState];
  // For example, DownToCredits at cursorStep 120 gives 290 + 0.354 x 120 = 332.48, which
  // DoubleToInt turns into the drawn row.
  const int pointerY = DoubleToInt(path.start + path.slope * title.cursorStep);
  // Only RestingOnPlay fades the pointer; in every moving or resting-after-move state it is drawn
  // fully opaque at once.
  const int pointerAlpha = path.fadesWithPicture ? title.titleFade : FullyOpaque;
  platform.SpriteDrawAlpha(MenuPointerSprite, PointerX, pointerY, pointerAlpha);
  platform.SpriteDrawAlpha(TitleLettering.sprite, TitleLettering.x, TitleLettering.y,
                           title.titleFade);
}

bool IsMoving(const TitleEntry& title) {
  return title.menuState != RestingOnPlay;
}
bool MoveIsComplete(const TitleEntry& title) {
  return title.cursorStep >= MoveComplete;
}

void StepPointer(TitleEntry& title) {
  // Resting states are never stepped: RestingOnPlay is excluded, and a completed DownToScores or
  // DownToCredits stays at 258.
  if (IsMoving(title) && !MoveIsComplete(title)) title.cursorStep += CursorStepSize;
  if (title.menuState == UpToScores && MoveIsComplete(title)) {
    // Keeping 258 makes DownToScores count as complete at once, so Up or Down is accepted on the
    // next frame. The pointer shifts from about 289.7 to about 291.2.
    title.menuState = DownToScores;  // resting on item 2, CursorStep kept
  } else if (title.menuState == UpToPlay && MoveIsComplete(title)) {
    title.menuState = RestingOnPlay;
    // Resetting to 0 keeps RestingOnPlay at cursorStep 0, which PointerKeys counts on when it
    // turns Down into DownToScores without resetting the step.
    title.cursorStep = 0;
  }
}

void StartMove(TitleEntry& title, MenuState state) {
  title.menuState = state;
  title.cursorStep = 0;
}

void PointerKeys(Platform& platform, TitleEntry& title) {
  if (platform.KeyDown(Key::Down)) {
    // The new DownToScores state has cursorStep 0, so the test on the next line fails in the same
    // frame and one press cannot reach Credits directly. Keys pressed while a move is unfinished
    // are ignored.
    if (title.menuState == RestingOnPlay) title.menuState = DownToScores;
    if (title.menuState == DownToScores && MoveIsComplete(title)) StartMove(title, DownToCredits);
  }
  if (platform.KeyDown(Key::Up)) {
    // After this change the state is UpToScores, so the next test cannot also fire in the same
    // frame.
    if (title.menuState == DownToCredits && MoveIsComplete(title)) StartMove(title, UpToScores);
    if (title.menuState == DownToScores && MoveIsComplete(title)) StartMove(title, UpToPlay);
  }
}

void SwitchMusic(Game& game) {
  Platform& platform = game.platform;
  // Any value other than 1 counts as off and is switched to 1 with the music started.
  if (game.state.musicEnabled == 1) {
    game.state.musicEnabled = 0;
    platform.SoundStop(TitleTrack);
  } else {
    game.state.musicEnabled = 1;
    platform.SoundPlay(TitleTrack);
  }
  platform.DelayMs(MusicSwitchPauseMs);
}

// Each key is tested on its own, in this order; a hand-over ends the frame.
std::optional<ScreenId> Keys(Game& game, TitleEntry& title) {
  Platform& platform = game.platform;
  platform.KeyboardPoll();
  if (platform.KeyDown(Key::Escape)) {
    PlayEffect(platform, BackClick);
    platform.DelayMs(EscapePauseMs);
    return ScreenId::EndProgram;
  }
  PointerKeys(platform, title);
  const bool select = ActionKeyHeld(platform);
  if (select && title.menuState == RestingOnPlay) {
    platform.DelayMs(StartGamePauseMs);
    return ScreenId::LevelMercury;
  }
  if ((select && title.menuState == DownToScores) || platform.KeyDown(Key::H)) {
    platform.DelayMs(MenuPauseMs);
    return ScreenId::HighScoreScreen;
  }
  if ((select && title.menuState == DownToCredits) || platform.KeyDown(Key::I) ||
      platform.KeyDown(Key::C)) {
    platform.DelayMs(MenuPauseMs);
    return ScreenId::CreditsScreen;
  }
  // Score file keys are read only when no menu key has handed over, and the music key only after
  // them.
  if (auto next = ScoreFileKeys(game)) return next;
  if (platform.KeyDown(Key::M)) SwitchMusic(game);
  return std::nullopt;
}

}  // namespace

ScreenId TitleScreen(Game& game) {
  Platform& platform = game.platform;
  TitleEntry title;
  Enter(game, title);
  for (;;) {
    // Checked before drawing, so a close request ends the program without showing one more frame.
    if (CloseRequested(platform)) return ScreenId::EndProgram;
    platform.ScreenClear(Black);
    title.stars.Draw(platform);
    if (title.titleFade < FullyOpaque) ++title.titleFade;
    DrawPicture(game, title);
    platform.ScreenFlip();
    StepPointer(title);
    title.stars.Move(platform);
    if (auto next = Keys(game, title)) return *next;
    // Reached only on frames that did not hand over, so the frame that leaves does not store the
    // position.
    StoreWindowPosition(game);
  }
}

}  // namespace vantrell
