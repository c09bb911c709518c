#!/usr/bin/env bash
# Installs what the browser build and its test need, on top of scripts/setup.sh:
# Debian's emscripten, Chromium, the tools to unpack Debian source packages, and a
# deb-src entry beside each configured Debian source so that `apt-get source` works;
# then the npm packages of web/package-lock.json (Workbox for the build's service
# worker, puppeteer-core and Lighthouse for the test) into build-web/deps/npm.
# Idempotent: silent and quick when everything is already present.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

PACKAGES=(emscripten chromium dpkg-dev ninja-build python3 python3-fonttools nodejs npm fonts-wqy-microhei librsvg2-bin)

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  SUDO=(false)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  # Another vendor's node (with npm inside it) serves as well as Debian's.
  case "$p" in
    nodejs) command -v node >/dev/null 2>&1 && continue ;;
    npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

need_update=0
srclist=/etc/apt/sources.list.d/tidepush-deb-src.sources
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  if [ ! -f "$srclist" ]; then
    # Every configured "deb" source, as deb822 stanzas with Types: deb-src.
    stanzas=$(
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:([^\n]* )?deb( |\n|$)/ {
               gsub(/(^|\n)#[^\n]*/, ""); sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
      done
      if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb\s' /etc/apt/sources.list | while read -r _ rest; do
          set -- $rest
          case "$1" in \[*) shift ;; esac
          uri=$1; suite=$2; shift 2
          printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$*"
        done
      fi
    )
    [ -n "$stanzas" ] || { echo "setup-web: no Debian source found to add deb-src for" >&2; exit 1; }
    echo "setup-web: adding $srclist" >&2
    printf '%s\n' "$stanzas" | "${SUDO[@]}" tee "$srclist" >/dev/null
  fi
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update -ne 0 ]; then
  if [ "${SUDO[0]:-}" = false ]; then
    echo "setup-web: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup-web: installing ${missing[*]}" >&2
    "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# The npm packages, exactly as locked; again only when the lock file changed.
npmdir="$(realpath -m "${WEB_BUILD:-build-web}")/deps/npm"
if ! cmp -s web/package-lock.json "$npmdir/package-lock.json" || [ ! -d "$npmdir/node_modules" ]; then
  echo "setup-web: installing the npm packages of web/package-lock.json" >&2
  rm -rf "$npmdir"
  mkdir -p "$npmdir"
  cp web/package.json web/package-lock.json "$npmdir/"
  (cd "$npmdir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) \
    || { rm -f "$npmdir/package-lock.json"; echo "setup-web: npm ci failed" >&2; exit 1; }
fi
