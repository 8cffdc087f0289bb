/*
 * Runs Main with stub screen tables to test the screen chain. Each screen returns the next
 * ScreenId, and the program ends on EndProgram. The tests check that hand-overs do not nest, that
 * the first screen sees the start values, and that the services shut down in a fixed order.
 * PingPong keeps static state shared across every call.
 */
#include "game/screen_chain.h"

#include <cstdint>

#include "tests/game/game_fixture.h"

namespace vantrell {
namespace {

// Two stub screens hand over to each other; each notes how deep the stack is
// when it is entered.
struct PingPong {
  // These are static so the captureless screen functions can reach them; the test sets the count
  // before calling Main.
  static inline int handOversLeft = 0;
  static inline std::uintptr_t shallowest = UINTPTR_MAX;
  static inline std::uintptr_t deepest = 0;

  // The address of a local tracks stack depth; if hand-overs nested calls, later entries would sit
  // at different addresses.
  static void NoteStackDepth() {
    int local = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(&local);
    shallowest = std::min(shallowest, at);
    deepest = std::max(deepest, at);
  }
  static ScreenId Ping(Game&) {
    NoteStackDepth();
    // With a count of 5000, calls 1 to 4999 hand over to Pong, and the 5000th brings the count to
    // 0 and ends the program.
    return --handOversLeft > 0 ? ScreenId::CreditsScreen : ScreenId::EndProgram;
  }
  static ScreenId Pong(Game&) {
    NoteStackDepth();
    return ScreenId::TitleScreen;
  }
};

TEST(ScreenChain, ThousandsOfHandOversNeverGrowTheStack) {
  HeadlessPlatform platform;
  ScreenTable screens;
  screens[ScreenId::TitleScreen] = PingPong::Ping;
  screens[ScreenId::CreditsScreen] = PingPong::Pong;
  PingPong::handOversLeft = 5000;
  EXPECT_EQ(Main(platform, screens), 0);
  EXPECT_EQ(PingPong::handOversLeft, 0);
  EXPECT_EQ(PingPong::shallowest, PingPong::deepest);
}

TEST(ScreenChain, StartUpShowsTheTitleWithTheStartValues) {
  // This is static so the lambda, which captures nothing, can store the state it saw.
  static GameState seen;
  HeadlessPlatform platform;
  ScreenTable screens;
  screens[ScreenId::TitleScreen] = [](Game& game) {
    seen = game.state;
    return ScreenId::EndProgram;
  };
  EXPECT_EQ(Main(platform, screens), 0);
  EXPECT_EQ(seen.savedWindowX, -1);
  EXPECT_EQ(seen.savedWindowY, -1);
  EXPECT_EQ(seen.musicEnabled, 1);
  EXPECT_EQ(seen.runtimeReady, 0);
  EXPECT_EQ(seen.score, 0);
  EXPECT_EQ(seen.lives, 0);
  const std::u16string names[] = {u"bel", u"cov", u"dru", u"gan", u"hox",
                                  u"jep", u"lom", u"nis", u"sav", u"tuk"};
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(seen.highScoreNames[row], names[row - 1]);
    EXPECT_EQ(seen.highScores[row], 1000);
  }
  // Row 0 is left empty; only rows 1 to 10 hold the start table.
  EXPECT_EQ(seen.highScoreNames[0], u"");
  EXPECT_EQ(seen.highScores[0], 0);
}

TEST(ScreenChain, TheEndOfTheProgramShutsTheServicesDownInOrder) {
  HeadlessPlatform platform;
  ScreenTable screens;
  screens[ScreenId::TitleScreen] = [](Game&) { return ScreenId::EndProgram; };
  EXPECT_EQ(Main(platform, screens), 0);
  EXPECT_EQ(platform.log,
            (std::vector<std::string>{"SoundShutDown", "KeyboardShutDown", "ScreenShutDown",
                                      "WindowShutDown", "FileShutDown"}));
}

}  // namespace
}  // namespace vantrell
