// A whole game on the headless platform: from the title, Return starts it,
// the test pilot flies all nine levels in one go, the final game-over screen
// takes a name, the table shows it, and Escape goes back to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/sprite_catalogue.h"
#include "game/window_title.h"
#include "levels/engine/level_parameters.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "tests/levels/level_fixture.h"
#include "tests/levels/pilot.h"

namespace vantrell::testing {
namespace {

enum class Seen { Title, Level, FinalGameOver, Table };

bool Draws(const HeadlessPlatform::Frame& frame, int sprite) {
  return !DrawsOf(frame, sprite).empty();
}

bool StartsWith(const std::u16string& text, std::u16string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// What each frame shows, and what the test does there.
class Journey : public LevelFixture {
 protected:
  struct Entry {
    Seen screen;
    int level = 0;
    std::int32_t journey = 0;  // JourneyProgress when it was first shown
  };
  std::vector<Entry> entered;
  std::vector<std::string> wrongTitles;
  Pilot pilot;

  // The name chosen on the final screen: "ace", by select, Right x 2,
  // select, Right x 2, select, one key per frame with a frame between.
  const std::vector<int> nameKeys = {Key::Return, Key::Right, Key::Right, Key::Return,
                                     Key::Right,  Key::Right, Key::Return};
  std::size_t nameStep = 0;
  int tableFrames = 0;
  int rankOnTable = 0;  // the title clears NewRecordRank again
  bool arrowOnTable = false;

  Seen ScreenOf(const HeadlessPlatform::Frame& frame) const {
    if (Draws(frame, TitleLetteringSprite)) return Seen::Title;
    if (Draws(frame, CongratulationsSprite)) return Seen::FinalGameOver;
    if (Draws(frame, HighScoresSprite)) return Seen::Table;
    return Seen::Level;
  }

  void Note(Seen screen) {
    const int level = screen == Seen::Level ? state.levelMusicNumber : 0;
    if (!entered.empty() && entered.back().screen == screen && entered.back().level == level) {
      return;
    }
    entered.push_back({screen, level, state.journeyProgress});
  }

  // A level sets its title at the end of each frame, so from its second
  // frame on the window shows it.
  void CheckTitle(int level) {
    if (state.journeyProgress == entered.back().journey) return;
    const TitleLiterals& literals = LevelTitle(level);
    const std::u16string& title = platform.Title();
    if (!StartsWith(title, literals.prefix) && title != literals.newRecord) {
      wrongTitles.push_back("level " + std::to_string(level) + ": " + Utf16ToUtf8(title));
    }
  }

  void Act(Seen screen, const HeadlessPlatform::Frame& frame) {
    platform.ReleaseAll();
    switch (screen) {
      case Seen::Title:
        if (entered.size() == 1) {
          platform.Hold(Key::Return);
        } else {
          platform.PostEvent(CloseRequestEvent);  // back at the title: the journey is over
        }
        break;
      case Seen::Level:
        // The ship is kept alive through the game state; the pilot flies it.
        state.shipEnergy = FullShipEnergy;
        state.lives = 5;
        CheckTitle(state.levelMusicNumber);
        pilot.Fly(platform, frame);
        break;
      case Seen::FinalGameOver:
        if (nameStep < nameKeys.size() * 2 && nameStep % 2 == 0) {
          platform.Hold(nameKeys[nameStep / 2]);
        }
        ++nameStep;
        break;
      case Seen::Table:
        rankOnTable = state.newRecordRank;
        arrowOnTable = Draws(frame, RowArrowSprite);
        if (++tableFrames > 5) platform.Hold(Key::Escape);
        break;
    }
  }
};

// The whole journey is 57945 frames; a game that went on far longer ran away.
constexpr int RunawayFrames = 70000;

TEST_F(Journey, AWholeGameFromTheTitleThroughNineLevelsToTheTableAndBack) {
  platform.onFlip = [&](HeadlessPlatform& p, const HeadlessPlatform::Frame& frame) {
    if (p.flips > RunawayFrames) {
      ADD_FAILURE() << "the game ran away";
      p.PostEvent(CloseRequestEvent);
    }
    if (frame.draws.empty()) return;  // a grey of a flash
    const Seen screen = ScreenOf(frame);
    Note(screen);
    Act(screen, frame);
  };
  RunScreenChain(game, ScreenId::TitleScreen);

  ASSERT_EQ(entered.size(), 1u + LevelCount + 3) << "title, nine levels, final, table, title";
  EXPECT_EQ(entered.front().screen, Seen::Title);
  std::int32_t checkpoint = 0;
  for (int level = 1; level <= LevelCount; ++level) {
    const Entry& entry = entered[static_cast<std::size_t>(level)];
    EXPECT_EQ(entry.screen, Seen::Level);
    EXPECT_EQ(entry.level, level);
    // A level's first frame shows the journey where the level before left it.
    EXPECT_EQ(entry.journey, checkpoint) << "level " << level;
    checkpoint = LevelColumn(level).checkpoint;
  }
  const Entry& final = entered[1 + LevelCount];
  EXPECT_EQ(final.screen, Seen::FinalGameOver);
  EXPECT_EQ(final.journey, 57945) << "the end of Pluto is the end of the journey";
  EXPECT_EQ(entered[2 + LevelCount].screen, Seen::Table);
  EXPECT_EQ(entered[3 + LevelCount].screen, Seen::Title);
  EXPECT_EQ(wrongTitles, std::vector<std::string>{});

  // The name is in the table, in the row the table screen marked.
  ASSERT_GE(rankOnTable, 1) << "a whole journey's score reaches the table";
  EXPECT_TRUE(arrowOnTable);
  EXPECT_EQ(state.highScoreNames[static_cast<std::size_t>(rankOnTable)], u"ace");
  EXPECT_EQ(state.highScores[static_cast<std::size_t>(rankOnTable)], state.score);
}

}  // namespace
}  // namespace vantrell::testing
