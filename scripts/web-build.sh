#!/usr/bin/env bash
# `make web`: the game as a browser page in build-web/ (index.html, tidepush.js,
# tidepush.wasm, tidepush.data). Installs what is missing, builds the libraries for
# wasm once (build-web/deps), then the game (build-web/obj).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-web.sh
./scripts/web-deps.sh
. scripts/web-env.sh
JOBS=${JOBS:-$(nproc)}
# Built for size: a phone downloads the page, and our frame work stays far below its
# budget at -Os (see the frame cost lines in the console).
emcmake cmake -S . -B "$WEB_BUILD/obj" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
  -DTP_WEB_OUT="$WEB_BUILD" -DTP_WEB_NODE_MODULES="$WEB_DEPS/npm/node_modules" >"$WEB_DEPS/configure.log" 2>&1 \
  || { cat "$WEB_DEPS/configure.log" >&2; rm -f "$WEB_BUILD/obj/CMakeCache.txt"; exit 1; }
cmake --build "$WEB_BUILD/obj" -j "$JOBS"
ls -l "$WEB_BUILD"/tidepush.wasm "$WEB_BUILD"/tidepush.data | awk '{printf "web: %s %.2f MB\n", $NF, $5/1048576}'
