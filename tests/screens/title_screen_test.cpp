/*
 * Drives the title screen on the headless platform. Stubs stand in for the screens the title can
 * hand over to. RunTitle's flip callback records the menu pointer's y and alpha, releases every
 * key, holds the keys listed for that flip and posts a close at closeAtFrame. Because of this, a
 * key listed at flip n is read by the title's key step in the next frame, so the pointer entry for
 * frame n + 1 is the first that can show its effect. The tests check the id TitleScreen returns,
 * the platform log, the draws and the GameState fields the title writes.
 */
#include "screens/title/title_screen.h"

#include "art/sprite_catalogue.h"
#include "platform/numeric.h"
#include "tests/game/game_fixture.h"

namespace vantrell {
namespace {

using Log = std::vector<std::string>;
using testing::DrawsOf;

// Stand-ins for the screens the title hands over to that are built elsewhere.
ScreenId Stub(Game&) {
  // Returning EndProgram at once keeps any run that reaches one of these screens short.
  return ScreenId::EndProgram;
}

class TitleScreenTest : public testing::GameFixture {
 protected:
  TitleScreenTest() {
    // Only these three are stubbed. The credits and title screens keep whatever entries the
    // fixture gives them.
    screens[ScreenId::LevelMercury] = Stub;
    screens[ScreenId::HighScoreScreen] = Stub;
    screens[ScreenId::LoadHighScores] = Stub;
  }

  // The pointer (y, alpha) of every shown frame.
  std::vector<std::pair<int, int>> pointer;
  // Keys held for the key step of the given frames.
  std::map<int, std::vector<int>> keysAtFrame;
  // A close at flip 2000 ends tests that set no close frame of their own before they can run for
  // ever.
  int closeAtFrame = 2000;

  ScreenId RunTitle() {
    OnFlip([this](int flip) {
      const auto draws = DrawsOf(platform.LastFrame(), MenuPointerSprite);
      // The entry is recorded only when the pointer is drawn exactly once. Tests that index
      // `pointer` by frame therefore rely on it being drawn in every frame.
      if (draws.size() == 1) pointer.emplace_back(draws[0].y, draws[0].alpha);
      // Releasing every key first turns each listed key into a press that lasts one frame, unless
      // it is listed again for the following flips.
      platform.ReleaseAll();
      for (int key : keysAtFrame[flip]) platform.Hold(key);
      if (flip == closeAtFrame) platform.PostEvent(CloseRequestEvent);
    });
    return TitleScreen(game);
  }
};

TEST_F(TitleScreenTest, FirstEntryOpensACentredWindowStartsTheServicesAndTheMusic) {
  closeAtFrame = 1;
  EXPECT_EQ(RunTitle(), ScreenId::EndProgram);
  // The default saved position gives no position, so the window opens centred.
  EXPECT_EQ(platform.WindowOpenedAt(), std::nullopt);
  EXPECT_EQ(platform.Title(), u" Vantrell");
  // On a first entry, with runtimeReady still 0, the services are started between opening the
  // window and opening the screen, and the title music (sound 4) is started after that.
  EXPECT_EQ(platform.log, (Log{"WindowOpen 0", "ScreenInit", "KeyboardInit", "SoundInit",
                               "SoundOggDecoderEnable", "ScreenOpenInWindow",
                               "SoundLoadFromMemoryEx 4", "SoundSetVolume 4 84", "SoundPlay 4"}));
  EXPECT_EQ(state.shipEnergy, 200);
  ASSERT_NE(platform.Sprite(RowArrowSprite), nullptr) << "all 173 sprites are built";
}

TEST_F(TitleScreenTest, ThePictureFadesInOverTheFirst255Frames) {
  std::vector<int> logoAlpha;
  closeAtFrame = 300;
  OnFlip([&](int flip) {
    logoAlpha.push_back(DrawsOf(platform.LastFrame(), MakerLogoSprite).at(0).alpha);
    if (flip == closeAtFrame) platform.PostEvent(CloseRequestEvent);
  });
  TitleScreen(game);
  // The alpha goes up by one a frame, from 1 at index 0 to 255 at index 254, and then stays at
  // 255.
  EXPECT_EQ(logoAlpha[0], 1);
  EXPECT_EQ(logoAlpha[254], 255);
  EXPECT_EQ(logoAlpha[299], 255);
  const auto& frame = platform.LastFrame();
  // Stars first, then the picture in its order, the lettering last.
  EXPECT_EQ(frame.draws.size(), 10u + 21u + 59u + 9u);
  EXPECT_EQ(frame.draws[90].sprite, MakerLogoSprite);
  // The lettering comes last, at x 247, y 110 and full alpha.
  EXPECT_EQ(frame.draws.back(), (HeadlessPlatform::Draw{TitleLetteringSprite, 247, 110, 255}));
  EXPECT_EQ(DrawsOf(frame, SoundOnIconSprite).size(), 1u);
  EXPECT_TRUE(DrawsOf(frame, SoundOffIconSprite).empty());
}

TEST_F(TitleScreenTest, OneDownMovesThePointerToItem2In43Frames) {
  keysAtFrame[10] = {Key::Down};
  closeAtFrame = 70;
  RunTitle();
  // Down is held at flip 10, so frames 1 to 10 (indices 0 to 9) still show the pointer resting at
  // 205.
  for (int frame = 1; frame <= 10; ++frame) EXPECT_EQ(pointer[frame - 1].first, 205);
  EXPECT_EQ(pointer[9].second, 10) << "on item 1 the pointer fades with the picture";
  for (int step = 0; step <= 42; ++step) {
    const auto [y, alpha] = pointer[10 + step];
    // Each frame adds 6 × 0.334 = 2.004 pixels. At step 42 that gives 205 + 84.168, which becomes
    // 289, and the next frame rests at 291.
    EXPECT_EQ(y, DoubleToInt(205 + 0.334 * (6 * step))) << step;
    EXPECT_EQ(alpha, 255);
  }
  EXPECT_EQ(pointer[10].first, 205);
  EXPECT_EQ(pointer[52].first, 289);
  EXPECT_EQ(pointer[53].first, 291) << "at rest on item 2";
  EXPECT_EQ(pointer[69].first, 291);
}

TEST_F(TitleScreenTest, HoldingDownCarriesThePointerToItem3AndUpBringsItBack) {
  // Down held from frame 1 to frame 120 chains the moves with no frame at rest between them. Up
  // held from frame 200 to frame 300 brings the pointer back step by step.
  for (int frame = 1; frame <= 120; ++frame) keysAtFrame[frame] = {Key::Down};
  for (int frame = 200; frame <= 300; ++frame) keysAtFrame[frame] = {Key::Up};
  closeAtFrame = 400;
  RunTitle();
  EXPECT_EQ(pointer[43].first, 289) << "the last frame of the first move";
  EXPECT_EQ(pointer[44].first, 290) << "the second move starts without a stop";
  EXPECT_EQ(pointer[86].first, 379);
  EXPECT_EQ(pointer[87].first, 381);
  EXPECT_EQ(pointer[199].first, 381) << "at rest on item 3";
  EXPECT_EQ(pointer[200].first, 381) << "state 4 starts at item 3";
  // Moving up mirrors moving down: 381 becomes 292 after 43 frames, and 290 is both the rest on
  // item 2 and the start of the move up to item 1.
  EXPECT_EQ(pointer[242].first, 292);
  EXPECT_EQ(pointer[243].first, 290) << "resting on item 2 again, then up to item 1";
  EXPECT_EQ(pointer[285].first, 206);
  EXPECT_EQ(pointer[286].first, 205);
  EXPECT_EQ(pointer[286].second, 255) << "back on item 1 the pointer takes the picture's alpha";
}

TEST_F(TitleScreenTest, UpOnItem1AndArrowsDuringAMoveDoNothing) {
  // Up at flip 5 meets item 1 and is ignored. Down at flip 10 starts a move, and the keys at flips
  // 20 and 30 fall inside that 43-frame move.
  keysAtFrame[5] = {Key::Up};
  keysAtFrame[10] = {Key::Down};
  keysAtFrame[20] = {Key::Up};
  keysAtFrame[30] = {Key::Down, Key::Up};
  closeAtFrame = 60;
  RunTitle();
  EXPECT_EQ(pointer[5].first, 205);
  EXPECT_EQ(pointer[53].first, 291) << "the move went on to item 2 and rests there";
}

TEST_F(TitleScreenTest, DownAndUpTogetherOnARestingItem2MoveDown) {
  keysAtFrame[1] = {Key::Down};
  keysAtFrame[60] = {Key::Down, Key::Up};
  closeAtFrame = 62;
  RunTitle();
  // 290 is the first frame of the move from item 2 toward item 3, the same value the held-Down
  // test shows, so Down won over Up.
  EXPECT_EQ(pointer[60].first, 290);
}

TEST_F(TitleScreenTest, SelectKeysFollowThePointer) {
  struct Case {
    const char* what;
    std::map<int, std::vector<int>> keys;
    ScreenId handedTo;
    const char* pause;
  };
  // Item 1 hands over to LevelMercury after a 1 ms pause, and every other choice pauses 100 ms.
  // Return during a move selects the item the pointer is heading for, and Down pressed together
  // with Return on item 1 already counts as item 2.
  const Case cases[] = {
      {"Return on item 1", {{3, {Key::Return}}}, ScreenId::LevelMercury, "DelayMs 1"},
      {"Space on item 1", {{3, {Key::Space}}}, ScreenId::LevelMercury, "DelayMs 1"},
      {"Right Ctrl on item 1", {{3, {Key::RightCtrl}}}, ScreenId::LevelMercury, "DelayMs 1"},
      {"Down and Return together on item 1",
       {{3, {Key::Down, Key::Return}}},
       ScreenId::HighScoreScreen,
       "DelayMs 100"},
      {"Return while moving to item 2",
       {{3, {Key::Down}}, {20, {Key::Return}}},
       ScreenId::HighScoreScreen,
       "DelayMs 100"},
      {"Return while moving to item 3",
       {{3, {Key::Down}}, {50, {Key::Down}}, {60, {Key::Return}}},
       ScreenId::CreditsScreen,
       "DelayMs 100"},
      {"H", {{3, {Key::H}}}, ScreenId::HighScoreScreen, "DelayMs 100"},
      {"I", {{3, {Key::I}}}, ScreenId::CreditsScreen, "DelayMs 100"},
      {"C", {{3, {Key::C}}}, ScreenId::CreditsScreen, "DelayMs 100"},
  };
  for (const Case& c : cases) {
    // Each case gets its own platform, state and game, so no keys, log or pointer position carry
    // over between cases. The fixture's screens are shared.
    HeadlessPlatform platform(1);
    GameState state{};
    SetStartValues(state);
    Game game{platform, state, screens};
    const auto keys = c.keys;
    // This callback goes on the platform directly and uses p.flips, so it releases and holds keys
    // the way RunTitle does but records nothing.
    platform.onFlip = [&keys](HeadlessPlatform& p, const HeadlessPlatform::Frame&) {
      p.ReleaseAll();
      if (auto found = keys.find(p.flips); found != keys.end()) {
        for (int key : found->second) p.Hold(key);
      }
    };
    EXPECT_EQ(TitleScreen(game), c.handedTo) << c.what;
    // The pause comes last in the log, right before the hand-over.
    EXPECT_EQ(platform.log.back(), c.pause) << c.what;
  }
}

TEST_F(TitleScreenTest, SelectWhileMovingUpDoesNothing) {
  keysAtFrame[1] = {Key::Down};
  // Up at flip 60 starts the move back from item 2, and Return at flip 70 falls inside that move.
  // The title runs on until the close at flip 80.
  keysAtFrame[60] = {Key::Up};
  keysAtFrame[70] = {Key::Return};
  closeAtFrame = 80;
  EXPECT_EQ(RunTitle(), ScreenId::EndProgram);
}

TEST_F(TitleScreenTest, EscapeClicksPausesAndEndsTheProgram) {
  // Main has to find the real title screen under its id to run it.
  screens[ScreenId::TitleScreen] = TitleScreen;
  OnFlip([&](int flip) {
    if (flip == 4) platform.Hold(Key::Escape);
  });
  EXPECT_EQ(Main(platform, screens), 0);
  // The click (sound 23) plays and the 199 ms pause follows it. Then the services shut down in
  // this order, and no fifth frame is shown.
  const Log expected = {"SoundLoadFromMemory 23",
                        "SoundSetVolume 23 8",
                        "SoundPlay 23",
                        "DelayMs 199",
                        "SoundShutDown",
                        "KeyboardShutDown",
                        "ScreenShutDown",
                        "WindowShutDown",
                        "FileShutDown"};
  EXPECT_EQ(LogFrom(platform.log.size() - expected.size()), expected);
  EXPECT_EQ(platform.flips, 4);
}

TEST_F(TitleScreenTest, HoldingMTogglesTheMusicInEveryFrame) {
  keysAtFrame[5] = keysAtFrame[6] = keysAtFrame[7] = {Key::M};
  closeAtFrame = 8;
  // Nine is the length of the first-entry log in the first test.
  const std::size_t entryCalls = 9;
  RunTitle();
  // Holding M for three frames toggles the music three times, stop, play and stop, with a 121 ms
  // pause after each, so it ends switched off.
  EXPECT_EQ(LogFrom(entryCalls), (Log{"SoundStop 4", "DelayMs 121", "SoundPlay 4", "DelayMs 121",
                                      "SoundStop 4", "DelayMs 121"}));
  EXPECT_EQ(state.musicEnabled, 0);
  EXPECT_EQ(DrawsOf(platform.LastFrame(), SoundOffIconSprite).size(), 1u);
}

TEST_F(TitleScreenTest, EntryStopsTheMusicEarlierScreensLeftPlaying) {
  // With runtimeReady already set, the service start calls are missing from the log.
  state.runtimeReady = 1;
  state.levelMusicNumber = 3;
  state.scoreMusicPlaying = 1;
  closeAtFrame = 1;
  RunTitle();
  EXPECT_EQ(platform.log, (Log{"WindowOpen 0", "SoundStop 11", "SoundStop 16", "ScreenOpenInWindow",
                               "SoundLoadFromMemoryEx 4", "SoundSetVolume 4 84", "SoundPlay 4"}));
  EXPECT_EQ(state.levelMusicNumber, 0);
  EXPECT_EQ(state.scoreMusicPlaying, 0);
}

TEST_F(TitleScreenTest, WithMusicOffNothingIsStoppedOrStartedAndTheOffIconShows) {
  state.runtimeReady = 1;
  state.musicEnabled = 0;
  state.levelMusicNumber = 3;
  state.scoreMusicPlaying = 1;
  closeAtFrame = 1;
  RunTitle();
  EXPECT_EQ(platform.log, (Log{"WindowOpen 0", "ScreenOpenInWindow"}));
  // With the music off no sound call is made, but scoreMusicPlaying is still cleared.
  EXPECT_EQ(state.scoreMusicPlaying, 0);
  EXPECT_EQ(DrawsOf(platform.LastFrame(), SoundOffIconSprite).size(), 1u);
}

TEST_F(TitleScreenTest, TheWindowReopensWhereItWasLastSeen) {
  struct Case {
    int savedX, savedY;
    std::optional<WindowPosition> opened;
  };
  const Case cases[] = {
      {-1, -1, std::nullopt}, {100, 50, WindowPosition{100, 50}}, {-1, 20, WindowPosition{-1, 20}}};
  for (const Case& c : cases) {
    state.savedWindowX = c.savedX;
    state.savedWindowY = c.savedY;
    closeAtFrame = 1;
    RunTitle();
    ASSERT_EQ(platform.WindowOpenedAt().has_value(), c.opened.has_value());
    if (c.opened) {
      EXPECT_EQ(platform.WindowOpenedAt()->left, c.opened->left);
      EXPECT_EQ(platform.WindowOpenedAt()->top, c.opened->top);
    }
  }
  closeAtFrame = 3;
  OnFlip([&](int flip) {
    // A move at flip 2 is written into the saved position before the run ends.
    if (flip == 2) platform.MoveWindow(30, 40);
    if (flip == closeAtFrame) platform.PostEvent(CloseRequestEvent);
  });
  TitleScreen(game);
  EXPECT_EQ(state.savedWindowX, 30);
  EXPECT_EQ(state.savedWindowY, 40);
}

// The save routine comes back into the title's frame, which goes on where it
// was; a cancelled save hands over to a new title.
struct SaveStub {
  // These are static because Save has to be a plain function that the screen table can hold.
  static inline SaveOutcome outcome = SaveOutcome::Returned;
  static inline int calls = 0;
  static SaveOutcome Save(Game&) {
    ++calls;
    return outcome;
  }
};

TEST_F(TitleScreenTest, SReleasedSavesAndTheFrameGoesOn) {
  screens.saveHighScores = SaveStub::Save;
  SaveStub::calls = 0;
  SaveStub::outcome = SaveOutcome::Returned;
  // M is held at flips 5 and 6 and S only at flip 5. S takes effect when it is released, in the
  // frame that reads flip 6's keys.
  keysAtFrame[5] = {Key::S, Key::M};
  keysAtFrame[6] = {Key::M};
  std::vector<int> logoAlpha;
  closeAtFrame = 8;
  OnFlip([&](int flip) {
    logoAlpha.push_back(DrawsOf(platform.LastFrame(), MakerLogoSprite).at(0).alpha);
    platform.ReleaseAll();
    for (int key : keysAtFrame[flip]) platform.Hold(key);
    if (flip == 6) platform.MoveWindow(7, 8);
    if (flip == closeAtFrame) platform.PostEvent(CloseRequestEvent);
  });
  EXPECT_EQ(TitleScreen(game), ScreenId::EndProgram);
  EXPECT_EQ(SaveStub::calls, 1);
  // The logo alpha counts on from 1 to 8 without starting over, which shows the save came back
  // into the same frame rather than a new title entry.
  EXPECT_EQ(logoAlpha, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // After the save the same frame's remaining keys (M) and the position store run.
  EXPECT_EQ(LogFrom(9),
            (Log{"SoundStop 4", "DelayMs 121", "DelayMs 500", "SoundPlay 4", "DelayMs 121"}));
  // The window move made at flip 6 is stored after the save has returned.
  EXPECT_EQ(state.savedWindowX, 7);

  SaveStub::outcome = SaveOutcome::HandOverToTitle;
  // The saved keys map is replaced, so only S at flip 2 is pressed. It is released at flip 3, and
  // the cancelled outcome makes the title return TitleScreen.
  keysAtFrame = {{2, {Key::S}}};
  closeAtFrame = 100;
  EXPECT_EQ(RunTitle(), ScreenId::TitleScreen);
}

TEST_F(TitleScreenTest, LReleasedLoadsTheTable) {
  keysAtFrame[2] = {Key::L};
  EXPECT_EQ(RunTitle(), ScreenId::LoadHighScores);
  // A 500 ms pause comes before the hand-over, the same as after a save.
  EXPECT_EQ(platform.log.back(), "DelayMs 500");
  EXPECT_EQ(platform.flips, 3) << "L acts when it is released";
}

TEST_F(TitleScreenTest, ACloseRequestAmongOtherEventsEndsTheProgramBeforeDrawing) {
  screens[ScreenId::TitleScreen] = TitleScreen;
  OnFlip([&](int flip) {
    if (flip == 2) {
      // The events on either side of the close request are not close requests, so they have no
      // effect of their own. The close still ends the program before a third frame is drawn.
      platform.PostEvent(3);
      platform.PostEvent(CloseRequestEvent);
      platform.PostEvent(5);
    }
  });
  EXPECT_EQ(Main(platform, screens), 0);
  EXPECT_EQ(platform.flips, 2);
  EXPECT_EQ(platform.log.back(), "FileShutDown");
}

TEST_F(TitleScreenTest, ServicesStartOnceAndEveryEntryRebuildsTheSameSprites) {
  screens[ScreenId::TitleScreen] = TitleScreen;
  // Title, credits (I), back with Escape, the title again, and close.
  std::map<int, HeadlessPlatform::SpriteImage> firstBuild;
  std::map<int, HeadlessPlatform::SpriteImage> secondBuild;
  int titleFrames = 0;
  int creditsFrames = 0;
  platform.onFlip = [&](HeadlessPlatform& p, const HeadlessPlatform::Frame& frame) {
    p.ReleaseAll();
    // Only title frames draw the maker logo, so a frame without it counts as a credits frame.
    if (!DrawsOf(frame, MakerLogoSprite).empty()) {
      ++titleFrames;
      if (titleFrames == 3) {
        for (int sprite = 1; sprite <= SpriteCount; ++sprite)
          firstBuild[sprite] = *p.Sprite(sprite);
        p.Hold(Key::I);
      }
      if (titleFrames == 4) {
        for (int sprite = 1; sprite <= SpriteCount; ++sprite)
          secondBuild[sprite] = *p.Sprite(sprite);
        p.PostEvent(CloseRequestEvent);
      }
    } else if (++creditsFrames == 2) {
      p.Hold(Key::Escape);
    }
  };
  EXPECT_EQ(Main(platform, screens), 0);
  // The services are started only once, while the window and the screen are opened again on each
  // entry.
  EXPECT_EQ(platform.Count("ScreenInit"), 1);
  EXPECT_EQ(platform.Count("SoundInit"), 1);
  EXPECT_EQ(platform.Count("ScreenOpenInWindow"), 2);
  EXPECT_EQ(platform.WindowOpenCount(), 2);
  EXPECT_EQ(creditsFrames, 2);
  ASSERT_EQ(secondBuild.size(), static_cast<std::size_t>(SpriteCount));
  EXPECT_TRUE(secondBuild == firstBuild);
}

}  // namespace
}  // namespace vantrell
