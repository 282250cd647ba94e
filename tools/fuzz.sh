#!/usr/bin/env bash
# Runs the libFuzzer targets for a while each (clang, the "fuzz" preset): the scene loader, the
# fast JSON reader against the library's parser, the settings reader, the input-recording reader
# and the driver's scripts.
#
#   tools/fuzz.sh [--seconds S] [scene|json|settings|recording|script ...]    (default: all, 30 s each)
#
# Corpora grow in build/fuzz/corpus-NAME, seeded from tests/fuzz (and tests/e2e for scripts); a
# crash leaves its input in build/fuzz/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SECONDS_EACH=30
NAMES=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH=$2; shift 2 ;;
    scene|json|settings|recording|script) NAMES+=("$1"); shift ;;
    *) echo "usage: $0 [--seconds S] [scene|json|settings|recording|script ...]" >&2; exit 2 ;;
  esac
done
[ ${#NAMES[@]} -gt 0 ] || NAMES=(scene json settings recording script)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target "${NAMES[@]/%/-fuzzer}" >/dev/null
for name in "${NAMES[@]}"; do
  case "$name" in
    scene) seeds=(tests/fuzz/corpus) dict=tests/fuzz/scene.dict ;;
    json) seeds=(tests/fuzz/corpus) dict=tests/fuzz/scene.dict ;;
    settings) seeds=(tests/fuzz/corpus_settings) dict=tests/fuzz/settings.dict ;;
    recording) seeds=(tests/fuzz/corpus_recording) dict=tests/fuzz/recording.dict ;;
    script) seeds=(tests/e2e) dict=tests/fuzz/script.dict ;;
  esac
  corpus=build/fuzz/corpus-$name
  mkdir -p "$corpus"
  rm -f build/fuzz/$name-crash-* build/fuzz/$name-leak-* build/fuzz/$name-timeout-* build/fuzz/$name-oom-*
  echo "== $name fuzzer ($SECONDS_EACH s)"
  build/fuzz/bin/$name-fuzzer -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -dict="$dict" \
    -artifact_prefix=build/fuzz/$name- -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 |
    grep -E '^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|.*runtime error|.*Test unit written)' || true
  # libFuzzer's status is lost in the pipe: a crash leaves its input behind.
  if ls build/fuzz/$name-crash-* build/fuzz/$name-leak-* build/fuzz/$name-timeout-* build/fuzz/$name-oom-* \
       >/dev/null 2>&1; then
    echo "$name fuzzer: failed; the input is in build/fuzz/" >&2
    exit 1
  fi
done
