#!/usr/bin/env bash
# Starts the game: in a window when a display is there. Without one it says so, plays
# one headless match with the autopilot (in a data folder of its own, so no save is
# touched) and says where the last picture and the summary went.
bin="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  out="${TMPDIR:-/tmp}/tidepush-play"
  mkdir -p "$out"
  echo "play: no display found; playing one headless match with the autopilot instead"
  "$bin" --headless --autoplay --seconds 90 --data-dir "$out/data" \
    --screenshot "$out/shot.png" --dump-state "$out/summary.json" "$@" || exit $?
  echo "play: last frame in $out/shot.png, summary in $out/summary.json, log in $out/data/tidepush.log"
  exit 0
fi
exec "$bin" "$@"
