// Keeps the game from running faster than the display where the "wait for
// the vertical retrace" of a present does not wait: a virtual X server
// reports no refresh rate and may present at once. A frame that, present
// included, already lasted about one refresh period waited for a real
// retrace and gets no extra sleep; a shorter one is held back until one
// period after the previous frame ended. There is no catching up: a late
// frame starts the next period from its own end.
#pragma once

#include <chrono>

namespace vantrell::sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The period of a display that does not say its refresh rate.
  static constexpr int AssumedRefreshRate = 60;
  static constexpr Clock::duration PeriodOf(int refreshRate) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
           (refreshRate > 0 ? refreshRate : AssumedRefreshRate);
  }

  explicit FramePacer(Clock::duration period = PeriodOf(0)) : period_(period) {}

  // Starts over with a new period, as for a new drawing area.
  void Reset(Clock::duration period);

  // Called right after a present returned at `presentEnd`; how long to sleep
  // before the frame counts as shown.
  Clock::duration SleepAfterPresent(Clock::time_point presentEnd);

  Clock::duration Period() const { return period_; }

 private:
  // A real retrace wait varies a little from frame to frame, and the
  // reported rate is rounded: a frame this close to a full period waited.
  static constexpr int FullFramePercent = 90;

  Clock::duration period_;
  bool hasPreviousFrame_ = false;
  Clock::time_point previousFrameEnd_{};
};

}  // namespace vantrell::sdl
