// The program as a chain of screens. A screen is a function that runs its
// entry and its frames and returns the screen to hand over to; the chain is a
// loop over that value, so a hand-over never grows the stack.
#pragma once

#include <array>
#include <cstddef>

#include "game/game_state.h"
#include "platform/platform.h"

namespace vantrell {

enum class ScreenId {
  TitleScreen,
  CreditsScreen,
  LevelMercury,
  LevelVenus,
  LevelEarth,
  LevelMars,
  LevelJupiter,
  LevelSaturn,
  LevelUranus,
  LevelNeptune,
  LevelPluto,
  GameOverScreen,
  FinalGameOverScreen,
  HighScoreScreen,
  LoadHighScores,
  EndProgram,  // not a screen: the end of the chain
};
inline constexpr std::size_t ScreenCount = static_cast<std::size_t>(ScreenId::EndProgram);

struct Game;
using ScreenFunction = ScreenId (*)(Game&);

// What SaveHighScores did: came back into its caller's frame, or handed over
// to the title because its dialog was cancelled.
enum class SaveOutcome { Returned, HandOverToTitle };
using SaveFunction = SaveOutcome (*)(Game&);

// Which function runs which screen. Tests run chains of a few screens; the
// chain ends where it meets a screen its table leaves out.
struct ScreenTable {
  std::array<ScreenFunction, ScreenCount> screens{};
  SaveFunction saveHighScores = nullptr;

  ScreenFunction operator[](ScreenId id) const { return screens[static_cast<std::size_t>(id)]; }
  ScreenFunction& operator[](ScreenId id) { return screens[static_cast<std::size_t>(id)]; }
  bool Has(ScreenId id) const { return (*this)[id] != nullptr; }
};

// What every screen works with.
struct Game {
  Platform& platform;
  GameState& state;
  const ScreenTable& screens;
};

// The screens of the game.
const ScreenTable& GameScreens();

// Runs screens from `first` until one ends the program.
void RunScreenChain(Game& game, ScreenId first);

// The program: start-up, the title screen and every screen after it, and the
// ordered shut-down. Returns the process's exit code.
int Main(Platform& platform, const ScreenTable& screens);

// Releases the platform services in the order the end of the program needs.
void ShutDownRuntime(Platform& platform);

}  // namespace vantrell
