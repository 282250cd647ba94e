# Pocket Clinic. `make play` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
.PHONY: play build test test-unit test-desktop test-web bench web web-build fuzz sim clean deps random-input kill-loop fuzz-run

build:
	@tools/deps.sh build test desktop
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

# Says at once when there is no display; builds only the desktop program.
play:
	@JOBS=$(JOBS) tools/play.sh $(ARGS)

sim: build
	build/bin/pocket-clinic-sim $(ARGS)

# Every test: unit and end-to-end tests under the sanitizers, the scene check,
# the loader fuzzer, the desktop window under Xvfb and the browser build in Chromium.
test:
	@tools/run_tests.sh

# The benchmarks, then every figure the game is held to, each beside its goal.
bench: build
	build/bin/pocket-clinic-bench --benchmark_min_time=0.2
	@tools/bench_figures.sh

web:
	@JOBS=$(JOBS) tools/web.sh build serve

web-build:
	@JOBS=$(JOBS) tools/web.sh build

fuzz:
	@tools/deps.sh build fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# Long robustness runs, each printing its counts: random input into the sanitized game
# (10^6 events over 100 seeds), 10,000 kills during saves, every fuzzer for five minutes.
random-input:
	@tools/deps.sh build test
	@tools/random_input.sh --seeds 100 --events 10000

kill-loop:
	@tools/deps.sh build
	@tools/save_kill_loop.sh --kills 10000

fuzz-run:
	@tools/deps.sh build fuzz
	@tools/fuzz.sh --seconds 300

clean:
	rm -rf build
