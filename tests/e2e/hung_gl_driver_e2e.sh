#!/usr/bin/env bash
# The real game started plainly on a machine whose OpenGL library hangs
# while it loads: the start-up probe's child, not the game, is the one stuck
# in it, and SIGTERM while the game still waits for the probe leaves no
# process of the game's behind, neither the game nor that child.
#
#   hung_gl_driver_e2e.sh GAME_BINARY SOURCE_DIR HANGING_GL_LIBRARY
#   (inside tests/support/with_xvfb.sh)
set -uo pipefail
game=$1
source_dir=$2
library=$3
# shellcheck source=drive_game.sh
source "$source_dir/tests/e2e/drive_game.sh"

# Safety nets only: the library is reached well within a second, and a
# child the kernel kills is gone at once.
readonly driver_load_wait_s=20
readonly child_end_wait_s=10

work=$(mktemp -d)
pid_file="$work/hung.pid"
hung_pid=""
clean_up() {
  [[ -n "$hung_pid" ]] && kill -KILL "$hung_pid" 2>/dev/null
  rm -rf "$work"
}
trap clean_up EXIT

# A zombie has ended; only its parent has not looked yet.
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) && [[ "${state%% *}" != Z ]]
}
parent_of() {
  sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 2
}
library_loaded() { [[ -s "$pid_file" ]]; }

# As a player starts it: no SDL_ variable, so the game probes the machine.
for variable in $(compgen -v SDL_); do unset "$variable"; done
export SDL_OPENGL_LIBRARY=$library HANGING_GL_PID_FILE=$pid_file
start_game "$game"

check "the hanging library is loaded within $driver_load_wait_s s" \
  'patience_s=$driver_load_wait_s wait_until library_loaded'
hung_pid=$(head -n 1 "$pid_file" 2>/dev/null)
check "it hangs in a child of the game" \
  '[[ -n "$hung_pid" && "$hung_pid" != "$game_pid" && "$(parent_of "$hung_pid")" == "$game_pid" ]]'
check "the game's own process has not loaded it" '! grep -qF "$library" "/proc/$game_pid/maps"'

kill -TERM "$game_pid"
wait_for_game
status=$?
check "SIGTERM ends the game" '[[ $status -ne 124 ]]'
check "the child stuck in the library is gone within $child_end_wait_s s" \
  'patience_s=$child_end_wait_s wait_until "! running $hung_pid"'

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
