# Shell functions that drive the real game in an X session (sourced by the
# end-to-end test and by tools/take_screenshots.sh). Needs DISPLAY, xdotool,
# xwininfo and ImageMagick's import.

readonly game_caption_pattern='^ Vantrell$'
readonly window_wait_s=30

export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# Desktop libraries keep caches until exit; only the game's own leaks matter
# to the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

game_pid=""

start_game() {
  "$1" &
  game_pid=$!
}

# The game's window; the title makes a new one at every entry.
game_window() {
  timeout "$window_wait_s" xdotool search --sync --onlyvisible --name "$game_caption_pattern" |
    head -n 1
}

# A key held for a few frames, as a player taps it: the game reads the
# keyboard once per frame. Kept short, because a key still held when the
# next screen reads its keys acts there too (Escape held from the credits
# into the title would end the program).
press() {
  local window
  window=$(game_window) || return 1
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

screenshot() {
  local window
  window=$(game_window) || return 1
  import -window "$window" "$1"
}

close_window() {
  local window
  window=$(game_window) || return 1
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key --clearmodifiers alt+F4
}

# Waits for the game to end and gives its exit code.
wait_for_game() {
  local waited=0
  while kill -0 "$game_pid" 2>/dev/null && ((waited < 200)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    echo "the game did not end" >&2
    return 124
  fi
  wait "$game_pid"
}
