// The screens `make screenshots` pictures without playing up to them. A row
// names the screen, the game state it starts from, the keys held and the
// frame to take.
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

// name, what it shows, screen, state, keys, frame. The planet parade has
// Mercury in the middle of the screen by frame 600.
constexpr FrameShotScenario Scenarios[] = {
    {"game-over", "a lost game, two letters of the name chosen", GameOverScreen, LostWith4825Points,
     TwoLettersChosen, 300},
    {"final-game-over", "the end of the journey, with the planet parade", FinalGameOverScreen,
     JourneyDoneWith98765Points, NoKeys, 600},
    {"high-scores", "the table with a new entry in row 1", HighScoreScreen, JoeEnteredAtTheTop,
     NoKeys, 300},
};

}  // namespace

std::span<const FrameShotScenario> FrameShotScenarios() {
  return Scenarios;
}

}  // namespace vantrell
