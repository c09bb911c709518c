# The two entry points of the README: `make play` and `make test`; the browser
# build: `make web` (the page in build-web/) and `make web-test` (it, in Chromium).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

WEB_BUILD ?= build-web

.PHONY: setup build play test bench clean web web-test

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

web-test: web
	@WEB_BUILD=$(WEB_BUILD) ./scripts/web-test.sh

# Keeps the browser build's libraries (build-web/deps): they take minutes to make.
clean:
	rm -rf $(BUILD) build-san $(WEB_BUILD)/obj
