#!/usr/bin/env bash
# Peak resident memory of the running game while a stereo music track plays
# (the credits roll's), under a private Xvfb with software rendering:
#   tools/measure_game_memory.sh GAME_BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export game
game=$(realpath "$1")
export here

measure() {
  source "$here/tests/e2e/drive_game.sh"
  start_game "$game"
  sleep 5
  press i
  sleep 10
  grep -E 'VmHWM|VmRSS' "/proc/$game_pid/status"
  close_window
  wait_for_game
}
export -f measure
"$here/tests/support/with_xvfb.sh" --wm bash -c measure
