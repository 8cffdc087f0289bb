// Makes the game's 173 sprites on the platform, replacing any sprite of the
// same number. The drawing area must be open; the title screen opens it anew
// on every entry, which discards every sprite, and then calls this.
#pragma once

#include "art/sprite_assets.h"
#include "platform/platform.h"

namespace vantrell {

void BuildSprites(Platform& platform);
// The same from a given set of pictures.
void BuildSprites(Platform& platform, const SpriteAssetTable& assets);

}  // namespace vantrell
