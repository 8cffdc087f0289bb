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
sprites="$source_dir/assets/sprites"

failures=0
checks=0
check() {
  checks=$((checks + 1))
  if eval "$2"; then
    echo "ok: $1"
  else
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
  fi
}

# Screens fade in over about 4 s; a busy machine may take longer.
readonly patience_s=30
within_patience() {  # within_patience CONDITION: true as soon as it holds
  local deadline=$((SECONDS + patience_s))
  until eval "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}
# shows SPRITE_FILE X Y: the last screenshot shows the whole sprite there.
shot="$work/shot.png"
shows() {
  local share
  share=$("$source_dir/tests/e2e/match_sprite.py" "$shot" "$sprites/$1" "$2" "$3")
  awk -v s="$share" 'BEGIN { exit !(s >= 0.98) }'
}
# Row 1 of the table stands at y 171, its letters from x 190 on.
row_1_shows_bel='screenshot "$shot" && shows 126-LetterSpriteB.png 190 171 &&
  shows 129-LetterSpriteE.png 211 171 && shows 136-LetterSpriteL.png 232 171'
row_1_shows_err='screenshot "$shot" && shows 129-LetterSpriteE.png 190 171 &&
  shows 142-LetterSpriteR.png 211 171 && shows 142-LetterSpriteR.png 233 171'
title_shown='screenshot "$shot" && shows 009-TitleLettering.png 247 110'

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
game_window >/dev/null

press s
check "S on the title opens the save dialog, where a typed name is taken" \
  'answer_dialog "SAVE highscores" mine.dat'
check "the file holds the 44 lines of the default table, byte for byte" \
  'within_patience "cmp -s mine.dat \"$default_table\""'

# Row 1's score line raised by hand, its check lines left as they were.
sed '32s/.*/99999\r/' mine.dat >damaged.dat
press l
check "L opens the load dialog" 'answer_dialog "LOAD highscores" damaged.dat'
check "a damaged file shows ten \"err\" rows" 'within_patience "$row_1_shows_err"'

press l
check "L on the table opens the load dialog again" 'answer_dialog "LOAD highscores" mine.dat'
check "the saved file shows its table again" 'within_patience "$row_1_shows_bel"'
check "loading changed no file" 'cmp -s mine.dat "$default_table"'

press Escape
check "Escape on the table goes back to the title" 'within_patience "$title_shown"'
press Escape
wait_for_game
status=$?
check "Escape on the title ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
