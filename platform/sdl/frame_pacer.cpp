/*
 * Decides the sleep after each present so that frames begin at least one period apart, unless the
 * present itself lasted about a period.
 */
#include "platform/sdl/frame_pacer.h"

namespace vantrell::sdl {

void FramePacer::Reset(Clock::duration period) {
  period_ = period;
  hasPreviousFrame_ = false;
}

FramePacer::Clock::duration FramePacer::SleepAfterPresent(Clock::time_point presentEnd) {
  Clock::duration sleep{0};
  if (hasPreviousFrame_) {
    const Clock::duration frameLength = presentEnd - previousFrameEnd_;
    // At a 16.67 ms period, a 10 ms frame gets 6.67 ms of sleep; a 15.5 ms frame reaches 93
    // percent and gets none.
    const bool presentWaitedForRetrace = frameLength * 100 >= period_ * FullFramePercent;
    if (!presentWaitedForRetrace) sleep = period_ - frameLength;
  }
  previousFrameEnd_ = presentEnd + sleep;
  hasPreviousFrame_ = true;
  return sleep;
}

}  // namespace vantrell::sdl
