// The screens `make screenshots` pictures without playing up to them. A row
// names the screen, the game state it starts from, the keys held and the
// frame to take.
#include "levels/levels.h"
#include "platform/keys.h"
#include "scores/game_over_screen.h"
#include "scores/high_score_screen.h"
#include "scores/high_score_table.h"
#include "tools/frame_shot/frame_shot.h"

namespace vantrell {

namespace {

void LostWith4825Points(GameState& state) {
  state.score = 4825;
}

void JourneyDoneWith98765Points(GameState& state) {
  state.score = 98765;
}

void JoeEnteredAtTheTop(GameState& state) {
  state.score = 4825;
  InsertNewScore(state, u"joe");
}

// Over the letters to "j", choose it; on to "o", choose it; back to "e".
constexpr HeldKey TwoLettersChosen[] = {
    {Key::Right, 1, 9},    {Key::Return, 12, 12}, {Key::Right, 20, 24},
    {Key::Return, 30, 30}, {Key::Left, 40, 49},
};

constexpr std::span<const HeldKey> NoKeys;

// A game under way: the lives and score a player might have brought along.
void GameUnderWay(GameState& state) {
  state.lives = 4;
  state.score = 3120;
}

// The ship fires all the time.
constexpr HeldKey FireHeld[] = {{Key::Space, 1, 100000}};

// name, what it shows, screen, state, keys, frame. The planet parade has
// Mercury in the middle of the screen by frame 600.
constexpr FrameShotScenario Scenarios[] = {
    {"game-over", "a lost game, two letters of the name chosen", GameOverScreen, LostWith4825Points,
     TwoLettersChosen, 300},
    {"final-game-over", "the end of the journey, with the planet parade", FinalGameOverScreen,
     JourneyDoneWith98765Points, NoKeys, 600},
    {"high-scores", "the table with a new entry in row 1", HighScoreScreen, JoeEnteredAtTheTop,
     NoKeys, 300},
    // Each level where most of it is on the screen, at that tick.
    {"level1-mercury", "Mercury: the rock field with the wave D", LevelMercury, GameUnderWay,
     FireHeld, 7400, true},
    {"level2-venus", "Venus: the rocks and the snake chains", LevelVenus, GameUnderWay, FireHeld,
     3200, true},
    {"level3-earth", "Earth: junk streams on their curves", LevelEarth, GameUnderWay, FireHeld,
     2750, true},
    {"level4-mars", "Mars: the tunnel of pipes and the fighter line", LevelMars, GameUnderWay,
     NoKeys, 2700, true},
    {"level5-jupiter", "Jupiter: the long rock chains", LevelJupiter, GameUnderWay, FireHeld, 5400,
     true},
    {"level6-saturn", "Saturn: porthole walls in the porthole field", LevelSaturn, GameUnderWay,
     FireHeld, 3450, true},
    {"level7-uranus", "Uranus: the cruiser columns and the fighter flock", LevelUranus,
     GameUnderWay, FireHeld, 2600, true},
    {"level8-neptune", "Neptune: cruiser waves and rocket swarms", LevelNeptune, GameUnderWay,
     FireHeld, 4300, true},
    {"level9-pluto", "Pluto: the fortress with its turrets' bolts", LevelPluto, GameUnderWay,
     FireHeld, 3900, true},
};

}  // namespace

std::span<const FrameShotScenario> FrameShotScenarios() {
  return Scenarios;
}

}  // namespace vantrell
