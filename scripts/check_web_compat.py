#!/usr/bin/env python3
"""Checks the game's sources with the browser build's compiler front end.

The browser build uses Debian's emscripten: clang 14 with the libc++ of LLVM 13.
Both refuse some C++20 that the desktop build's GCC takes (a lambda that captures a
structured binding; ranges algorithms and other library parts libc++ 13 lacks).
This parses every source the page is built from, for the wasm target, without
needing the wasm libraries (SDL2, Box2D and the header-only libraries come from the
desktop packages), so that `make test` finds such code before CI's browser build
does. Only sources whose files changed since their last clean check are parsed
again (the compiler's dependency lists are kept in CACHE_DIR).

usage: check_web_compat.py SOURCE_DIR CACHE_DIR
Exit 0 when every source parses, 1 when one does not, 77 (skipped) without
emscripten or in CI (which builds the page itself).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
from pathlib import Path

FOLDERS = ["platform", "core", "match", "battlefield", "troops", "deployment", "frontend", "content", "app"]
HEADER_LIBS = ["box2d", "nlohmann", "tweeny"]


def wasm_flags():
    # emcc's own flags for the target and its system headers; Debian's config has
    # a complete header tree in its frozen cache, which is all parsing needs.
    env = dict(os.environ, EM_CONFIG="/usr/share/emscripten/.emscripten")
    env.pop("EM_CACHE", None)
    out = subprocess.run(["em++", "--cflags"], env=env, capture_output=True, text=True, check=True).stdout
    return [f for f in out.split() if f != "-fignore-exceptions"]


def include_tree(cache):
    """The desktop packages' headers, laid out as the wasm build sees them."""
    inc = cache / "include"
    sdl = inc / "SDL2"
    sdl.mkdir(parents=True, exist_ok=True)
    for h in Path("/usr/include/SDL2").glob("*.h"):
        link = sdl / h.name
        if h.name != "SDL_config.h" and not link.exists():
            link.symlink_to(h)
    # SDL's configuration header picks the desktop's by architecture; any complete
    # one serves for parsing.
    real = next(Path("/usr/include").glob("*/SDL2/_real_SDL_config.h"), None)
    config = sdl / "SDL_config.h"
    if real and (not config.exists() or config.read_text() != f'#include "{real}"\n'):
        config.write_text(f'#include "{real}"\n')
    for lib in HEADER_LIBS:
        link = inc / lib
        if not link.exists() and Path("/usr/include", lib).is_dir():
            link.symlink_to(Path("/usr/include", lib))
    return [f"-isystem{inc}", f"-isystem{sdl}"]


def deps_of(depfile):
    text = depfile.read_text().replace("\\\n", " ")
    _, _, rest = text.partition(":")
    return rest.split()


def up_to_date(stamp):
    if not stamp.exists():
        return False
    made = stamp.stat().st_mtime
    try:
        return all(os.stat(d).st_mtime <= made for d in deps_of(stamp))
    except OSError:
        return False


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    root, cache = Path(argv[1]).resolve(), Path(argv[2]).resolve()
    if not shutil.which("em++") or not shutil.which("clang++-14"):
        print("skipped: emscripten is not installed (scripts/setup-web.sh installs it)")
        return 77
    if os.environ.get("CI"):
        print("skipped in CI: make web-test builds the page with this compiler itself")
        return 77
    flags = wasm_flags() + ["-std=c++20", "-fwasm-exceptions", "-mtail-call", "-fsyntax-only",
                            "-Wno-everything", f"-isystem{root / 'web' / 'compat'}", f"-I{root}",
                            '-DTP_VERSION="web"', '-DTP_SOURCE_DIR="/game"'] + include_tree(cache)
    sources = sorted(p for d in FOLDERS for p in (root / d).rglob("*.cpp"))
    stamps = cache / "stamps"

    def check(src):
        stamp = stamps / (str(src.relative_to(root)) + ".d")
        if up_to_date(stamp):
            return src, None
        stamp.parent.mkdir(parents=True, exist_ok=True)
        tmp = stamp.with_suffix(".d.tmp")
        r = subprocess.run(["clang++-14", *flags, "-MD", "-MF", str(tmp), str(src)], capture_output=True, text=True)
        if r.returncode != 0:
            tmp.unlink(missing_ok=True)
            stamp.unlink(missing_ok=True)
            return src, r.stderr
        tmp.replace(stamp)
        return src, None

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for src, errors in pool.map(check, sources):
            if errors:
                failed.append(src)
                sys.stdout.write(errors)
    if failed:
        print(f"\nThe browser build's compiler (clang 14, libc++ 13) refuses {len(failed)} source(s): "
              + ", ".join(str(s.relative_to(root)) for s in failed))
        print("Write it the way both compilers take (README, \"In a browser\").")
        return 1
    print(f"{len(sources)} sources parse for the browser build")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
