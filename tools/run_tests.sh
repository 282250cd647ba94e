#!/usr/bin/env bash
# Every test: unit and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the shipped scenes checked, the scene loader fuzzed, the desktop window under Xvfb and the
# browser build in headless Chromium; then short robustness runs (random input, kills during
# saves, the settings, recording and script fuzzers). Installs what a fresh Debian machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

tools/deps.sh build test desktop xvfb fuzz web browser

echo "== generated files"
tools/regen.sh

echo "== sanitizer build (build/asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS"

echo "== tests"
ctest --preset asan -j "$JOBS"

if [ -f tests/fuzz/fuzz.cmake ]; then
  echo "== scene loader fuzzer (30 s)"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$JOBS" --target scene-fuzzer
  mkdir -p build/fuzz/corpus
  cp -n tests/fuzz/corpus/* build/fuzz/corpus/ 2>/dev/null || true
  build/fuzz/bin/scene-fuzzer -max_total_time=30 -timeout=10 -dict=tests/fuzz/scene.dict -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/ build/fuzz/corpus
fi

echo "== random input (24 seeds), kill loop (150 kills), the other fuzzers (15 s each)"
tools/random_input.sh --seeds 24 --events 400 --no-build
tools/save_kill_loop.sh --kills 150 --asan --no-build
tools/fuzz.sh --seconds 15 settings ads recording script
echo "== all tests passed"
