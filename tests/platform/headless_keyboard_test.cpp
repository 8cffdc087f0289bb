#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace vantrell {
namespace {

// The keyboard contract both back ends keep: KeyDown tests the frame's
// snapshot; KeyReleased reports a release once, and only when an earlier call
// saw the key held.
TEST(HeadlessKeyboard, KeyDownReadsTheSnapshotOnly) {
  HeadlessPlatform platform;
  platform.Hold(Key::M);
  EXPECT_FALSE(platform.KeyDown(Key::M)) << "not polled yet";
  platform.KeyboardPoll();
  EXPECT_TRUE(platform.KeyDown(Key::M));
  platform.Release(Key::M);
  EXPECT_TRUE(platform.KeyDown(Key::M)) << "the snapshot holds until the next poll";
  platform.KeyboardPoll();
  EXPECT_FALSE(platform.KeyDown(Key::M));
}

TEST(HeadlessKeyboard, KeyReleasedReportsOnceAndOnlyAfterBeingSeenHeld) {
  HeadlessPlatform platform;
  auto frame = [&](bool held) {
    held ? platform.Hold(Key::S) : platform.Release(Key::S);
    platform.KeyboardPoll();
    return platform.KeyReleased(Key::S);
  };
  EXPECT_FALSE(frame(true));
  EXPECT_FALSE(frame(true));
  EXPECT_TRUE(frame(false));
  EXPECT_FALSE(frame(false)) << "reported once";

  // Held while nobody asked: the release is not reported.
  platform.Hold(Key::S);
  platform.KeyboardPoll();
  platform.Release(Key::S);
  platform.KeyboardPoll();
  EXPECT_FALSE(platform.KeyReleased(Key::S));
}

TEST(HeadlessKeyboard, NoKeyIsHeldWhileTheWindowIsNotInFront) {
  HeadlessPlatform platform;
  platform.Hold(Key::Escape);
  platform.SetFocused(false);
  platform.KeyboardPoll();
  EXPECT_FALSE(platform.KeyDown(Key::Escape));
  EXPECT_FALSE(platform.KeyDown(-1));
  EXPECT_FALSE(platform.KeyDown(Key::Count));
}

}  // namespace
}  // namespace vantrell
