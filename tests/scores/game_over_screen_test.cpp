/*
 * Drives the game-over and final game-over screens on the headless platform through the scores
 * fixture, with keys set per frame and runs stopped at a chosen frame. Each test then checks what
 * the run left behind: the sound and pause log, the window title, the draws of kept frames, the
 * flash greys, or the high-score table and the new record rank in the game state. The passage
 * through the screens is an opening flash and the game-over track, then picking up to three
 * letters with the picker, then a pause, a closing flash and a hand-over to the high-score screen
 * or the title.
 */
#include "scores/game_over_screen.h"

#include <algorithm>

#include "game/sound_slots.h"
#include "tests/scores/scores_fixture.h"

namespace vantrell {
namespace {

using Draw = HeadlessPlatform::Draw;
using Log = std::vector<std::string>;
using testing::DrawsBetween;
using testing::DrawsOf;

class GameOverScreenTest : public testing::ScoresFixture {
 protected:
  // Every test starts from a score of 1000, which ties row 10 of the default table. runtimeReady
  // is cleared so that the screen setting it to 1 can be seen, and the level track is 3.
  GameOverScreenTest() {
    state.score = 1000;
    state.runtimeReady = 0;
    state.levelMusicNumber = 3;
  }

  // The picker's x in every drawn frame.
  std::vector<int> PickerPlaces() const {
    std::vector<int> places;
    for (const auto& frame : frames) places.push_back(DrawsOf(frame, LevelMarkerSprite).at(0).x);
    return places;
  }

  // Skips index 0, so the names are rows 1 to 10 in rank order.
  std::vector<std::u16string> Names() const {
    return {state.highScoreNames.begin() + 1, state.highScoreNames.end()};
  }

  // The log from the first entry that is `first` on.
  Log LogFromFirst(const std::string& first) const {
    // If first never appears, find gives end and the result is empty.
    const auto at = std::find(platform.log.begin(), platform.log.end(), first);
    return {at, platform.log.end()};
  }
};

// Only draws at y 401 count, which is the row of the chosen name; the pickable letter row is drawn
// at y 294.
std::vector<Draw> ChosenLetters(const HeadlessPlatform::Frame& frame) {
  std::vector<Draw> letters;
  for (const Draw& draw : DrawsBetween(frame, LetterSpriteA, LetterSpriteZ)) {
    if (draw.y == 401) letters.push_back(draw);
  }
  return letters;
}

// A one-frame run stops sound 16, plays flash sound 8 at volume 29, and starts track 11 at volume
// 0.
TEST_F(GameOverScreenTest, EntryStopsTheLevelTrackFlashesAndStartsTheGameOverTrackSilently) {
  closeAtFrame = 1;
  EXPECT_EQ(Run(GameOverScreen), ScreenId::EndProgram);
  EXPECT_EQ(state.runtimeReady, 1);
  EXPECT_EQ(platform.log,
            (Log{"SoundStop 16", "SoundLoadFromMemory 8", "SoundSetVolume 8 29", "SoundPlay 8",
                 "SoundLoadFromMemoryEx 11", "SoundSetVolume 11 0", "SoundPlay 11",
                 // the first frame: the flash, then FlashSound is cut
                 "SoundStop 8", "SoundSetVolume 11 0"}));
  ASSERT_EQ(flashGreys.size(), 127u);
  EXPECT_EQ(flashGreys.front(), 254);
  EXPECT_EQ(platform.Title(), u" Game Over     TopScore: 100 %");
  // Stars, the two captions at alpha 0, four digits, the letter row, the
  // picker and nothing of the name yet.
  const auto& frame = Frame(1);
  EXPECT_EQ(frame.clear, Black);
  // The first 18 + 43 + 112 = 173 draws are stars, which is why the two captions sit at indices
  // 173 and 174.
  EXPECT_EQ(frame.draws.size(), 18u + 43u + 112u + 2u + 4u + 26u + 2u);
  EXPECT_EQ(frame.draws[173], (Draw{GameOverSprite, 279, 125, 0}));
  EXPECT_EQ(frame.draws[174], (Draw{YourScoreSprite, 301, 187, 0}));
}

// With music off, only sound 8 is loaded and played, sound 16 is never stopped, and
// scoreMusicPlaying stays 0.
TEST_F(GameOverScreenTest, WithMusicOffOnlyTheFlashSoundsAndNoTrackIsLeftPlaying) {
  state.musicEnabled = 0;
  HoldFor(Key::Return, 1, 3);
  EXPECT_EQ(Run(GameOverScreen), ScreenId::HighScoreScreen);
  Log loadsAndPlays;
  for (const std::string& entry : platform.log) {
    if (entry.starts_with("SoundLoad") || entry.starts_with("SoundPlay")) {
      loadsAndPlays.push_back(entry);
    }
  }
  EXPECT_EQ(loadsAndPlays, (Log{"SoundLoadFromMemory 8", "SoundPlay 8"})) << "FlashSound only";
  EXPECT_EQ(platform.Count("SoundStop 16"), 0);
  EXPECT_EQ(state.scoreMusicPlaying, 0);
}

// Return picks a in frame 1. Right steps to b and Space picks it in frame 2, and Right with
// RightCtrl picks c in frame 3, so Space and RightCtrl choose a letter just as Return does. A
// score of 1000 ties row 10 and takes it.
TEST_F(GameOverScreenTest, AScoreOfExactlyRow10NamedAbcLandsInRow10AndTukLeaves) {
  keysAtFrame[1] = {Key::Return};
  keysAtFrame[2] = {Key::Right, Key::Space};
  keysAtFrame[3] = {Key::Right, Key::RightCtrl};
  EXPECT_EQ(Run(GameOverScreen), ScreenId::HighScoreScreen);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"bel", u"cov", u"dru", u"gan", u"hox", u"jep",
                                                  u"lom", u"nis", u"sav", u"abc"}));
  EXPECT_EQ(state.highScores[10], 1000);
  EXPECT_EQ(state.newRecordRank, 10);
  EXPECT_EQ(state.scoreMusicPlaying, 1) << "the track plays on into the table";

  // The letters stay on view for 1.3 s, then the name is stored and the
  // screen closes with a white flash.
  ASSERT_EQ(drawnFrames, 4);
  EXPECT_EQ(ChosenLetters(Frame(4)), (std::vector<Draw>{{LetterSpriteA, 340, 401, 255},
                                                        {LetterSpriteB, 390, 401, 255},
                                                        {LetterSpriteC, 440, 401, 255}}));
  EXPECT_EQ(LogFromFirst("DelayMs 1302"), (Log{"DelayMs 1302", "DelayMs 111"}));
  ASSERT_EQ(flashGreys.size(), 127u + 128u);
  const std::vector<int> closing(flashGreys.begin() + 127, flashGreys.end());
  // The closing flash runs 128 steps down by 2 from 255, so step 127 is 255 − 254 = 1.
  for (std::size_t step = 0; step < closing.size(); ++step) {
    EXPECT_EQ(closing[step], 255 - 2 * static_cast<int>(step));
  }
  // Clears onFlip so that one more flip shows what the screen leaves after the flash.
  platform.onFlip = nullptr;
  platform.ScreenFlip();
  EXPECT_EQ(platform.LastFrame().clear, Black) << "the flash ends on a black clear";
}

// 1001 beats row 1's 1000, so it takes rank 1 and every row moves down one. Three Returns give the
// name "aaa".
TEST_F(GameOverScreenTest, ANewTopScoreMovesEveryRowDownAndTheTitleShowsNewRecord) {
  state.score = 1001;
  HoldFor(Key::Return, 1, 3);
  EXPECT_EQ(Run(GameOverScreen), ScreenId::HighScoreScreen);
  EXPECT_EQ(platform.Title(), u" Game Over     TopScore: New Record!");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"aaa", u"bel", u"cov", u"dru", u"gan", u"hox",
                                                  u"jep", u"lom", u"nis", u"sav"}));
  EXPECT_EQ(state.highScores[1], 1001);
  EXPECT_EQ(state.newRecordRank, 1);
}

// The fourth held frame still logs a 101 ms pause after the 1302 ms show, yet the stored name
// stays three letters long.
TEST_F(GameOverScreenTest, HoldingASelectKeyChoosesALetterEveryFrameAndStoresTheNameRegardless) {
  HoldFor(Key::Return, 1, 10);
  EXPECT_EQ(Run(GameOverScreen), ScreenId::HighScoreScreen);
  EXPECT_EQ(state.highScoreNames[10], u"aaa");
  Log pauses;
  for (const std::string& entry : platform.log) {
    if (entry.starts_with("DelayMs")) pauses.push_back(entry);
  }
  EXPECT_EQ(pauses, (Log{"DelayMs 101", "DelayMs 101", "DelayMs 101", "DelayMs 1302", "DelayMs 101",
                         "DelayMs 111"}));
}

// 999 is below row 10's 1000, so no letter row, picker or 101 ms pick is seen. 999 against a top
// of 1000 shows 99 %, so the percentage is cut, not rounded. Backspace in frame 5 plays click 23
// at volume 8 and then waits 199 ms.
TEST_F(GameOverScreenTest, BelowRow10NoLetterRowIsShownAndOnlyEscapeOrBackspaceLeave) {
  state.score = 999;
  HoldFor(Key::Right, 1, 3);
  HoldFor(Key::Return, 1, 3);
  keysAtFrame[5] = {Key::Backspace};
  EXPECT_EQ(Run(GameOverScreen), ScreenId::TitleScreen);
  EXPECT_TRUE(DrawsBetween(Frame(4), LetterSpriteA, LetterSpriteZ).empty());
  EXPECT_TRUE(DrawsOf(Frame(4), LevelMarkerSprite).empty());
  EXPECT_EQ(platform.Count("DelayMs 101"), 0);
  EXPECT_EQ(platform.Title(), u" Game Over     TopScore: 99 %");
  EXPECT_EQ(LogFromFirst("SoundLoadFromMemory 23"),
            (Log{"SoundLoadFromMemory 23", "SoundSetVolume 23 8", "SoundPlay 23", "DelayMs 199"}));
  EXPECT_EQ(state.scoreMusicPlaying, 1);
}

// Backspace in frame 2 does nothing, so the run goes on to frame 4, where Escape leaves with a
// single click.
TEST_F(GameOverScreenTest, TheFinalScreenIgnoresBackspaceButNotEscape) {
  state.score = 0;
  keysAtFrame[2] = {Key::Backspace};
  keysAtFrame[4] = {Key::Escape};
  EXPECT_EQ(Run(FinalGameOverScreen), ScreenId::TitleScreen);
  EXPECT_EQ(drawnFrames, 4);
  EXPECT_EQ(platform.Count("SoundPlay 23"), 1);
}

// SetStartValues resets the table on each pass, but the log is kept across both passes. A count of
// 1 therefore means only the three-letter pass showed its letters for 1302 ms.
TEST_F(GameOverScreenTest, EscapeDiscardsTheNameAfterTwoOrEvenThreeLetters) {
  for (int lettersBeforeEscape : {2, 3}) {
    SetStartValues(state);
    state.score = 5000;
    drawnFrames = 0;
    keysAtFrame.clear();
    HoldFor(Key::Return, 1, lettersBeforeEscape);
    keysAtFrame[lettersBeforeEscape + 1] = {Key::Escape};
    EXPECT_EQ(Run(GameOverScreen), ScreenId::TitleScreen);
    EXPECT_EQ(state.highScoreNames[1], u"bel") << lettersBeforeEscape;
    EXPECT_EQ(state.highScores[1], 1000);
    EXPECT_EQ(state.newRecordRank, 0);
  }
  EXPECT_EQ(platform.Count("DelayMs 1302"), 1) << "the third letter was shown, then discarded";
}

// The picker moves in 30 px steps: 20 over a, 20 + 25 × 30 = 770 over z, and 740 over y.
TEST_F(GameOverScreenTest, ThePickerStopsAtBothEndsAndBothArrowsTogetherHoldIt) {
  HoldFor(Key::Right, 1, 30);
  HoldFor(Key::Right, 35, 40);
  HoldFor(Key::Left, 35, 40);
  HoldFor(Key::Left, 45, 80);
  HoldFor(Key::Right, 85, 86);
  HoldFor(Key::Left, 85, 86);
  closeAtFrame = 90;
  Run(GameOverScreen);
  const std::vector<int> places = PickerPlaces();
  EXPECT_EQ(places[0], 20) << "over a";
  EXPECT_EQ(places[25], 770) << "over z after 25 steps";
  EXPECT_EQ(places[30], 770) << "and no further";
  EXPECT_EQ(places[35], 740) << "both arrows on z: one step left, to y";
  EXPECT_EQ(places[40], 740) << "and there it stays";
  EXPECT_EQ(places[70], 20) << "back over a";
  EXPECT_EQ(places[80], 20) << "and no further";
  EXPECT_EQ(places[86], 20) << "both arrows on a: it stays";
  // Right 25 steps, both 1 + 2 x 5, Left 24, both 2 x 2, each with a pause.
  EXPECT_EQ(platform.Count("DelayMs 101"), 25 + 11 + 24 + 4);
}

// No bars are drawn in frame 41. In frame 42 three bars sit under the slots at 340, 390 and 440
// with alpha 1. After a is picked, frame 43 shows a at 340, two bars at alpha 2, and the letter
// row at alpha 42.
TEST_F(GameOverScreenTest, TheBarsMarkTheEmptySlotsOnceThePictureHasFadedIn) {
  keysAtFrame[42] = {Key::Return};
  closeAtFrame = 43;
  Run(GameOverScreen);
  EXPECT_TRUE(DrawsOf(Frame(41), CursorBarSprite).empty());
  EXPECT_EQ(DrawsOf(Frame(42), CursorBarSprite),
            (std::vector<Draw>{{CursorBarSprite, 340, 407, 1},
                               {CursorBarSprite, 390, 407, 1},
                               {CursorBarSprite, 440, 407, 1}}));
  EXPECT_EQ(DrawsOf(Frame(43), CursorBarSprite),
            (std::vector<Draw>{{CursorBarSprite, 390, 407, 2}, {CursorBarSprite, 440, 407, 2}}));
  EXPECT_EQ(ChosenLetters(Frame(43)), (std::vector<Draw>{{LetterSpriteA, 340, 401, 255}}));
  // The letter row fades with the captions.
  const auto row = DrawsBetween(Frame(43), LetterSpriteA, LetterSpriteZ);
  EXPECT_EQ(row[8], (Draw{LetterSpriteI, 263, 294, 42}));
  EXPECT_EQ(row[22], (Draw{LetterSpriteW, 667, 294, 42}));
}

TEST_F(GameOverScreenTest, TheLargeDigitsStandByTheLengthOfTheWholeScore) {
  struct Case {
    std::int32_t score;
    std::vector<std::pair<int, int>> digits;  // digit, x
  };
  // Digits stand 17 px apart, and the start moves left as the score grows longer: 7 sits at 392,
  // and 1000 starts at 364. 123456 draws only its first five digits, −5 draws 5 at 400, and 0
  // draws no digit.
  const Case cases[] = {
      {0, {}},
      {7, {{7, 392}}},
      {1000, {{1, 364}, {0, 381}, {0, 398}, {0, 415}}},
      {123456, {{1, 345}, {2, 362}, {3, 379}, {4, 396}, {5, 413}}},
      {-5, {{5, 400}}},
  };
  for (const Case& c : cases) {
    // Each case gets its own platform and state. A close is posted on the first flip that has
    // draws, so LastFrame is that frame.
    HeadlessPlatform platform;
    testing::CreateSprites(platform);
    GameState state{};
    SetStartValues(state);
    state.score = c.score;
    Game game{platform, state, screens};
    platform.onFlip = [](HeadlessPlatform& p, const HeadlessPlatform::Frame& frame) {
      if (!frame.draws.empty()) p.PostEvent(CloseRequestEvent);
    };
    GameOverScreen(game);
    std::vector<std::pair<int, int>> digits;
    for (const Draw& draw : DrawsBetween(platform.LastFrame(), DigitSprite0, DigitSprite9)) {
      EXPECT_EQ(draw.y, 210);
      digits.emplace_back(draw.sprite - DigitSprite0, draw.x);
    }
    EXPECT_EQ(digits, c.digits) << c.score;
  }
}

// Volumes are gathered from the stop of the flash sound on. 130 frames give 130 steps, each the
// same as the one before or 1 higher, reaching 57 at index 117 and staying there.
TEST_F(GameOverScreenTest, TheGameOverTrackFadesInTo57ByFrame118) {
  closeAtFrame = 130;
  Run(GameOverScreen);
  std::vector<int> volumes;
  for (const std::string& entry : LogFromFirst("SoundStop 8")) {
    if (entry.starts_with("SoundSetVolume 11 ")) volumes.push_back(std::stoi(entry.substr(18)));
  }
  ASSERT_EQ(volumes.size(), 130u) << "one step in every frame";
  EXPECT_EQ(volumes[0], 0);
  EXPECT_EQ(volumes[1], 1);
  EXPECT_EQ(volumes[116], 56);
  EXPECT_EQ(volumes[117], 57);
  for (std::size_t frame = 1; frame < volumes.size(); ++frame) {
    EXPECT_GE(volumes[frame], volumes[frame - 1]);
    EXPECT_LE(volumes[frame], volumes[frame - 1] + 1);
  }
  EXPECT_EQ(volumes.back(), 57);
}

// With frames not kept, look sees each frame as it is flipped. A planet is any draw at y 440 or
// lower on screen that is not a star. Mercury enters at x 1199 in frame 7 and reaches −219 by
// frame 1425, which is 1418 px in 1418 frames, so 1 px a frame. Each later planet starts at x
// 1000, 1301 frames after the one before it.
TEST_F(GameOverScreenTest, ThePlanetsParadeOneAfterAnotherAndStartOverAfterPluto) {
  state.score = 0;
  keepFrames = false;
  std::map<int, Draw> planetAt;  // frame -> the parade's draw
  look = [&](int frame, const HeadlessPlatform::Frame& shown) {
    for (std::size_t at = 0; at < shown.draws.size(); ++at) {
      const Draw& draw = shown.draws[at];
      if (draw.y < 440 || draw.sprite == StarBlueSprite || draw.sprite == StarRedSprite ||
          draw.sprite == StarWhiteSprite) {
        continue;
      }
      planetAt[frame] = draw;
      EXPECT_EQ(shown.draws[at - 1].sprite, ReachPlutoSprite) << "after the captions";
    }
  };
  closeAtFrame = 11916;
  Run(FinalGameOverScreen);
  EXPECT_FALSE(planetAt.contains(6));
  EXPECT_EQ(planetAt.at(7), (Draw{PlanetMercurySprite, 1199, 447, 255}));
  EXPECT_EQ(planetAt.at(1425).x, -219);
  EXPECT_FALSE(planetAt.contains(1426));
  const std::pair<int, Draw> starts[] = {
      {1507, {PlanetVenusSprite, 1000, 445, 255}},    {2808, {PlanetEarthSprite, 1000, 446, 255}},
      {4109, {PlanetMarsSprite, 1000, 446, 255}},     {5410, {PlanetJupiterSprite, 1000, 442, 255}},
      {6711, {PlanetSaturnSprite, 1000, 450, 255}},   {8012, {PlanetUranusSprite, 1000, 442, 255}},
      {9313, {PlanetNeptuneSprite, 1000, 447, 255}},  {10614, {PlanetPlutoSprite, 1000, 448, 255}},
      {11915, {PlanetMercurySprite, 1000, 447, 255}},
  };
  for (const auto& [frame, draw] : starts) EXPECT_EQ(planetAt.at(frame), draw) << frame;
  EXPECT_EQ(planetAt.at(11916).x, 999);
}

// The final screen's own captions come at 175 and 176. Draw 177 is the first digit of 1000, since
// the first planet only appears in frame 7.
TEST_F(GameOverScreenTest, TheFinalScreenAddsItsCaptionsAboveTheScore) {
  closeAtFrame = 1;
  Run(FinalGameOverScreen);
  const auto& draws = Frame(1).draws;
  EXPECT_EQ(draws[175], (Draw{CongratulationsSprite, 257, 54, 0}));
  EXPECT_EQ(draws[176], (Draw{ReachPlutoSprite, 252, 81, 0}));
  EXPECT_EQ(draws[177].sprite, DigitSprite1) << "no planet in view yet";
}

}  // namespace
}  // namespace vantrell
