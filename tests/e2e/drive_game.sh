# Shell functions that drive the real game in an X session (sourced by the
# end-to-end test and by tools/take_screenshots.sh). Needs DISPLAY, xdotool,
# xwininfo and ImageMagick's import.
#
# The title makes a new window at every entry, so the game's window is looked
# up again, by the game's process and caption, for every step. Every call to
# an X tool is bounded: a window that vanishes under a step makes the step
# fail in seconds, never wait for ever.

# The captions of the title (and of the screens that keep it), of the levels
# and of the game-over screens; never a file dialog's.
readonly game_caption_pattern='^ (Vantrell$|Level |Game Over )'
readonly window_wait_s=30
readonly x_tool_wait_s=10
readonly game_end_wait_s=20
readonly poll_interval_s=0.1
# A tap: long enough for the game to see the key in one frame's snapshot,
# short enough that it is up again before the next screen reads its keys.
readonly key_tap_s=0.1

export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# Desktop libraries keep caches until exit; only the game's own leaks matter
# to the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

game_pid=""

x_tool() {
  timeout "$x_tool_wait_s" "$@"
}

start_game() {
  "$1" &
  game_pid=$!
}

# The game's window on screen now; fails when none shows within the wait.
game_window() {
  local windows
  windows=$(timeout "$window_wait_s" xdotool search --sync --all --onlyvisible \
    --pid "$game_pid" --name "$game_caption_pattern") || return 1
  echo "${windows%%$'\n'*}"
}

# Gives the game's window the keyboard.
focus_game() {
  local window
  window=$(game_window) || return 1
  x_tool xdotool windowactivate --sync "$window" 2>/dev/null ||
    x_tool xdotool windowfocus --sync "$window"
}

# A key tapped as a player taps it, down and up in one go so that a busy
# machine does not stretch the tap: for tools, where a missed or long tap
# does no harm. Tests hold keys until they see what the key does.
press() {
  focus_game || return 1
  x_tool xdotool keydown "$1" sleep "$key_tap_s" keyup "$1"
}

# A key held down until let_go; nothing in between depends on how fast the
# game sees it.
hold() {
  focus_game || return 1
  x_tool xdotool keydown "$1"
}
let_go() {
  x_tool xdotool keyup "$1"
}

screenshot() {
  local window
  window=$(game_window) || return 1
  x_tool import -window "$window" "$1"
}

# The player's Alt+F4: the window manager asks whichever window has the
# keyboard to close.
close_window() {
  x_tool xdotool key --clearmodifiers alt+F4
}

# Waits for the game to end and gives its exit code.
wait_for_game() {
  local deadline=$((SECONDS + game_end_wait_s))
  while kill -0 "$game_pid" 2>/dev/null && ((SECONDS < deadline)); do
    sleep "$poll_interval_s"
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    echo "the game did not end within $game_end_wait_s s" >&2
    return 124
  fi
  wait "$game_pid"
}

# --- Checks --------------------------------------------------------------------

# check DESCRIPTION CONDITION: says ok or FAILED, counted in `passes` and
# `failures`.
passes=0
failures=0
check() {
  if eval "$2"; then
    echo "ok: $1"
    passes=$((passes + 1))
  else
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
  fi
}

# Screens fade in over 255 frames, about 4.3 s at 60 Hz; a busy machine may
# take longer, so a wait looks again for a while before it gives up.
patience_s=30
# wait_until CONDITION: true as soon as CONDITION holds.
wait_until() {
  local deadline=$((SECONDS + patience_s))
  until eval "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}
# eventually SHOT CONDITION: takes screenshots into SHOT until CONDITION holds.
eventually() {
  wait_until "screenshot \"$1\" && $2"
}

drive_game_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shows SHOT SPRITE_FILE X Y: the screenshot shows the whole sprite (a file
# of assets/sprites) with its top-left corner at (X, Y).
shows() {
  local share
  share=$("$drive_game_dir/match_sprite.py" "$1" "$drive_game_dir/../../assets/sprites/$2" "$3" "$4")
  awk -v s="$share" 'BEGIN { exit !(s >= 0.98) }'
}
