// The program-wide state that crosses from one screen to the next. Every
// other value a screen needs lives in that screen's own locals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrell {

inline constexpr int HighScoreRows = 10;
inline constexpr std::int16_t FullShipEnergy = 200;

struct GameState {
  std::int32_t score = 0;
  std::u16string scoreText;
  std::int8_t lives = 0;
  std::int16_t shipEnergy = 0;
  std::int8_t bonusLivesGiven = 0;
  std::int32_t journeyProgress = 0;
  std::uint8_t musicEnabled = 0;
  // The level whose track slot was used last, 1..9; 0 = none.
  std::int8_t levelMusicNumber = 0;
  // A game-over screen left GameOverTrack playing.
  std::uint8_t scoreMusicPlaying = 0;
  // The display, keyboard and sound services have been started.
  std::uint8_t runtimeReady = 0;
  // Outer top-left corner of the window; both -1 = centred.
  std::int32_t savedWindowX = 0;
  std::int32_t savedWindowY = 0;
  // Row 1..10 of the newest table entry; 0 = none.
  std::int8_t newRecordRank = 0;
  std::int32_t lifeLostInLevel = 0;
  // The path chosen in the last load or save dialog, in the system's bytes.
  std::string scoreFilePath;
  // The high-score table, rows 1..10; slot 0 is never used.
  std::array<std::u16string, HighScoreRows + 1> highScoreNames;
  std::array<std::int32_t, HighScoreRows + 1> highScores{};
};

// Gives a zeroed state the values every run starts with: centred window,
// music on, the default table.
void SetStartValues(GameState& state);

}  // namespace vantrell
