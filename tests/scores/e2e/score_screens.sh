# What the end-to-end tests of the score screens share (sourced after
# tests/e2e/drive_game.sh, with `work` and `source_dir` set): the score files
# they start from, what the table shows, the file dialogs and the keys.

# The file the game writes for its default table, worked out by hand, and a
# table whose row 10 every score reaches.
default_table="$source_dir/tests/scores/fuzz/seeds/default_table.dat"
low_table="$source_dir/tests/scores/e2e/low_table.dat"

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

