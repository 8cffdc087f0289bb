#!/usr/bin/env bash
# The real game in a real X window: the title opens with its caption and
# size, its picture fades in where it belongs, I opens the credits and
# Backspace comes back, both Escape on the title and closing the window end
# the program with exit code 0, and so does a close request made while the
# credits pause before handing over to the title. Started plainly, with no
# renderer named, on a server whose only OpenGL (if any) draws on the CPU,
# the game shows its title without loading an OpenGL driver.
#
#   game_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

# The picture is fully faded in after 255 frames.
title_shown='shows "$work/title.png" 009-TitleLettering.png 247 110'

start_game "$game"
window=$(game_window)
check "the window opens" '[[ -n "$window" ]]'
check "the caption is \" Vantrell\"" '[[ "$(xdotool getwindowname "$window")" == " Vantrell" ]]'
geometry=$(xwininfo -id "$window")
check "the client area is 800 x 600" \
  'grep -q "Width: 800" <<<"$geometry" && grep -q "Height: 600" <<<"$geometry"'

check "the title lettering fades in at (247, 110)" 'eventually "$work/title.png" "$title_shown"'
check "the maker's logo stands at (600, 543)" 'shows "$work/title.png" 004-MakerLogo.png 600 543'
check "the menu's first icon stands at (375, 199)" \
  'shows "$work/title.png" 005-MenuPlayIcon.png 375 199'

# Each key is held until the game shows what it does, and only keys that
# do nothing on the next screen are held across a hand-over: a test that
# depends on how fast a busy machine runs the game would not hold.
hold i
check "I leaves the title for the credits" 'eventually "$work/title.png" "! $title_shown"'
let_go i

hold BackSpace
check "Backspace on the credits comes back to the title" \
  'eventually "$work/title.png" "$title_shown"'
let_go BackSpace

hold Escape
wait_for_game
status=$?
let_go Escape
check "Escape on the title ends the program with exit code 0" '[[ $status -eq 0 ]]'

start_game "$game"
focus_game
close_window
wait_for_game
status=$?
check "closing the window ends the program with exit code 0" '[[ $status -eq 0 ]]'

# Backspace on the credits pauses 199 ms before the title opens its new
# window. The close request follows the key in the same breath, so that it
# falls in that pause; wherever it falls, it must end the program.
start_game "$game"
eventually "$work/title.png" "$title_shown"
hold i
eventually "$work/title.png" "! $title_shown"
let_go i
focus_game
x_tool xdotool keydown BackSpace sleep "$key_tap_s" key --clearmodifiers alt+F4
wait_for_game
status=$?
let_go BackSpace
check "closing the window in the pause after Backspace on the credits ends the program with exit code 0" \
  '[[ $status -eq 0 ]]'

# Mesa's drivers, LLVM for its CPU rasteriser, and the vendor libraries
# that load them.
gl_drivers_loaded() {
  grep -qE '_dri\.so|libGLX_mesa|libEGL_mesa|libLLVM' "/proc/$game_pid/maps"
}

named_renderer=$SDL_RENDER_DRIVER
unset SDL_RENDER_DRIVER
start_game "$game"
export SDL_RENDER_DRIVER=$named_renderer
check "started plainly, the title lettering fades in" 'eventually "$work/title.png" "$title_shown"'
check "started plainly, no OpenGL driver is loaded" '! gl_drivers_loaded'
focus_game
close_window
wait_for_game
status=$?
check "started plainly, closing the window ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
