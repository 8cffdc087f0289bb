#!/usr/bin/env bash
# The running game's share of one CPU core, on the title and while level 1
# plays, under a private Xvfb:
#   tools/measure_game_cpu.sh [--plain] GAME_BINARY [SECONDS]
# By default SDL's software renderer and silent sound driver are named, as
# in the tests. --plain starts the game as a player would, with no SDL_
# variable at all, so that it picks its way of drawing itself; it then also
# says the game's threads and peak resident memory on the title.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
plain=0
if [[ "${1:-}" == "--plain" ]]; then
  plain=1
  shift
fi
export game seconds here plain
game=$(realpath "$1")
seconds=${2:-20}

measure() {
  source "$here/tests/e2e/drive_game.sh"
  if ((plain)); then
    for variable in $(compgen -v SDL_); do unset "$variable"; done
  fi
  # User and system time of the game so far, in clock ticks.
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
  share() {  # share LABEL: the game's CPU share over the next $seconds
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v l="$1" \
      'BEGIN { printf "%s: %.1f %% of one core\n", l, 100 * t / hz / s }'
  }
  resources() {  # resources LABEL: threads and peak resident memory so far
    awk -v l="$1" '/^Threads:/ { threads = $2 } /^VmHWM:/ { peak = $2 }
      END { printf "%s: %d threads, %.0f MB peak resident\n", l, threads, peak / 1024 }' \
      "/proc/$game_pid/status"
  }
  start_game "$game"
  sleep 6
  share "the title"
  ((plain)) && resources "the title"
  press Return
  sleep 2
  share "level 1 in play"
  grep -E 'VmHWM' "/proc/$game_pid/status"
  kill "$game_pid"
}
export -f measure
"$here/tests/support/with_xvfb.sh" --wm bash -c measure
