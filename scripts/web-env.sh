# Sourced by the browser build scripts: points Debian's emscripten at a config and a
# cache of our own inside the build tree. Debian's config freezes the cache (so the
# first compile of emscripten's system libraries fails); ours lets it fill once.
# Usage: WEB_BUILD=build-web . scripts/web-env.sh
WEB_BUILD=$(realpath -m "${WEB_BUILD:-build-web}")
WEB_DEPS="$WEB_BUILD/deps"
WEB_PREFIX="$WEB_DEPS/prefix"
export EM_CACHE="$WEB_DEPS/emcache"
export EM_CONFIG="$WEB_DEPS/emscripten.config"
# emcc's JavaScript tools need Debian's node modules (acorn) even under another node.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$EM_CACHE"
if [ ! -f "$EM_CONFIG" ]; then
  {
    sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\n" "$EM_CACHE"
  } >"$EM_CONFIG.tmp"
  mv "$EM_CONFIG.tmp" "$EM_CONFIG"
fi
