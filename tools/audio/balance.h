// How loud each piece should be heard in the game, after the volume its
// sound slot plays it at: the music of every screen at one loudness, each
// effect a set distance above or below it. The synthesizer levels every clip
// to these figures; the mix check measures the carried files against them.
#pragma once

#include <cmath>

namespace vantrell::audiotool {

// Integrated loudness of the music as heard, in LUFS. The title sits under
// the levels so that the menu's click carries over it.
inline constexpr double MusicHeardLufs = -24.0;
inline constexpr double TitleMusicHeardLufs = -26.0;

// Each effect's loudest 400 ms as heard, in LU against the level music.
inline constexpr double ShotOverMusic = 2.0;
inline constexpr double HitOverMusic = 2.0;
inline constexpr double ImpactOverMusic = 4.0;
inline constexpr double BonusOverMusic = 2.0;
inline constexpr double FlashOverMusic = 1.0;
inline constexpr double LaunchOverMusic = 0.0;
inline constexpr double RechargeOverMusic = -5.0;
// Against the title music.
inline constexpr double BackClickOverTitle = 2.5;

// The slot volume, 0..100, a linear amplitude factor, as a change in dB.
inline double VolumeDb(int volume) {
  return 20.0 * std::log10(volume / 100.0);
}

}  // namespace vantrell::audiotool
