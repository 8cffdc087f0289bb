#!/usr/bin/env bash
# The real game in a real X window plays its first level: Return on the
# title starts Mercury, whose caption and picture show the ship and the
# head-up display where they belong; Escape goes back to the title; and a
# close request in the middle of the level ends the program with exit code 0.
#
#   level_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

readonly level_caption='^ Level 1 - Mercury     TopScore: '
caption() {
  local window
  window=$(game_window) || return 1
  x_tool xdotool getwindowname "$window"
}
in_level() { [[ "$(caption)" =~ $level_caption ]]; }
on_title() { [[ "$(caption)" == " Vantrell" ]]; }

# Return is held until the level shows: held into the level it only fires.
start_game "$game"
wait_until on_title
hold Return
check "Return on the title starts level 1 with its caption" 'wait_until in_level'
let_go Return
check "the ship stands at (40, 260)" \
  'eventually "$work/level.png" "shows \"$work/level.png\" 010-PlayerShip.png 40 260"'
check "the score shows 0 at (671, 571)" 'shows "$work/level.png" 022-DigitSprite0.png 671 571'
# The display fades in over the first 400 frames.
check "the progress ruler stands at (301, 572) once faded in" \
  'eventually "$work/level.png" "shows \"$work/level.png\" 086-ProgressRuler.png 301 572"'
check "five hearts from (16, 569)" \
  'shows "$work/level.png" 016-LifeIcon.png 16 569 && shows "$work/level.png" 016-LifeIcon.png 116 569'

# Escape held on the title would end the program, so it is tapped, and
# tapped again only while the level still shows: a busy machine may let a
# whole tap pass between two frames, and the game reads the keys once a
# frame. A caption that cannot be read for a moment is looked at again.
back_to_title() {
  local tries
  for tries in 1 2 3 4 5 6; do
    on_title && return 0
    if in_level; then
      press Escape
      local deadline=$((SECONDS + 10))
      while ((SECONDS < deadline)); do
        on_title && return 0
        in_level || break
        sleep 0.3
      done
    else
      sleep 1
    fi
  done
  on_title
}
check "Escape in the level goes back to the title" back_to_title
hold Escape
wait_for_game
status=$?
let_go Escape
check "Escape on the title then ends the program with exit code 0" '[[ $status -eq 0 ]]'

start_game "$game"
wait_until on_title
hold Return
wait_until in_level
let_go Return
focus_game
close_window
wait_for_game
status=$?
check "closing the window during the level ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
