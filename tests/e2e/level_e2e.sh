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

failures=0
passes=0
check() {
  if eval "$2"; then
    echo "ok: $1"
    passes=$((passes + 1))
  else
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
  fi
}

readonly patience_s=30
readonly level_caption='^ Level 1 - Mercury     TopScore: '
sprites="$source_dir/assets/sprites"
shows() {  # shows SHOT SPRITE_FILE X Y: the sprite is wholly there
  local share
  share=$("$source_dir/tests/e2e/match_sprite.py" "$1" "$sprites/$2" "$3" "$4")
  awk -v s="$share" 'BEGIN { exit !(s >= 0.98) }'
}

# The game's window whatever its caption, and the caption it shows.
any_window() {
  local windows
  windows=$(timeout "$window_wait_s" xdotool search --sync --all --onlyvisible \
    --pid "$game_pid" --name '.') || return 1
  echo "${windows%%$'\n'*}"
}
caption() {
  local window
  window=$(any_window) || return 1
  x_tool xdotool getwindowname "$window"
}
in_level() { [[ "$(caption)" =~ $level_caption ]]; }
focus_any() {
  local window
  window=$(any_window) || return 1
  x_tool xdotool windowactivate --sync "$window" 2>/dev/null ||
    x_tool xdotool windowfocus --sync "$window"
}
tap() {
  focus_any || return 1
  x_tool xdotool keydown "$1" sleep "$key_tap_s" keyup "$1"
}
on_title() { [[ "$(caption)" == " Vantrell" ]]; }
level_shot() {
  local window
  window=$(any_window) || return 1
  x_tool import -window "$window" "$1"
}
# eventually CONDITION [SHOT]: looks again, with a fresh screenshot when one
# is named, until CONDITION holds.
eventually() {
  local deadline=$((SECONDS + patience_s))
  while ((SECONDS < deadline)); do
    if [[ -z "${2:-}" ]] || level_shot "$2"; then
      eval "$1" && return 0
    fi
    sleep 0.3
  done
  return 1
}

# Return is held until the level shows: held into the level it only fires.
start_game "$game"
eventually on_title
hold Return
check "Return on the title starts level 1 with its caption" 'eventually in_level'
let_go Return
check "the ship stands at (40, 260)" \
  'eventually "shows \"$work/level.png\" 010-PlayerShip.png 40 260" "$work/level.png"'
check "the score shows 0 at (671, 571)" 'shows "$work/level.png" 022-DigitSprite0.png 671 571'
# The display fades in over the first 400 frames.
check "the progress ruler stands at (301, 572) once faded in" \
  'eventually "shows \"$work/level.png\" 086-ProgressRuler.png 301 572" "$work/level.png"'
check "five hearts from (16, 569)" \
  'shows "$work/level.png" 016-LifeIcon.png 16 569 && shows "$work/level.png" 016-LifeIcon.png 116 569'

# Escape held on the title would end the program, so it is tapped, and
# tapped again only while the level still shows.
back_to_title() {
  local tries
  for tries in 1 2 3; do
    in_level || break
    tap Escape
    eventually on_title && return 0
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
eventually on_title
hold Return
eventually in_level
let_go Return
focus_any
close_window
wait_for_game
status=$?
check "closing the window during the level ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
