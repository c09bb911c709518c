#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages, once,
# into build-web/deps/prefix. Each library is unpacked, configured and installed
# behind a stamp file; a later run only checks the stamps.
# Nothing is downloaded but Debian source packages (apt-get source).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/web-env.sh
JOBS=${JOBS:-$(nproc)}
SRC="$WEB_DEPS/src"; OBJ="$WEB_DEPS/obj"; STAMPS="$WEB_DEPS/stamps"
mkdir -p "$SRC" "$OBJ" "$STAMPS" "$WEB_PREFIX"
log="$WEB_DEPS/build.log"

# Debian source package, the folder glob it unpacks to, and its CMake options.
build_lib() {
  local pkg=$1 dirglob=$2; shift 2
  local stamp="$STAMPS/$pkg"
  [ -f "$stamp" ] && return 0
  local dir
  dir=$(ls -d "$SRC"/$dirglob 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    echo "web-deps: fetching the Debian source of $pkg" >&2
    (cd "$SRC" && apt-get source -qq "$pkg" >>"$log" 2>&1) \
      || { echo "web-deps: apt-get source $pkg failed (see $log)" >&2; exit 1; }
    dir=$(ls -d "$SRC"/$dirglob | head -1)
  fi
  echo "web-deps: building $pkg for wasm" >&2
  rm -rf "$OBJ/$pkg"
  emcmake cmake -S "$dir" -B "$OBJ/$pkg" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    "$@" >>"$log" 2>&1 \
    && cmake --build "$OBJ/$pkg" -j "$JOBS" >>"$log" 2>&1 \
    && cmake --install "$OBJ/$pkg" >>"$log" 2>&1 \
    || { echo "web-deps: building $pkg failed (see $log)" >&2; exit 1; }
  touch "$stamp"
}

# emscripten's own system libraries fill its cache on the first compile (offline).
if [ ! -f "$STAMPS/emsdk-cache" ]; then
  echo "web-deps: building emscripten's system libraries (once)" >&2
  printf 'int main(){return 0;}\n' >"$OBJ/probe.cpp"
  em++ -O2 "$OBJ/probe.cpp" -o "$OBJ/probe.js" >>"$log" 2>&1 \
    || { echo "web-deps: emcc cannot build (see $log)" >&2; exit 1; }
  touch "$STAMPS/emsdk-cache"
fi

build_lib libsdl2 'libsdl2-2*' \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
build_lib freetype 'freetype-2*' \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib libsdl2-ttf 'libsdl2-ttf-2*' \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# Pictures: PNG only, through the stb_image and miniz copies inside SDL2_image.
build_lib libsdl2-image 'libsdl2-image-2*' \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Sound: in-memory WAVE chunks only.
build_lib libsdl2-mixer 'libsdl2-mixer-2*' \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON
build_lib box2d 'box2d-2*' \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# Header-only libraries: Debian's own headers, copied so that /usr/include (which
# would shadow emscripten's libc) never joins the wasm include path.
if [ ! -f "$STAMPS/headers" ]; then
  mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$WEB_PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/"
  cp -r /usr/include/tweeny "$WEB_PREFIX/include/"
  touch "$STAMPS/headers"
fi
