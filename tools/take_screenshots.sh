#!/usr/bin/env bash
# Takes screenshots of the title, the credits and the first level in play
# into a folder, so a person can look at them:  tools/take_screenshots.sh GAME_BINARY [FOLDER]
# (`make screenshots` builds the game and writes screenshots/).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "$1")
folder=$(realpath -m "${2:-$here/screenshots}")
mkdir -p "$folder"

session() {
  source "$here/tests/e2e/drive_game.sh"
  start_game "$game"
  sleep 6
  screenshot "$folder/title.png"
  press i
  sleep 8
  screenshot "$folder/credits.png"
  press Escape
  sleep 2
  press Return
  sleep 2
  # The level's window has the level's caption; the ship fires all along.
  local level
  level=$(timeout 10 xdotool search --all --onlyvisible --pid "$game_pid" --name 'Level 1')
  level=${level%%$'\n'*}
  timeout 10 xdotool windowactivate --sync "$level" keydown space
  sleep 12
  import -window "$level" "$folder/level1.png"
  timeout 10 xdotool keyup space
  close_window
  wait_for_game
}
export -f session
export here game folder
"$here/tests/support/with_xvfb.sh" --wm bash -c session
echo "screenshots in $folder"
