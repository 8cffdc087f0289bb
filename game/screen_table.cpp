// The hand-over table: the one place that knows which function runs which
// screen.
#include "game/screen_chain.h"
#include "levels/levels.h"
#include "scores/game_over_screen.h"
#include "scores/high_score_screen.h"
#include "scores/save_and_load.h"
#include "screens/title/credits_screen.h"
#include "screens/title/title_screen.h"

namespace vantrell {

namespace {

// Fills all 15 screen slots, every ScreenId except EndProgram, so in the game the chain ends only
// when a screen returns EndProgram. SaveHighScores goes in its own field because it returns into
// its caller's frame rather than being handed over to.
ScreenTable MakeGameScreens() {
  ScreenTable table;
  table[ScreenId::TitleScreen] = TitleScreen;
  table[ScreenId::CreditsScreen] = CreditsScreen;
  table[ScreenId::GameOverScreen] = GameOverScreen;
  table[ScreenId::FinalGameOverScreen] = FinalGameOverScreen;
  table[ScreenId::HighScoreScreen] = HighScoreScreen;
  table[ScreenId::LoadHighScores] = LoadHighScores;
  table.saveHighScores = SaveHighScores;
  table[ScreenId::LevelMercury] = LevelMercury;
  table[ScreenId::LevelVenus] = LevelVenus;
  table[ScreenId::LevelEarth] = LevelEarth;
  table[ScreenId::LevelMars] = LevelMars;
  table[ScreenId::LevelJupiter] = LevelJupiter;
  table[ScreenId::LevelSaturn] = LevelSaturn;
  table[ScreenId::LevelUranus] = LevelUranus;
  table[ScreenId::LevelNeptune] = LevelNeptune;
  table[ScreenId::LevelPluto] = LevelPluto;
  return table;
}

}  // namespace

const ScreenTable& GameScreens() {
  // Built on the first call and kept for the life of the program, since Game holds a reference to
  // it.
  static const ScreenTable table = MakeGameScreens();
  return table;
}

}  // namespace vantrell
