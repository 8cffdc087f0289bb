// The nine level screens. Each runs the level engine with its own column of
// LevelParameters, its own groups and its own rules.
#pragma once

#include "game/screen_chain.h"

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

}  // namespace vantrell
