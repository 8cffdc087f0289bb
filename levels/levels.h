// The nine level screens. Each runs the level engine with its own column of
// LevelParameters, its own groups and its own rules.
#pragma once

#include "game/screen_chain.h"
#include "levels/engine/level_parameters.h"

namespace vantrell {

ScreenId LevelMercury(Game& game);
ScreenId LevelVenus(Game& game);
ScreenId LevelEarth(Game& game);
ScreenId LevelMars(Game& game);
ScreenId LevelJupiter(Game& game);
ScreenId LevelSaturn(Game& game);
ScreenId LevelUranus(Game& game);
ScreenId LevelNeptune(Game& game);
ScreenId LevelPluto(Game& game);

// How each level ends, written at the head of its own file.
extern const LevelEnding MercuryEnding;
extern const LevelEnding VenusEnding;
extern const LevelEnding EarthEnding;
extern const LevelEnding MarsEnding;
extern const LevelEnding JupiterEnding;
extern const LevelEnding SaturnEnding;
extern const LevelEnding UranusEnding;
extern const LevelEnding NeptuneEnding;
extern const LevelEnding PlutoEnding;

}  // namespace vantrell
