#!/usr/bin/env bash
# The game as CI builds it, with AddressSanitizer and UndefinedBehavior-
# Sanitizer, played for a minute under random keys from the first level on,
# then closed: it must end with exit code 0 and the sanitizers must have
# nothing to say.
#
#   random_play_e2e.sh GAME_BINARY SOURCE_DIR [SECONDS]   (inside with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
play_s=${3:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

# The keys of play: no Escape, which would leave the game for the title.
readonly keys=(Left Right Up Down space Return Control_R p)
readonly report='ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|SUMMARY: '

level_shows() { [[ "$(x_tool xdotool getwindowname "$(game_window)")" == " Level 1"* ]]; }

"$game" 2>"$work/stderr" &
game_pid=$!
wait_until 'game_window >/dev/null'
hold Return
check "Return starts the first level" 'wait_until level_shows'
let_go Return

# Random presses and releases, several keys at a time, as a player mashing
# the keyboard: whatever the game makes of them, it must stay sound.
RANDOM=4242
deadline=$((SECONDS + play_s))
while ((SECONDS < deadline)); do
  key=${keys[RANDOM % ${#keys[@]}]}
  if ((RANDOM % 2)); then
    x_tool xdotool keydown "$key" >/dev/null 2>&1
  else
    x_tool xdotool keyup "$key" >/dev/null 2>&1
  fi
  sleep 0.05
done
for key in "${keys[@]}"; do x_tool xdotool keyup "$key" >/dev/null 2>&1; done

focus_game
close_window
wait_for_game
status=$?
check "a close request after a minute of play ends the game with exit code 0" '[[ $status -eq 0 ]]'
check "the sanitizers reported nothing" '! grep -Eq "$report" "$work/stderr"'
grep -E -A20 "$report" "$work/stderr" | head -40 >&2

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
