#!/usr/bin/env bash
# The score file in the real game under a real window manager: S on the
# title opens the save dialog and a typed name writes the 44-line file; L
# opens the load dialog, loads a file and shows the table, a damaged file
# as "err" rows and a good one as it was saved.
#
#   score_file_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../e2e/drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"
# The file the game writes for its default table, worked out by hand.
default_table="$source_dir/tests/scores/fuzz/seeds/default_table.dat"

shot="$work/shot.png"
# Row 1 of the table stands at y 171, its letters from x 190 on.
row_1_shows_bel='shows "$shot" 126-LetterSpriteB.png 190 171 &&
  shows "$shot" 129-LetterSpriteE.png 211 171 && shows "$shot" 136-LetterSpriteL.png 232 171'
row_1_shows_err='shows "$shot" 129-LetterSpriteE.png 190 171 &&
  shows "$shot" 142-LetterSpriteR.png 211 171 && shows "$shot" 142-LetterSpriteR.png 233 171'
title_shown='shows "$shot" 009-TitleLettering.png 247 110'

dialog_window() {  # dialog_window TITLE
  timeout "$patience_s" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
# answer_dialog TITLE FILE_NAME: types the name into the dialog, as a player.
answer_dialog() {
  local dialog
  dialog=$(dialog_window "$1") && [[ -n "$dialog" ]] || return 1
  timeout "$patience_s" xdotool windowfocus --sync "$dialog" &&
    xdotool key ctrl+a type "$2" && xdotool key Return
}

cd "$work" || exit 1
start_game "$game"
# Keys count only once the title runs its frames.
check "the title shows" 'eventually "$shot" "$title_shown"'

press s
check "S on the title opens the save dialog, where a typed name is taken" \
  'answer_dialog "SAVE highscores" mine.dat'
check "the file holds the 44 lines of the default table, byte for byte" \
  'wait_until "cmp -s mine.dat \"$default_table\""'

# Row 1's score line raised by hand, its check lines left as they were.
sed '32s/.*/99999\r/' mine.dat >damaged.dat
press l
check "L opens the load dialog" 'answer_dialog "LOAD highscores" damaged.dat'
check "a damaged file shows ten \"err\" rows" 'eventually "$shot" "$row_1_shows_err"'

press l
check "L on the table opens the load dialog again" 'answer_dialog "LOAD highscores" mine.dat'
check "the saved file shows its table again" 'eventually "$shot" "$row_1_shows_bel"'
check "loading changed no file" 'cmp -s mine.dat "$default_table"'

press Escape
check "Escape on the table goes back to the title" 'eventually "$shot" "$title_shown"'
press Escape
wait_for_game
status=$?
check "Escape on the title ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$((10 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
