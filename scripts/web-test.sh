#!/usr/bin/env bash
# `make web-test`: the page of `make web` in headless Chromium (web/test.mjs) as a
# phone, then Lighthouse's mobile audit of it (web/lighthouse.mjs). The npm packages
# come from scripts/setup-web.sh (run by `make web`). Screenshots and the desktop
# parity pictures go to build-web/test-shots/, Lighthouse's report to
# build-web/lighthouse.html (and .json).
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD=$(realpath -m "${WEB_BUILD:-build-web}")
npmdir="$WEB_BUILD/deps/npm"
rm -rf "$WEB_BUILD/test-shots"
exec node web/test.mjs "$WEB_BUILD" "$WEB_BUILD/test-shots" "$npmdir/node_modules" "${DESKTOP_BIN:-build/tidepush}"
