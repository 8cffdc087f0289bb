/*
 * Runs the high-score screen on the headless platform through the scores fixture and checks what
 * it draws and logs. The checks cover the fade-in of the caption and icons, the glyph layout of
 * each row's name and score, and the arrow at the newest entry. They also cover where each key or
 * the idle timeout leads, together with the clicks, track stops and pauses logged on the way. Rows
 * and the record rank are set in the shared game state before a run. Drawn glyphs are read back by
 * sprite range and by the y of each row.
 */
#include "scores/high_score_screen.h"

#include "tests/scores/scores_fixture.h"

namespace vantrell {
namespace {

using Draw = HeadlessPlatform::Draw;
using Log = std::vector<std::string>;
using testing::DrawsOf;

class HighScoreScreenTest : public testing::ScoresFixture {
 protected:
  // The title is set before every run so that tests can see the screen leaves it alone.
  HighScoreScreenTest() { platform.WindowSetTitle(0, u" Game Over     TopScore: New Record!"); }

  void SetRow(int row, std::u16string name, std::int32_t score) {
    state.highScoreNames[row] = std::move(name);
    state.highScores[row] = score;
  }

  // The glyphs of row `row` in a frame, as (sprite, x), names then score.
  static std::vector<std::pair<int, int>> RowGlyphs(const HeadlessPlatform::Frame& frame, int row) {
    std::vector<std::pair<int, int>> glyphs;
    for (const Draw& draw : frame.draws) {
      const bool font = draw.sprite >= LetterSpriteA && draw.sprite <= SmallDigitSprite9;
      if (font && draw.y == 30 * row + 141) glyphs.emplace_back(draw.sprite, draw.x);
    }
    return glyphs;
  }

  // The last entries of the log, counted from its end.
  Log Tail(std::size_t entries) const { return LogFrom(platform.log.size() - entries); }
};

constexpr int A = LetterSpriteA, B = LetterSpriteB, C = LetterSpriteC, E = LetterSpriteE,
              I = LetterSpriteI, L = LetterSpriteL, R = LetterSpriteR;
constexpr int Small(int digit) {
  return SmallDigitSprite(digit);
}

// The caption's alpha is 0 in frame 1, 1 in frame 2 and 255 by frame 256, then holds. The first
// frame draws 173 stars, the caption, two icons, and 10 rows of 3 letters plus 4 digits.
TEST_F(HighScoreScreenTest, TheDefaultTableFadesInWithoutAnArrowAndKeepsTheWindowTitle) {
  closeAtFrame = 300;
  EXPECT_EQ(Run(HighScoreScreen), ScreenId::EndProgram);
  EXPECT_EQ(state.runtimeReady, 1);
  EXPECT_TRUE(platform.log.empty()) << "no music is started or stopped";
  EXPECT_EQ(platform.Title(), u" Game Over     TopScore: New Record!");
  const auto& first = Frame(1);
  EXPECT_EQ(first.draws[173], (Draw{HighScoresSprite, 283, 100, 0}));
  EXPECT_EQ(first.draws[174], (Draw{LoadIconSprite, 30, 542, 0}));
  EXPECT_EQ(first.draws[175], (Draw{SaveIconSprite, 71, 542, 0}));
  EXPECT_EQ(Frame(2).draws[173].alpha, 1);
  EXPECT_EQ(Frame(256).draws[173].alpha, 255);
  EXPECT_EQ(Frame(300).draws[173].alpha, 255);
  const std::vector<std::pair<int, int>> bel = {{B, 190},        {E, 211},        {L, 232},
                                                {Small(1), 492}, {Small(0), 498}, {Small(0), 518},
                                                {Small(0), 538}};
  EXPECT_EQ(RowGlyphs(Frame(1), 1), bel);
  EXPECT_EQ(RowGlyphs(Frame(1), 10).front(), (std::pair<int, int>{LetterSpriteT, 190}));
  EXPECT_EQ(first.draws.size(), 173u + 3u + 10u * 7u) << "ten rows, no arrow";
}

// Each drawn glyph leaves its advance in a slot that the next glyph of the
// same slot number finds, in this row or a later one.
TEST_F(HighScoreScreenTest, GlyphsAreLaidOutByTheAdvanceSlots) {
  SetRow(1, u"bel", 1000);
  SetRow(2, u"ice", 0);
  SetRow(3, u"lie", -1234);
  SetRow(4, u"ab", 123456);
  SetRow(5, u"a", 5);
  SetRow(6, u"", 99);
  SetRow(7, u"Ab", 10);
  SetRow(8, u"err", 1000);
  closeAtFrame = 1;
  Run(HighScoreScreen);
  using Row = std::vector<std::pair<int, int>>;
  // Scores start at x 492 or later. −1234 is drawn without a sign starting at 504, 123456 draws
  // all six digits, and an empty name draws only its score.
  const Row expected[] = {
      {{B, 190},
       {E, 211},
       {L, 232},
       {Small(1), 492},
       {Small(0), 498},
       {Small(0), 518},
       {Small(0), 538}},
      {{I, 190}, {C, 197}, {E, 218}},
      {{L, 190},
       {I, 202},
       {E, 205},
       {Small(1), 504},
       {Small(2), 510},
       {Small(3), 531},
       {Small(4), 552}},
      {{A, 190},
       {B, 213},
       {B, 234},
       {Small(1), 492},
       {Small(2), 498},
       {Small(3), 519},
       {Small(4), 540},
       {Small(5), 562}},
      {{A, 190}, {A, 234}, {Small(5), 492}},
      {{Small(9), 492}, {Small(9), 512}},
      {{B, 210}, {B, 231}, {Small(1), 492}, {Small(0), 498}},
      {{E, 190},
       {R, 211},
       {R, 233},
       {Small(1), 492},
       {Small(0), 498},
       {Small(0), 518},
       {Small(0), 538}},
  };
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(RowGlyphs(Frame(1), row), expected[row - 1]) << "row " << row;
  }
}

TEST_F(HighScoreScreenTest, TheArrowMarksTheRowOfTheNewestEntry) {
  // With 30 px per row, rank 1 puts the arrow at y 162 and rank 10 at 162 + 9 × 30 = 432.
  for (const auto& [rank, y] : {std::pair{10, 432}, std::pair{1, 162}}) {
    state.newRecordRank = static_cast<std::int8_t>(rank);
    frames.clear();
    drawnFrames = 0;
    closeAtFrame = 2;
    Run(HighScoreScreen);
    EXPECT_EQ(Frame(2).draws.back(), (Draw{RowArrowSprite, 606, y, 1}));
  }
}

// Each case clicks once with sound 23. Track 11 is stopped only when music is on and the score
// music is playing, and every case ends with a 199 ms pause.
TEST_F(HighScoreScreenTest, EscapeOrBackspaceClicksStopsTheGameOverTrackAndLeaves) {
  struct Case {
    int key;
    std::uint8_t music;
    std::uint8_t scoreMusic;
    Log tail;
  };
  const Log click = {"SoundLoadFromMemory 23", "SoundSetVolume 23 8", "SoundPlay 23"};
  const Case cases[] = {
      {Key::Escape, 1, 1, {"SoundPlay 23", "SoundStop 11", "DelayMs 199"}},
      {Key::Backspace, 1, 1, {"SoundPlay 23", "SoundStop 11", "DelayMs 199"}},
      {Key::Escape, 1, 0, {"SoundPlay 23", "DelayMs 199"}},
      {Key::Escape, 0, 1, {"SoundPlay 23", "DelayMs 199"}},
  };
  for (const Case& c : cases) {
    platform.log.clear();
    drawnFrames = 0;
    state.musicEnabled = c.music;
    state.scoreMusicPlaying = c.scoreMusic;
    keysAtFrame = {{3, {c.key}}};
    EXPECT_EQ(Run(HighScoreScreen), ScreenId::TitleScreen);
    EXPECT_EQ(drawnFrames, 3);
    EXPECT_EQ(Tail(c.tail.size()), c.tail);
    EXPECT_EQ(platform.Count("SoundLoadFromMemory 23"), 1);
  }
}

// Left idle, the screen leaves in frame 31900 with sound 1 at volume 12, then stops track 11.
TEST_F(HighScoreScreenTest, LeftAloneItGoesBackToTheTitleInFrame31900WithTheShotSound) {
  keepFrames = false;
  state.scoreMusicPlaying = 1;
  EXPECT_EQ(Run(HighScoreScreen), ScreenId::TitleScreen);
  EXPECT_EQ(drawnFrames, 31900);
  EXPECT_EQ(platform.log,
            (Log{"SoundLoadFromMemory 1", "SoundSetVolume 1 12", "SoundPlay 1", "SoundStop 11"}));
}

// S in frame 3 pauses 500 ms, asks for a name, creates table.dat and pauses 508 ms. A second S in
// frame 6 gets an empty answer and goes to the title after frame 7. Alpha stays frame − 1
// throughout.
TEST_F(HighScoreScreenTest, SavingComesBackIntoTheSameFrameAndACancelledSaveGoesToTheTitle) {
  platform.dialogAnswers = {"table.dat"};
  keysAtFrame[3] = {Key::S};
  keysAtFrame[6] = {Key::S};
  EXPECT_EQ(Run(HighScoreScreen), ScreenId::TitleScreen);
  EXPECT_EQ(drawnFrames, 7);
  EXPECT_TRUE(platform.storage.files.contains("table.dat"));
  EXPECT_EQ(platform.log,
            (Log{"DelayMs 500", "FileRequesterSave -> table.dat", "FileCreate table.dat",
                 "DelayMs 508", "DelayMs 500", "FileRequesterSave -> "}));
  // The save came back into the frame: the fade went on where it was.
  for (int frame = 1; frame <= 7; ++frame) EXPECT_EQ(Frame(frame).draws[173].alpha, frame - 1);
}

// L pressed in frame 2 leads to LoadHighScores after frame 3, with only a 500 ms pause logged.
TEST_F(HighScoreScreenTest, LoadingHandsOverAfterThePause) {
  keysAtFrame[2] = {Key::L};
  EXPECT_EQ(Run(HighScoreScreen), ScreenId::LoadHighScores);
  EXPECT_EQ(drawnFrames, 3) << "L acts when it is released";
  EXPECT_EQ(platform.log, (Log{"DelayMs 500"}));
}

}  // namespace
}  // namespace vantrell
