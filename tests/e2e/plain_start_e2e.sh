#!/usr/bin/env bash
# The real game started with no renderer named, as a player starts it, on
# an X server whose only OpenGL (if any) draws on the CPU: the title shows,
# no OpenGL driver is loaded into the game for it, and closing the window
# ends the program with exit code 0.
#
#   plain_start_e2e.sh GAME_BINARY SOURCE_DIR   (inside tests/support/with_xvfb.sh --wm)
set -uo pipefail
game=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"
unset SDL_RENDER_DRIVER

# Mesa's drivers, LLVM for its CPU rasteriser, and the vendor libraries
# that load them.
gl_drivers_loaded() {
  grep -qE '_dri\.so|libGLX_mesa|libEGL_mesa|libLLVM' "/proc/$game_pid/maps"
}

start_game "$game"
check "the title lettering fades in at (247, 110)" \
  'eventually "$work/title.png" "shows \"$work/title.png\" 009-TitleLettering.png 247 110"'
check "no OpenGL driver is loaded" '! gl_drivers_loaded'
focus_game
close_window
wait_for_game
status=$?
check "closing the window ends the program with exit code 0" '[[ $status -eq 0 ]]'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
