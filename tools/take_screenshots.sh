#!/usr/bin/env bash
# Takes screenshots of the title and the credits into a folder, so a person
# can look at them:  tools/take_screenshots.sh GAME_BINARY [FOLDER]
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
  press Escape
  wait_for_game
}
export -f session
export here game folder
"$here/tests/support/with_xvfb.sh" --wm bash -c session
echo "screenshots in $folder"
