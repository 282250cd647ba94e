#!/usr/bin/env bash
# Every test: the generated files checked against their generators, the code style, unit and
# end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer (built with warnings as
# errors), the shipped scenes checked, the desktop window under Xvfb and the browser build in headless
# Chromium; the fuzzers (30 s of the scene loader, 15 s each of the settings, recording and script
# readers), short robustness runs (random input, kills during saves) and the screenshot tours
# (tools/stage_shots.sh, pictures in build/stage-shots). Installs what a fresh Debian machine lacks.
#
# What does not wait for another step runs beside it: the browser and fuzzer builds beside the
# sanitizer build; the fuzzers, random input and the kill loop beside the tests. Each step's
# output is in build/test-logs/STEP.log; the terminal gets a line per step, its figures, and
# every 30 s what is still running.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
LOGS=build/test-logs
START=$(date +%s)

clock() {
  local s=$(($(date +%s) - START))
  printf '%d:%02d' $((s / 60)) $((s % 60))
}
say() { echo "[$(clock)] $*"; }

tools/deps.sh build test desktop xvfb fuzz web browser style
rm -rf "$LOGS"
mkdir -p "$LOGS"

declare -A PID BEGAN
# step NAME COMMAND...: runs COMMAND in the background, its output in LOGS/NAME.log.
step() {
  local name=$1
  shift
  (
    set +e
    (set -e; "$@") >"$LOGS/$name.log" 2>&1
    echo $? >"$LOGS/$name.status"
  ) &
  PID[$name]=$!
  BEGAN[$name]=$(date +%s)
  say "$name: started (build/test-logs/$name.log)"
}

# What a running step is at: a build's last percentage, ctest's count, or its last line.
progress() {
  local log="$LOGS/$1.log" at
  at=$(grep -o '^\[ *[0-9]*%\]' "$log" 2>/dev/null | tail -n 1 | tr -d '[] ') || true
  if [ -n "$at" ]; then echo "$at"; return; fi
  at=$(grep -oE '^ *[0-9]+/[0-9]+ Test' "$log" 2>/dev/null | tail -n 1 | tr -d ' Test') || true
  if [ -n "$at" ]; then echo "test $at"; return; fi
  at=$(tail -n 1 "$log" 2>/dev/null | cut -c1-60) || true
  echo "${at:-started}"
}

# Stops the steps still running, and what they started (on a failure or an interrupt).
descendants() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$p"
    echo "$p"
  done
}
stop_steps() {
  local name p
  for name in "${!PID[@]}"; do
    [ -f "$LOGS/$name.status" ] && continue
    for p in $(descendants "${PID[$name]}") "${PID[$name]}"; do kill "$p" 2>/dev/null || true; done
  done
}
trap 'stop_steps; exit 130' INT TERM

# finish NAME...: waits for the steps, saying every 30 s which steps still run; a failed step
# stops the run with the end of its log.
finish() {
  local name waited=0 waiting
  while :; do
    waiting=0
    for name in "$@"; do [ -f "$LOGS/$name.status" ] || waiting=1; done
    [ "$waiting" = 0 ] && break
    sleep 1
    waited=$((waited + 1))
    if [ $((waited % 30)) -eq 0 ]; then
      local line=""
      for name in "${!PID[@]}"; do
        [ -f "$LOGS/$name.status" ] || line+="$name ($(progress "$name")), "
      done
      say "running: ${line%, }"
    fi
  done
  for name in "$@"; do
    wait "${PID[$name]}" 2>/dev/null || true
    local status
    status=$(cat "$LOGS/$name.status")
    if [ "$status" != 0 ]; then
      say "$name: FAILED (status $status); the end of build/test-logs/$name.log:"
      tail -n 60 "$LOGS/$name.log"
      stop_steps
      exit 1
    fi
    say "$name: passed, $(($(stat -c %Y "$LOGS/$name.status") - BEGAN[$name])) s"
  done
}

fuzz_build() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(((JOBS + 1) / 2))" --target scene-fuzzer settings-fuzzer ads-fuzzer recording-fuzzer script-fuzzer
}

# Each fuzzer for its time; libFuzzer's output stays in build/test-logs (scene-fuzzer.out;
# tools/fuzz.sh keeps only the figures of the others).
fuzzers() {
  mkdir -p build/fuzz/corpus
  cp -n tests/fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
  echo "== scene loader fuzzer (30 s)"
  if ! build/fuzz/bin/scene-fuzzer -max_total_time=30 -timeout=10 -dict=tests/fuzz/scene.dict -rss_limit_mb=2048 \
      -artifact_prefix=build/fuzz/ -print_final_stats=1 build/fuzz/corpus >"$LOGS/scene-fuzzer.out" 2>&1; then
    tail -n 40 "$LOGS/scene-fuzzer.out"
    return 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)' "$LOGS/scene-fuzzer.out"
  tools/fuzz.sh --seconds 15 settings ads recording script
}

# The screenshot tours on the sanitized game, at the phone shapes and a landscape window; a
# tour that fails (an e2e part it plays changed under it) fails the step.
stage_shots() {
  rm -rf build/stage-shots
  SIM=build/asan/bin/pocket-clinic-sim tools/stage_shots.sh build/stage-shots
}

# A step's figures, for the terminal.
figures() {
  case "$1" in
    fuzzers) grep -E '^(== |stat::number_of_executed_units|Done [0-9]+ runs)' "$LOGS/fuzzers.log" |
               sed 's/^/  /' ;;
    tests) grep -E 'tests passed|tests failed|Total Test time' "$LOGS/tests.log" | sed 's/^/  /' ;;
    web-build) grep -E '^  total' "$LOGS/web-build.log" | sed 's/^/  web size:/' ;;
    stage-shots) grep -E 'pictures in' "$LOGS/stage-shots.log" | sed 's/^/  /' ;;
    *) grep -E '^(random input:|save kill loop:|  )' "$LOGS/$1.log" | sed 's/^/  /' ;;
  esac
}

say "== generated files"
tools/regen.sh
say "== code style"
tools/style.sh

say "== builds: sanitizer (build/asan, warnings as errors), browser, fuzzers"
cmake --preset asan -DPOCKET_WERROR=ON >/dev/null
# The browser test waits for this build (tools/web.sh locks build/web) and then only plays.
step web-build env JOBS="$JOBS" tools/web.sh build
step fuzz-build fuzz_build
step asan-build cmake --build --preset asan -j "$JOBS"
finish asan-build fuzz-build

say "== tests, with the fuzzers, random input (24 seeds), the kill loop (150 kills) and the screenshot tours beside them"
step fuzzers fuzzers
step stage-shots stage_shots
step random-input env JOBS=$(((JOBS + 1) / 2)) tools/random_input.sh --seeds 24 --events 400 --no-build
step kill-loop tools/save_kill_loop.sh --kills 150 --asan --no-build
step tests ctest --preset asan -j "$JOBS"
finish web-build
figures web-build
finish tests
figures tests
finish random-input kill-loop
figures random-input
figures kill-loop
finish fuzzers
figures fuzzers
finish stage-shots
figures stage-shots
say "== all tests passed"
