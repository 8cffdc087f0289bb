#!/usr/bin/env bash
# Runs one command against a private X server, so tests that open real
# windows neither need a desktop nor disturb each other when run in parallel.
#
#   tests/support/with_xvfb.sh [--wm] [--] COMMAND [ARGUMENT...]
#
# Starts Xvfb on a display that no other server uses (-screen 0 1024x768x24),
# with key auto-repeat off, with --wm also the openbox window manager (frames, focus hand-over and the
# close request of a title bar), runs COMMAND with DISPLAY set to it and
# exits with COMMAND's status. Xvfb and the window manager are killed
# afterwards however COMMAND ends. Exits 125 when the server or the window
# manager does not come up.
#
# In CMake:
#   add_test(NAME x COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with_xvfb.sh --wm
#            $<TARGET_FILE:x_tests>)
set -uo pipefail

readonly server_start_timeout_s=30
readonly wm_start_timeout_s=30
readonly poll_interval_s=0.05
readonly setup_failure=125

want_wm=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --wm) want_wm=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [--wm] [--] COMMAND [ARGUMENT...]" >&2
  exit 2
fi

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/with_xvfb.XXXXXX")
xvfb_pid=""
wm_pid=""

stop_process() {
  local pid="$1"
  [[ -n "$pid" ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep "$poll_interval_s"
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

clean_up() {
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  rm -rf "$work_dir"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks the free display itself and writes its number to the pipe once
# it accepts clients: no guessing, no race with a parallel test. A key that a
# test holds stays one press however long the machine keeps the test waiting
# (-r): auto-repeat would turn it into presses for whatever window has the
# keyboard by then.
mkfifo "$work_dir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r \
  3>"$work_dir/display" >"$work_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t "$server_start_timeout_s" display_number <"$work_dir/display"
if [[ -z "$display_number" ]]; then
  echo "with_xvfb.sh: Xvfb did not start" >&2
  cat "$work_dir/xvfb.log" >&2
  exit "$setup_failure"
fi
export DISPLAY=":$display_number"

wm_is_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

if [[ "$want_wm" -eq 1 ]]; then
  openbox --sm-disable >"$work_dir/wm.log" 2>&1 &
  wm_pid=$!
  deadline=$((SECONDS + wm_start_timeout_s))
  until wm_is_running; do
    if ((SECONDS >= deadline)) || ! kill -0 "$wm_pid" 2>/dev/null; then
      echo "with_xvfb.sh: the window manager did not start" >&2
      cat "$work_dir/wm.log" >&2
      exit "$setup_failure"
    fi
    sleep "$poll_interval_s"
  done
fi

"$@"
status=$?
exit "$status"
