/*
 * Runs the credits screen on the headless platform from the shared game fixture and checks what it
 * returns, the sound calls in the platform log and the draws it leaves in each frame. Each test
 * installs an OnFlip callback that looks at the frame just shown and may hold a key or post a
 * close request at a chosen flip, then calls CreditsScreen once. Flips are counted from 1, so the
 * entry a callback records at flip n lands at index n - 1.
 */
#include "screens/title/credits_screen.h"

#include "art/sprite_catalogue.h"
#include "game/sound_slots.h"
#include "tests/game/game_fixture.h"

namespace vantrell {
namespace {

using Log = std::vector<std::string>;
using testing::DrawsOf;

class CreditsScreenTest : public testing::GameFixture {
 protected:
  // The credits screen is entered here without the title running first, so no sprite would exist
  // for DrawsOf to find unless the catalogue is created up front.
  CreditsScreenTest() {
    // The sprites the title would have built.
    for (const SpriteInfo& sprite : SpriteCatalogue) {
      platform.SpriteCreate(sprite.id, sprite.width, sprite.height);
    }
  }

  // Every shown frame's draw of one item's sprite.
  std::vector<HeadlessPlatform::Draw> Track(int sprite, int frames) {
    // seen[i] is the draw from flip i + 1, and after the close at flip `frames` it holds exactly
    // `frames` entries. The at(0) call throws, and so fails the test, in any frame where the
    // sprite was not drawn.
    std::vector<HeadlessPlatform::Draw> seen;
    OnFlip([&, sprite, frames](int flip) {
      seen.push_back(DrawsOf(platform.LastFrame(), sprite).at(0));
      if (flip == frames) platform.PostEvent(CloseRequestEvent);
    });
    CreditsScreen(game);
    return seen;
  }
};

TEST_F(CreditsScreenTest, EntryStopsTheTitleMusicAndStartsTheCreditsMusic) {
  // One flip is enough for the entry sequence and a full first frame.
  CloseAtFlip(1);
  EXPECT_EQ(CreditsScreen(game), ScreenId::EndProgram);
  EXPECT_EQ(state.runtimeReady, 1);
  EXPECT_EQ(platform.log, (Log{"SoundStop 4", "SoundLoadFromMemoryEx 13", "SoundSetVolume 13 79",
                               "SoundPlay 13"}));
  // Stars, then the 18 items.
  EXPECT_EQ(platform.LastFrame().draws.size(), 21u + 41u + 102u + 18u);
}

TEST_F(CreditsScreenTest, WithMusicOffNoMusicIsTouched) {
  state.musicEnabled = 0;
  CloseAtFlip(1);
  CreditsScreen(game);
  EXPECT_TRUE(platform.log.empty());
}

TEST_F(CreditsScreenTest, AnItemFadesByItsHeightAlone) {
  const auto seen = Track(CreditCodingSprite, 1000);
  std::map<int, int> alphaAtY;
  // Index 0 is left out so that its y of 815 does not enter the map. Later frames at the same
  // height overwrite earlier ones; this only matters at the resting y of -41.
  for (std::size_t frame = 1; frame < seen.size(); ++frame)
    alphaAtY[seen[frame].y] = seen[frame].alpha;
  EXPECT_EQ(seen[0].y, 815);
  EXPECT_EQ(seen[0].alpha, 1) << "every item starts at alpha 1";
  const std::pair<int, int> curve[] = {{814, 0},   {725, 0},   {724, 2},   {600, 158}, {500, 240},
                                       {475, 254}, {474, 255}, {342, 255}, {210, 255}, {209, 254},
                                       {100, 173}, {0, 59},    {-40, 2},   {-41, 0}};
  // at() throws when no frame stood at that height, so the table also checks that the item passed
  // every listed y. It samples the fade-in band from 724 to 475, the full band from 474 to 210 and
  // the fade-out from 209 to -40.
  for (const auto& [y, alpha] : curve) EXPECT_EQ(alphaAtY.at(y), alpha) << "y " << y;
  EXPECT_EQ(seen.back().y, -41) << "item 1 stops at -41";
}

TEST_F(CreditsScreenTest, ThePicturesRiseSideBySideAndTheOthersStopAt75Up) {
  std::vector<std::pair<HeadlessPlatform::Draw, HeadlessPlatform::Draw>> pictures;
  OnFlip([&](int flip) {
    const auto& frame = platform.LastFrame();
    pictures.emplace_back(DrawsOf(frame, InspirationPictureSprite1).at(0),
                          DrawsOf(frame, InspirationPictureSprite2).at(0));
    if (flip == 6300) platform.PostEvent(CloseRequestEvent);
  });
  CreditsScreen(game);
  for (const auto& [left, right] : pictures) {
    ASSERT_EQ(left.y, right.y);
    ASSERT_EQ(left.alpha, right.alpha);
    ASSERT_EQ(left.x, 52);
    ASSERT_EQ(right.x, 450);
  }
  EXPECT_EQ(pictures.back().first.y, -75);
  EXPECT_EQ(pictures.back().first.alpha, 0);
}

TEST_F(CreditsScreenTest, TheTaglineFadesLikeTheInspirationHeading197FramesLater) {
  std::vector<int> heading, tagline;
  OnFlip([&](int flip) {
    heading.push_back(DrawsOf(platform.LastFrame(), CreditInspirationSprite).at(0).alpha);
    tagline.push_back(DrawsOf(platform.LastFrame(), MakerTaglineSprite).at(0).alpha);
    if (flip == 6200) platform.PostEvent(CloseRequestEvent);
  });
  CreditsScreen(game);
  // The frame + 197 bound keeps the tagline index inside the recorded frames. Index 0 is skipped,
  // as in the fade test.
  for (std::size_t frame = 1; frame + 197 < heading.size(); ++frame) {
    ASSERT_EQ(tagline[frame + 197], heading[frame]) << frame;
  }
}

// No close is posted, so the screen has to end by itself.
TEST_F(CreditsScreenTest, TheRollRestartsOnceAndTheScreenTimesOutAfter16898Frames) {
  std::vector<HeadlessPlatform::Draw> coding;
  OnFlip([&](int) { coding.push_back(DrawsOf(platform.LastFrame(), CreditCodingSprite).at(0)); });
  EXPECT_EQ(CreditsScreen(game), ScreenId::TitleScreen);
  EXPECT_EQ(platform.flips, 16898);
  EXPECT_EQ(state.journeyProgress, 16899);
  // The index is one less than the frame: coding[8419] is frame 8420, the last one of the first
  // pass.
  EXPECT_EQ(coding[8419].y, -41);
  EXPECT_EQ(coding[8420].y, 815) << "frame 8421 shows the roll from the start";
  EXPECT_EQ(coding[8420].alpha, 1);
  // The second pass starts from RollFrame 70, so it restarts at progress 16772.
  EXPECT_EQ(coding[16771].y, 815);
  // Over 126 frames, from index 16771 to 16897, the item rose 126 pixels, one per frame.
  EXPECT_EQ(coding[16897].y, 815 - 126);
  // Only the last four calls are compared. They end with SoundStop 13, the credits music.
  EXPECT_EQ(LogFrom(platform.log.size() - 4),
            (Log{"SoundLoadFromMemory 1", "SoundSetVolume 1 12", "SoundPlay 1", "SoundStop 13"}));
}

TEST_F(CreditsScreenTest, EscapeOrBackspacePausesStopsTheMusicAndClicks) {
  // The fixture's platform is shared by both runs, so the log and the held keys are reset around
  // each one.
  for (int key : {Key::Escape, Key::Backspace}) {
    platform.log.clear();
    OnFlip([&, key](int flip) {
      if (flip == 3) platform.Hold(key);
    });
    platform.ReleaseAll();
    EXPECT_EQ(CreditsScreen(game), ScreenId::TitleScreen);
    // LogFrom(4) skips the four entry calls seen in the first test: SoundStop 4,
    // SoundLoadFromMemoryEx 13, SoundSetVolume 13 79 and SoundPlay 13.
    EXPECT_EQ(LogFrom(4), (Log{"DelayMs 199", "SoundStop 13", "SoundLoadFromMemory 23",
                               "SoundSetVolume 23 8", "SoundPlay 23"}));
    platform.ReleaseAll();
  }
}

}  // namespace
}  // namespace vantrell
