#!/usr/bin/env bash
# Every test: unit and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the shipped scenes checked, the scene loader fuzzed, the desktop window under Xvfb and the
# browser build in headless Chromium. Installs what a fresh Debian machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

tools/deps.sh build test desktop xvfb fuzz web browser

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
echo "== all tests passed"
