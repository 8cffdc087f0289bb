// The level tracks as a level plays them: a player hears only the stretch of
// the track that the level lasts, so the theme has to come early and the
// contrasting section before the level ends; and no two levels open alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/audio/music.h"

namespace {

using namespace vantrell::audiotool;

constexpr double ThemeEarliestSeconds = 15.0, ThemeLatestSeconds = 25.0;
// The contrast is heard for at least one four-bar phrase before the music fades.
constexpr int PhraseBars = 4;

std::vector<const TrackScore*> LevelTracks() {
  std::vector<const TrackScore*> levels;
  for (const TrackScore& score : Tracks()) {
    if (std::string(score.name).starts_with("LevelTrack")) levels.push_back(&score);
  }
  return levels;
}

std::size_t FirstWithTheme(const TrackScore& score, Theme theme) {
  for (std::size_t i = 0; i < score.sections.size(); ++i) {
    const Section& section = score.sections[i];
    if (section.theme == theme && (section.parts & LeadPart)) return i;
  }
  return score.sections.size();
}

TEST(LevelTracks, AllNineAreThere) {
  EXPECT_EQ(LevelTracks().size(), 9u);
}

TEST(LevelTracks, ThemeArrivesEarlyAndContrastBeforeTheLevelEnds) {
  for (const TrackScore* score : LevelTracks()) {
    SCOPED_TRACE(std::string(score->name));
    const std::vector<double> starts = SectionStarts(*score);
    const std::size_t theme = FirstWithTheme(*score, Theme::A);
    const std::size_t contrast = FirstWithTheme(*score, Theme::B);
    ASSERT_LT(theme, starts.size()) << "the track never plays its theme";
    ASSERT_LT(contrast, starts.size()) << "the track never plays its contrasting theme";
    EXPECT_GE(starts[theme], ThemeEarliestSeconds);
    EXPECT_LE(starts[theme], ThemeLatestSeconds);
    EXPECT_LT(theme, contrast);
    ASSERT_GT(score->playedSeconds, 0.0);
    const double phraseSeconds = PhraseBars * score->beatsPerBar * 60.0 / FittedTempo(*score);
    EXPECT_LE(starts[contrast] + phraseSeconds, score->playedSeconds);
  }
}

TEST(LevelTracks, EachHasItsOwnKitAndOpening) {
  std::set<Kit> kits;
  std::set<std::tuple<int, std::uint8_t, int>> openings;
  for (const TrackScore* score : LevelTracks()) {
    kits.insert(score->orchestra.kit);
    const Section& intro = score->sections.front();
    openings.insert({intro.bars, intro.parts, intro.groove});
  }
  EXPECT_EQ(kits.size(), LevelTracks().size());
  EXPECT_EQ(openings.size(), LevelTracks().size());
}

}  // namespace
