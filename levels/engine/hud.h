// The head-up display along the bottom edge and the captions that fade out in
// the middle of the screen.
#pragma once

#include "levels/engine/level.h"

namespace vantrell {

// The display fades in over the first 400 running frames while the banner
// fades out; a caption fades out over 400 of its own.
int DisplayAlpha(std::int32_t hudFade);
int BannerAlpha(std::int32_t hudFade);
int CaptionAlpha(std::int32_t messageFade);

void DrawLevelBanner(Level& level);
void DrawCaption(Level& level, int caption);  // 0 or 1
void DrawExtraLifeMessage(Level& level);
void DrawScoreDigits(Level& level);
void DrawEnergyGauge(Level& level);
void DrawHitIcon(Level& level);
void DrawLifeIcons(Level& level);
void DrawRuler(Level& level);
void DrawPauseSign(Level& level);

// Update part: HudFade and the MessageFade of every caption counted after
// the stars move.
void CountHudFades(Level& level);
// Update part, before the stars move: the captions counted there.
void CountCaptionsBeforeStars(Level& level);
// ExtraLifeAlpha falls by one per running frame.
void FadeExtraLifeMessage(Level& level);

// Draws at an alpha that the game's arithmetic may have carried past either
// end; the stored value stays as it is.
void DrawAtAlpha(Platform& platform, int sprite, std::int32_t x, std::int32_t y,
                 std::int32_t alpha);

}  // namespace vantrell
