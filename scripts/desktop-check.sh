#!/usr/bin/env bash
# Plays the windowed game on a virtual screen under a real window manager, driven by
# xdotool as a person would drive it, and checks what a desktop player expects:
# F11 switches fullscreen and back, Esc stops the game and Esc starts it again, a moved
# and resized window comes back where and as it was left (also after a quit in
# fullscreen), losing the focus pauses (unless switched off), and closing the window,
# SIGTERM and SIGINT all end the game the same way (exit 0, the window's place kept).
# Usage: scripts/desktop-check.sh [BUILD_DIR]   (make desktop-check)
set -uo pipefail
BUILD=${1:-build}
GAME=$BUILD/tidepush
[ -x "$GAME" ] || { echo "desktop-check: no $GAME (make build first)" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tidepush-desktop.XXXXXX")
trap 'kill $WM $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
cc -O1 -o "$WORK/wmclose" scripts/desktop/wmclose.c -lX11 || exit 1

# A free display number, a screen bigger than the window, a window manager on it.
for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
WM=$!
sleep 1

fails=0
check() { if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: got '$2', want '$3'"; fails=$((fails + 1)); fi; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}'; }
size() { geometry "$1" | cut -d' ' -f2; }
DATA=$WORK/data
mkdir -p "$DATA"
start() {  # start the game with SIGINT at its default, as from a terminal; sets PID, WIN
  env --default-signal=INT "$GAME" --data-dir "$DATA" --seed 5 "$@" >"$WORK/out" 2>"$WORK/err" &
  PID=$!
  WIN=
  for _ in $(seq 100); do WIN=$(xdotool search --onlyvisible --name '^tidepush' 2>/dev/null | head -1); [ -n "$WIN" ] && break; sleep 0.1; done
  [ -n "$WIN" ] || { echo "FAIL the window never opened"; cat "$WORK/err"; exit 1; }
  sleep 2
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
}
ended() {  # wait for the game to end; its exit code in RC
  for _ in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$PID" 2>/dev/null; then kill -9 "$PID"; wait "$PID"; RC=hung; return; fi
  wait "$PID"; RC=$?
}

start --autoplay
window=$(size "$WIN")
check "a first start opens at the default size" "$window" "540x960"
xdotool key F11; sleep 1.5
check "F11 fills the screen" "$(size "$WIN")" "1600x1200"
xdotool key F11; sleep 1.5
check "F11 again gives the window back" "$(size "$WIN")" "$window"

xdotool key Escape; sleep 0.5
import -window "$WIN" "$WORK/p1.png"; sleep 2; import -window "$WIN" "$WORK/p2.png"
check "Esc stops everything (two pictures 2 s apart)" "$(compare -metric AE "$WORK/p1.png" "$WORK/p2.png" null: 2>&1)" "0"
xdotool key Escape; sleep 1
import -window "$WIN" "$WORK/p3.png"
moved=$(compare -metric AE "$WORK/p2.png" "$WORK/p3.png" null: 2>&1)
check "Esc again goes on" "$([ "$moved" != 0 ] && echo moving)" "moving"

xdotool windowsize --sync "$WIN" 600 1000; xdotool windowmove --sync "$WIN" 100 60; sleep 1
placed=$(geometry "$WIN")
"$WORK/wmclose" "$WIN"
ended; check "closing the window ends the game with 0" "$RC" "0"
check "the terminal stays quiet" "$(wc -c <"$WORK/err")" "0"

for sig in TERM INT; do
  start
  check "the window comes back where and as it was left" "$(geometry "$WIN")" "$placed"
  xdotool windowmove --sync "$WIN" 140 80; sleep 1
  placed=$(geometry "$WIN")
  kill -$sig "$PID"
  ended; check "SIG$sig ends the game with 0" "$RC" "0"
done
start
check "the place is kept after SIGINT too" "$(geometry "$WIN")" "$placed"
kill -TERM "$PID"; ended

# Fullscreen at the quit: the next start is fullscreen, and F11 gives back the window
# where and as it was before fullscreen (not the screen's size, not a frame's height lower).
start
xdotool windowmove --sync "$WIN" 101 80; sleep 1
placed=$(geometry "$WIN")
kill -TERM "$PID"; ended
start
check "a window at 101,80 comes back there" "$(geometry "$WIN")" "$placed"
xdotool key F11; sleep 1.5
kill -TERM "$PID"; ended
start
check "a fullscreen quit comes back fullscreen" "$(size "$WIN")" "1600x1200"
xdotool key F11; sleep 1.5
check "F11 then gives the window back where and as it was" "$(geometry "$WIN")" "$placed"
kill -TERM "$PID"; ended
start
check "and it comes back there at the next start" "$(geometry "$WIN")" "$placed"
kill -TERM "$PID"; ended

# Losing the focus pauses the game (another window is activated over it), and it
# stays paused when the focus comes back; with the setting off, it plays on.
xmessage -geometry +1300+1000 "another window" >/dev/null 2>&1 &
XMSG=$!
other=
for _ in $(seq 50); do other=$(xdotool search --onlyvisible --class '^xmessage$' 2>/dev/null | head -1); [ -n "$other" ] && break; sleep 0.1; done
still() {  # "still" when two pictures of the game 2 s apart are the same, else "moving"
  import -window "$WIN" "$WORK/f1.png"; sleep 2; import -window "$WIN" "$WORK/f2.png"
  [ "$(compare -metric AE "$WORK/f1.png" "$WORK/f2.png" null: 2>&1)" = 0 ] && echo still || echo moving
}
start --autoplay
check "the game plays while it has the focus" "$(still)" "moving"
xdotool windowactivate --sync "$other" >/dev/null 2>&1; sleep 0.5
check "losing the focus pauses the game" "$(still)" "still"
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1; sleep 0.5
check "the focus back leaves the pause card up" "$(still)" "still"
xdotool key Escape; sleep 0.5
check "Esc then goes on" "$(still)" "moving"
kill -TERM "$PID"; ended
sed -i 's/"pauseOnFocusLoss": true/"pauseOnFocusLoss": false/' "$DATA/desktop.json"
start --autoplay
xdotool windowactivate --sync "$other" >/dev/null 2>&1; sleep 0.5
check "with focus pausing off, losing the focus plays on" "$(still)" "moving"
kill -TERM "$PID"; ended
kill "$XMSG" 2>/dev/null
grep -q '"version"\|"Level"\|{' "$DATA/settings.json" 2>/dev/null
check "the settings store is there after all of it" "$?" "0"

[ $fails -eq 0 ] && echo "desktop-check: all passed" || echo "desktop-check: $fails failed"
exit $((fails > 0))
