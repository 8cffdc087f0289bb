#!/usr/bin/env bash
# SIGTERM or SIGINT while a score-file dialog is open ends the real game as
# closing its window does: the dialog goes as if cancelled, nothing is
# written, and the game exits with code 0 after its ordered shut-down. A
# dialog cancelled by the player leaves SIGTERM ending the game just as
# cleanly. Every case starts the game afresh in an empty folder that is both
# its working folder and its home, so that "nothing written" is checkable.
#
#   signal_in_dialog_e2e.sh GAME_BINARY SOURCE_DIR
#   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
# Absolute: each case starts the game from a folder of its own.
game=$(realpath "$1")
source_dir=$2
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

# The game ends at its next drain of window events: after the loading's
# 508 ms pause, or once the title is built again after a cancelled save, in
# about a second, up to two in a sanitized build. A game that keeps its
# dialog open never ends by itself, so the wait need not be tight to tell
# the two apart, and is not, so that a busy machine does not fail the test.
readonly exit_wait_s=10

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot="$work/shot.png"
title_shown='shows "$shot" 009-TitleLettering.png 247 110'

# Started as a player starts it: a script's background job would otherwise
# ignore SIGINT from the start.
start_in_empty_home() {
  home="$work/home.$1"
  mkdir "$home" && cd "$home" || return 1
  HOME="$home" env --default-signal "$game" &
  game_pid=$!
  cd "$work" || return 1
}

# open_dialog KEY TITLE: the key held until the title has shown a frame with
# it held, then let go (S and L act on release); true once the dialog shows.
open_dialog() {
  screenshot "$shot" || return 1
  local before
  before=$(identify -format '%#' "$shot")
  hold "$1" || return 1
  wait_until 'screenshot "$shot" && [[ "$(identify -format "%#" "$shot")" != "$before" ]]'
  let_go "$1"
  timeout "$patience_s" xdotool search --sync --onlyvisible --name "^$2\$" >/dev/null
}

# press_in_dialog TITLE KEY: the player's key in the dialog; true once the
# dialog has gone.
press_in_dialog() {
  local title=$1 dialog
  dialog=$(timeout "$patience_s" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  [[ -n "$dialog" ]] && x_tool xdotool windowfocus --sync "$dialog" && x_tool xdotool key "$2" &&
    wait_until '! xdotool search --onlyvisible --name "^$title\$" >/dev/null'
}

now() { date +%s.%N; }
seconds_since() {
  awk -v from="$1" -v now="$(now)" 'BEGIN { printf "%.2f", now - from }'
}

# exit_code_within START SECONDS: the game's exit code once it has ended, at
# most SECONDS after START; 124, and the game killed, when it still runs then.
exit_code_within() {
  while kill -0 "$game_pid" 2>/dev/null &&
    awk -v passed="$(seconds_since "$1")" -v limit="$2" 'BEGIN { exit !(passed < limit) }'; do
    sleep "$poll_interval_s"
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null
    return 124
  fi
  wait "$game_pid"
}

# signal_ends_dialog CASE KEY TITLE SIGNAL [PLAYER_KEY]: opens the dialog,
# lets the player press PLAYER_KEY in it first when one is given, and then
# sends the signal.
signal_ends_dialog() {
  local case=$1 key=$2 title=$3 signal=$4 player_key=${5:-}
  start_in_empty_home "$case" || return 1
  check "$case: the title shows" 'eventually "$shot" "$title_shown"'
  check "$case: ${key^^} opens \"$title\"" 'open_dialog "$key" "$title"'
  if [[ -n "$player_key" ]]; then
    check "$case: $player_key closes the dialog" 'press_in_dialog "$title" "$player_key"'
  fi
  local sent status
  sent=$(now)
  kill -s "$signal" "$game_pid"
  exit_code_within "$sent" "$exit_wait_s"
  status=$?
  check "$case: SIG$signal ends the game with exit code 0 (got $status after $(seconds_since "$sent") s)" \
    '[[ $status -eq 0 ]]'
  # GTK makes its empty settings and cache folders in the home whenever a
  # dialog opens; a file there would be the game's.
  check "$case: no file was written" '[[ -z "$(find "$home" ! -type d)" ]]'
}

#                  case                key  dialog             signal  player's key
signal_ends_dialog save_term           s    "SAVE highscores"  TERM
signal_ends_dialog load_int            l    "LOAD highscores"  INT
signal_ends_dialog cancelled_then_term l    "LOAD highscores"  TERM    Escape

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
