#!/usr/bin/env bash
# The running game's share of one CPU core, on the title and while level 1
# plays, under a private Xvfb with software rendering:
#   tools/measure_game_cpu.sh GAME_BINARY [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export game seconds here
game=$(realpath "$1")
seconds=${2:-20}

measure() {
  source "$here/tests/e2e/drive_game.sh"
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
  start_game "$game"
  sleep 6
  share "the title"
  press Return
  sleep 2
  share "level 1 in play"
  grep -E 'VmHWM' "/proc/$game_pid/status"
  kill "$game_pid"
}
export -f measure
"$here/tests/support/with_xvfb.sh" --wm bash -c measure
