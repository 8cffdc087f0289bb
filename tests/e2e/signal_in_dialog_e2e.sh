#!/usr/bin/env bash
# SIGTERM or SIGINT while a score-file dialog is open ends the real game as
# closing its window does: the dialog goes as if cancelled, nothing is
# written, and the game exits with code 0 after its ordered shut-down. A
# dialog cancelled by the player leaves SIGTERM ending the game just as
# cleanly, and so does a signal in the pause between S or L and the dialog,
# which then never opens. A SIGINT the game was started to ignore leaves the
# dialog to the player. Every case starts the game afresh in an empty folder
# that is both its working folder and its home, so that "nothing written" is
# checkable.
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
# ignore SIGINT from the start. A second argument, "--ignore-signal=INT",
# starts it as such a job is.
start_in_empty_home() {
  home="$work/home.$1"
  mkdir "$home" && cd "$home" || return 1
  HOME="$home" env --default-signal ${2:-} "$game" &
  game_pid=$!
  cd "$work" || return 1
}

# tap_seen KEY: the key held until the title has shown a frame with it
# held, then let go (S and L act on release).
tap_seen() {
  screenshot "$shot" || return 1
  local before
  before=$(identify -format '%#' "$shot")
  hold "$1" || return 1
  wait_until 'screenshot "$shot" && [[ "$(identify -format "%#" "$shot")" != "$before" ]]'
  let_go "$1"
}

# open_dialog KEY TITLE: true once the key's dialog shows.
open_dialog() {
  tap_seen "$1" &&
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

# ends_cleanly CASE SIGNAL SENT: the game ended with exit code 0 soon after
# the signal was sent at SENT, and wrote nothing.
ends_cleanly() {
  local case=$1 signal=$2 sent=$3 status
  exit_code_within "$sent" "$exit_wait_s"
  status=$?
  check "$case: SIG$signal ends the game with exit code 0 (got $status after $(seconds_since "$sent") s)" \
    '[[ $status -eq 0 ]]'
  # GTK makes its empty settings and cache folders in the home whenever a
  # dialog opens; a file there would be the game's.
  check "$case: no file was written" '[[ -z "$(find "$home" ! -type d)" ]]'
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
  local sent
  sent=$(now)
  kill -s "$signal" "$game_pid"
  ends_cleanly "$case" "$signal" "$sent"
}

# The game waits half a second after S or L before its dialog opens.
readonly into_the_pause_s=0.15

# signal_before_dialog CASE KEY SIGNAL: the signal comes in that pause, so
# the dialog must not open at all. On a machine so busy that the dialog is
# open by then, the signal ends it as above: either way the game ends.
signal_before_dialog() {
  local case=$1 key=$2 signal=$3 released sent
  start_in_empty_home "$case" || return 1
  check "$case: the title shows" 'eventually "$shot" "$title_shown"'
  check "$case: ${key^^} is seen" 'tap_seen "$key"'
  released=$(now)
  sleep "$into_the_pause_s"
  sent=$(now)
  kill -s "$signal" "$game_pid"
  echo "$case: SIG$signal sent $(seconds_since "$released") s after ${key^^} was let go"
  ends_cleanly "$case" "$signal" "$sent"
}

# ignores PID SIGNAL: the process ignores the signal, by its mask of
# ignored signals (bit N-1 for signal N).
ignores() {
  local mask
  mask=$(awk '/^SigIgn:/ { print $2 }' "/proc/$1/status") || return 1
  (((0x$mask >> ($(kill -l "$2") - 1)) & 1))
}

# A quit signal the game was started to ignore, as a shell's background job
# ignores SIGINT, leaves an open dialog to the player: it still saves.
ignored_signal_leaves_dialog() {
  local case=ignored_int title="SAVE highscores" saved
  start_in_empty_home "$case" --ignore-signal=INT || return 1
  check "$case: the game ignores SIGINT" 'ignores "$game_pid" INT'
  check "$case: the title shows" 'eventually "$shot" "$title_shown"'
  check "$case: S opens \"$title\"" 'open_dialog s "$title"'
  # An ignored signal is dropped as it is sent: what follows sees its effect.
  kill -s INT "$game_pid"
  check "$case: the dialog is still open" \
    'xdotool search --onlyvisible --name "^$title\$" >/dev/null'
  check "$case: Return saves the table" 'press_in_dialog "$title" Return'
  saved="$home/VNT_scores.dat"
  check "$case: the 44 lines are written" \
    'wait_until "[[ -f \"$saved\" ]] && [[ \$(wc -l <\"$saved\") -eq 44 ]]"'
  check "$case: the game still runs" 'kill -0 "$game_pid"'
  local sent status
  sent=$(now)
  kill -s TERM "$game_pid"
  exit_code_within "$sent" "$exit_wait_s"
  status=$?
  check "$case: SIGTERM then ends it with exit code 0 (got $status)" '[[ $status -eq 0 ]]'
}

#                  case                key  dialog             signal  player's key
signal_ends_dialog save_term           s    "SAVE highscores"  TERM
signal_ends_dialog load_int            l    "LOAD highscores"  INT
signal_ends_dialog cancelled_then_term l    "LOAD highscores"  TERM    Escape

#                    case               key  signal
signal_before_dialog term_before_save   s    TERM
signal_before_dialog int_before_load    l    INT

ignored_signal_leaves_dialog

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
