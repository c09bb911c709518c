# The two entry points of the README: `make play` and `make test`; the browser
# build: `make web` (the page in build-web/) and `make web-test` (it, in Chromium as a
# phone, beside the desktop game's headless pictures: so it builds that too).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

WEB_BUILD ?= build-web

.PHONY: setup build play test bench fuzz monkey clean web web-test desktop-check

setup:
	@./scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: setup $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@./scripts/play.sh $(BUILD)/tidepush $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

web:
	@WEB_BUILD=$(WEB_BUILD) JOBS=$(JOBS) ./scripts/web-build.sh

web-test: web build
	@WEB_BUILD=$(WEB_BUILD) DESKTOP_BIN=$(BUILD)/tidepush ./scripts/web-test.sh

# The windowed game on a virtual screen, driven by xdotool (fullscreen, pause, focus,
# the window's place, the ways to quit). About a minute; .ci/run runs it.
desktop-check: build
	@./scripts/setup.sh desktop-check
	@./scripts/desktop-check.sh $(BUILD)

# The loaders' fuzz harness (tests/fuzz/), built with clang in build-fuzz and run for
# FUZZ_SECONDS over the corpus kept in the repository plus what it finds meanwhile.
FUZZ_SECONDS ?= 600
fuzz:
	@./scripts/setup.sh fuzz
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 -DTP_FUZZ=ON -DTP_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target tidepush_fuzz
	@./scripts/fuzz-run.sh build-fuzz $(FUZZ_SECONDS)

# The monkey (tidepush --monkey: a random, impatient player through the window's own
# input) under AddressSanitizer and UndefinedBehaviorSanitizer, in the sanitizer build
# CI makes (build-san, clang's), on every core for MONKEY_SECONDS; the first fault
# stops it with the seed and an input log that --replay plays back to it.
MONKEY_SECONDS ?= 600
monkey:
	@./scripts/setup.sh fuzz
	@cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-16 -DTP_SANITIZE=ON -DTP_FUZZ=ON -DTP_BENCH=OFF >/dev/null
	@cmake --build build-san -j $(JOBS) --target tidepush
	@./scripts/monkey-run.sh build-san $(MONKEY_SECONDS) $(JOBS)

# Keeps the browser build's libraries (build-web/deps): they take minutes to make.
clean:
	rm -rf $(BUILD) build-san build-fuzz $(WEB_BUILD)/obj
