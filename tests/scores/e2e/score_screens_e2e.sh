#!/usr/bin/env bash
# The score screens in the real game under a real window manager, in one of
# two scenarios:
#   score_file  S on the title opens the save dialog and a typed name writes
#               the 44-line file, a name of 250 bytes too; L opens the load
#               dialog, loads a file and shows the table, a damaged file as
#               "err" rows and a good one as it was saved.
#   name_entry  a game lost on purpose reaches the name entry, and the
#               entered name is on the table in the row the arrow marks.
#
#   score_screens_e2e.sh SCENARIO GAME_BINARY SOURCE_DIR
#   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
scenario=$1
game=$2
source_dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=../../e2e/drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

# The file the game writes for its default table, worked out by hand, and a
# table whose row 10 every score reaches.
default_table="$source_dir/tests/scores/fuzz/seeds/default_table.dat"
low_table="$source_dir/tests/scores/e2e/low_table.dat"
# A long name, though within the 255 bytes a folder allows.
long_name="$(printf 'v%.0s' {1..246}).dat"

shot="$work/shot.png"
# Row 1 of the table stands at y 171, its letters from x 190 on.
row_1_shows_bel='shows "$shot" 126-LetterSpriteB.png 190 171 &&
  shows "$shot" 129-LetterSpriteE.png 211 171 && shows "$shot" 136-LetterSpriteL.png 232 171'
row_1_shows_err='shows "$shot" 129-LetterSpriteE.png 190 171 &&
  shows "$shot" 142-LetterSpriteR.png 211 171 && shows "$shot" 142-LetterSpriteR.png 233 171'
row_1_shows_500='shows "$shot" 156-SmallDigitSprite5.png 492 171 &&
  shows "$shot" 151-SmallDigitSprite0.png 513 171 && shows "$shot" 151-SmallDigitSprite0.png 533 171'
title_shown='shows "$shot" 009-TitleLettering.png 247 110'
table_shown='shows "$shot" 123-HighScores.png 283 100'

dialog_window() {  # dialog_window TITLE
  timeout "$patience_s" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
# answer_dialog TITLE FILE_NAME: types the name into the dialog, as a player.
answer_dialog() {
  local dialog
  dialog=$(dialog_window "$1") && [[ -n "$dialog" ]] || return 1
  x_tool xdotool windowfocus --sync "$dialog" && x_tool xdotool key ctrl+a type "$2" &&
    x_tool xdotool key Return
}

# The screen shown now, by its pixels.
picture() {
  screenshot "$work/picture.png" && identify -format '%#' "$work/picture.png"
}
# tap KEY: holds the key until the game has shown a new frame, whose key
# step then saw it held, and lets go: S and L act when they are released.
tap() {
  local before
  before=$(picture) && hold "$1" || return 1
  wait_until '[[ "$(picture)" != "$before" ]]'
  let_go "$1"
}
# The caption tells the screen: the levels and the game-over screens set
# their own, and the table keeps the one before it.
caption() {
  local window
  window=$(game_window) && x_tool xdotool getwindowname "$window"
}

# Flies right into the oncoming ships, sweeping up and down, until the last
# life is lost and the caption turns to the game-over screen's.
readonly sweep_steps=6 step_s=0.25 longest_game_s=240
lose_on_purpose() {
  local deadline=$((SECONDS + longest_game_s)) turn=Up step=0
  hold Right && hold "$turn" || return 1
  until [[ "$(caption)" == " Game Over"* ]] || ((SECONDS >= deadline)); do
    sleep "$step_s"
    if ((++step % sweep_steps == 0)); then
      let_go "$turn"
      [[ "$turn" == Up ]] && turn=Down || turn=Up
      hold "$turn"
    fi
  done
  let_go "$turn"
  let_go Right
  [[ "$(caption)" == " Game Over"* ]]
}
# The row the arrow marks, from a fresh screenshot.
marked_row=""
find_marked_row() {
  local row
  screenshot "$shot" || return 1
  for row in 1 2 3 4 5 6 7 8 9 10; do
    if shows "$shot" 173-RowArrow.png 606 $((30 * row + 132)); then
      marked_row=$row
      return 0
    fi
  done
  return 1
}
marked_row_reads_aaa='find_marked_row &&
  shows "$shot" 125-LetterSpriteA.png 190 $((30 * marked_row + 141)) &&
  shows "$shot" 125-LetterSpriteA.png 213 $((30 * marked_row + 141)) &&
  shows "$shot" 125-LetterSpriteA.png 236 $((30 * marked_row + 141))'
picker_over_a='shows "$shot" 088-LevelMarker.png 20 273'

score_file() {
  tap s
  check "S on the title opens the save dialog, where a typed name is taken" \
    'answer_dialog "SAVE highscores" mine.dat'
  check "the file holds the 44 lines of the default table, byte for byte" \
    'wait_until "cmp -s mine.dat \"$default_table\""'
  tap s
  check "S again, and a name of ${#long_name} bytes is typed into the save dialog" \
    'answer_dialog "SAVE highscores" "$long_name"'
  check "the file of that name holds the 44 lines as well" \
    'wait_until "cmp -s \"$long_name\" \"$default_table\""'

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
}

name_entry() {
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
}

cd "$work" || exit 1
start_game "$game"
# Keys count only once the title runs its frames.
check "the title shows" 'eventually "$shot" "$title_shown"'
"$scenario"
hold Escape
wait_for_game
status=$?
let_go Escape
check "Escape on the title ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
