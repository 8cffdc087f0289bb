#!/usr/bin/env bash
# The score file in the real game under a real window manager: S on the
# title opens the save dialog and a typed name writes the 44-line file; L
# opens the load dialog, loads a file and shows the table, a damaged file as
# "err" rows and a good one as it was saved.
#
#   score_file_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../e2e/drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"
# shellcheck source=score_screens.sh
source "$source_dir/tests/scores/e2e/score_screens.sh"

cd "$work" || exit 1
start_game "$game"
# Keys count only once the title runs its frames.
check "the title shows" 'eventually "$shot" "$title_shown"'

tap s
check "S on the title opens the save dialog, where a typed name is taken" \
  'answer_dialog "SAVE highscores" mine.dat'
check "the file holds the 44 lines of the default table, byte for byte" \
  'wait_until "cmp -s mine.dat \"$default_table\""'

# Row 1's score line raised by hand, its check lines left as they were.
sed '32s/.*/99999\r/' mine.dat >damaged.dat
tap l
check "L opens the load dialog" 'answer_dialog "LOAD highscores" damaged.dat'
check "a damaged file shows ten \"err\" rows" 'eventually "$shot" "$row_1_shows_err"'

tap l
check "L on the table opens the load dialog again" 'answer_dialog "LOAD highscores" mine.dat'
check "the saved file shows its table again" 'eventually "$shot" "$row_1_shows_bel"'
check "loading changed no file" 'cmp -s mine.dat "$default_table"'

# Backspace, which does nothing on the title, is held until the title shows.
hold BackSpace
check "Backspace on the table goes back to the title" 'eventually "$shot" "$title_shown"'
let_go BackSpace

hold Escape
wait_for_game
status=$?
let_go Escape
check "Escape on the title ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
