#!/usr/bin/env bash
# The name entry in the real game under a real window manager: a game lost
# on purpose reaches the name entry, and the entered name is on the table in
# the row the arrow marks.
#
#   name_entry_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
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

cp "$low_table" low_table.dat
tap l
check "a table whose row 10 any score reaches loads" \
  'answer_dialog "LOAD highscores" low_table.dat && eventually "$shot" "$row_1_shows_500"'
hold BackSpace
check "back on the title" 'eventually "$shot" "$title_shown"'
let_go BackSpace

hold Return
check "Return starts a game" 'wait_until "[[ \"\$(caption)\" == \" Level 1\"* ]]"'
let_go Return
check "a game lost on purpose ends on the game-over screen" 'lose_on_purpose'
# The picker may have followed Right a step or two: back to "a", then a
# select key held until the name is complete and the table shows it.
hold Left
check "the letter picker stands over \"a\"" 'eventually "$shot" "$picker_over_a"'
let_go Left
hold Return
check "the name entered, the table shows it in the row the arrow marks" \
  'eventually "$shot" "$table_shown && $marked_row_reads_aaa"'
let_go Return
echo "the entry went into row ${marked_row:-none}"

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
