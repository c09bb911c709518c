#!/usr/bin/env bash
# Starts the game: in a window when a display is there, otherwise a short headless run.
bin="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play: no display found; running a short headless session (try: $bin --headless --autoplay --seconds 60 --screenshot shot.png)"
  exec "$bin" --headless --seconds 20 "$@"
fi
exec "$bin" "$@"
