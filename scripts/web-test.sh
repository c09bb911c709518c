#!/usr/bin/env bash
# `make web-test`: the page of `make web` in headless Chromium (web/test.mjs), with
# puppeteer-core from npm installed once into build-web/deps/npm. Screenshots go to
# build-web/test-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD=$(realpath -m "${WEB_BUILD:-build-web}")
npmdir="$WEB_BUILD/deps/npm"
if ! cmp -s web/package-lock.json "$npmdir/package-lock.json" || [ ! -d "$npmdir/node_modules/puppeteer-core" ]; then
  echo "web-test: installing puppeteer-core from npm" >&2
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  cp web/package.json web/package-lock.json "$npmdir/"
  (cd "$npmdir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
rm -rf "$WEB_BUILD/test-shots"
exec node web/test.mjs "$WEB_BUILD" "$WEB_BUILD/test-shots" "$npmdir/node_modules"
