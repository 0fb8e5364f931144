#!/usr/bin/env bash
# The window under a real X server and window manager: closed from the title bar (wmctrl -c,
# as the window manager's close button sends it) while a compression runs, it asks whether to
# stop, and once told to stops the job and ends, leaving no archive behind.
#   close_under_window_manager.sh ARCBRIDGE_GUI
set -euo pipefail
program=$1
work=$(mktemp -d)
cleanup() {
  for pid in ${gui_pid:-} ${wm_pid:-} ${x_pid:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Random data compresses slowly: long enough to close the window in the middle.
mkdir "$work/input"
head -c $((96 << 20)) /dev/urandom > "$work/input/noise.bin"

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
x_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" --add-to "$work/made.7z" "$work/input" >"$work/gui.log" 2>&1 &
gui_pid=$!

# The main window, then its close from the window manager.
for _ in $(seq 100); do wmctrl -l | grep -q "ArcBridge" && break; sleep 0.1; done
wmctrl -l | grep -q "ArcBridge" || { echo "no window"; exit 1; }
sleep 1
wmctrl -c "ArcBridge"

# The question; "Stop and close" (Alt+S).
question=""
for _ in $(seq 100); do
  question=$(xdotool search --name '^Close$' 2>/dev/null | head -1) && [ -n "$question" ] && break
  sleep 0.1
done
[ -n "$question" ] || { echo "the window did not ask whether to stop the compression"; exit 1; }
xdotool windowactivate --sync "$question" key --clearmodifiers alt+s

for _ in $(seq 100); do kill -0 "$gui_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gui_pid" 2>/dev/null; then
  echo "the window did not close once told to stop"
  exit 1
fi
gui_pid=""
[ ! -e "$work/made.7z" ] || { echo "a stopped compression left made.7z"; exit 1; }
echo "closed while compressing, after asking"
