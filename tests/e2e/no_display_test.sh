#!/usr/bin/env bash
# The real game started where it cannot show a window: with DISPLAY unset,
# with DISPLAY naming a server that is not there, and with a video driver
# that does not start. Each time it must say in one line what is missing and
# end with a non-zero code within seconds, not run on unseen.
#
#   no_display_test.sh GAME_BINARY
set -uo pipefail
game=$1
readonly patience_s=20
readonly timed_out=124
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export SDL_AUDIODRIVER=dummy

# A display number that no server answers on.
nowhere=4242
while xdpyinfo -display ":$nowhere" >/dev/null 2>&1; do nowhere=$((nowhere + 1)); done

failures=0
passes=0
# expect NAME MESSAGE ENVIRONMENT...: runs the game in that environment.
expect() {
  local name=$1 message=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    timeout "$patience_s" "$game" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  local said
  said=$(grep '^vantrell: ' "$work/err")
  if ((status == timed_out)); then
    echo "FAILED: $name: the game still ran after $patience_s s" >&2
  elif ((status == 0)); then
    echo "FAILED: $name: the game ended with exit code 0" >&2
  elif [[ "$said" != "vantrell: $message" ]]; then
    echo "FAILED: $name: expected the line \"vantrell: $message\", the game said:" >&2
    cat "$work/err" >&2
  else
    echo "ok: $name (exit code $status)"
    passes=$((passes + 1))
    return
  fi
  failures=$((failures + 1))
}

expect "DISPLAY unset" "no display to show the game on (DISPLAY is not set)"
expect "DISPLAY pointing nowhere" \
  "no display to show the game on (DISPLAY=:$nowhere cannot be reached)" DISPLAY=":$nowhere"
expect "a video driver that does not start" \
  "the video driver named in SDL_VIDEODRIVER did not start: no-such-driver not available" \
  SDL_VIDEODRIVER=no-such-driver

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
