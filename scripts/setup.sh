#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: silent and quick when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libtweeny-dev
  fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

# `setup.sh fuzz`: also the compiler of the fuzz harness (make fuzz), which the game
# itself never needs. Clang 16, the first to capture structured bindings in lambdas
# as the game's C++20 does.
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev)
fi

# `setup.sh desktop-check`: a virtual screen, a window manager and a mouse and keyboard
# robot for scripts/desktop-check.sh, which plays the windowed game as a person would.
if [ "${1:-}" = desktop-check ]; then
  PACKAGES+=(xvfb openbox xdotool x11-utils imagemagick libx11-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
