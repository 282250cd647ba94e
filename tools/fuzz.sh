#!/usr/bin/env bash
# Runs the libFuzzer targets for a while each (clang, the "fuzz" preset): the scene loader, the
# fast JSON reader against the library's parser, the settings reader (in memory and through the
# file backend), the ad settings reader, the input-recording reader and the driver's scripts.
#
#   tools/fuzz.sh [--seconds S | --runs N] [scene|json|settings|ads|recording|script ...]
#                                                               (default: all, 30 s each)
#
# Corpora grow in build/fuzz/corpus-NAME, seeded from tests/fuzz (and tests/e2e for scripts). A
# fuzzer that fails (a finding, which leaves its input in build/fuzz/, or one that cannot start)
# fails the run; the executions each made are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SECONDS_EACH=30
RUNS=-1
NAMES=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH=$2; shift 2 ;;
    --runs) RUNS=$2; SECONDS_EACH=0; shift 2 ;;
    scene|json|settings|ads|recording|script) NAMES+=("$1"); shift ;;
    *) echo "usage: $0 [--seconds S | --runs N] [scene|json|settings|ads|recording|script ...]" >&2; exit 2 ;;
  esac
done
[ ${#NAMES[@]} -gt 0 ] || NAMES=(scene json settings ads recording script)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target "${NAMES[@]/%/-fuzzer}" >/dev/null
for name in "${NAMES[@]}"; do
  case "$name" in
    scene) seeds=(tests/fuzz/corpus) dict=tests/fuzz/scene.dict ;;
    json) seeds=(tests/fuzz/corpus) dict=tests/fuzz/scene.dict ;;
    settings) seeds=(tests/fuzz/corpus_settings) dict=tests/fuzz/settings.dict ;;
    ads) seeds=(tests/fuzz/corpus_ads) dict=tests/fuzz/ads.dict ;;
    recording) seeds=(tests/fuzz/corpus_recording) dict=tests/fuzz/recording.dict ;;
    script) seeds=(tests/e2e) dict=tests/fuzz/script.dict ;;
  esac
  corpus=build/fuzz/corpus-$name
  mkdir -p "$corpus"
  rm -f build/fuzz/$name-crash-* build/fuzz/$name-leak-* build/fuzz/$name-timeout-* build/fuzz/$name-oom-*
  echo "== $name fuzzer ($([ "$RUNS" -ge 0 ] && echo "$RUNS runs" || echo "$SECONDS_EACH s"))"
  status=0
  build/fuzz/bin/$name-fuzzer -max_total_time="$SECONDS_EACH" -runs="$RUNS" -timeout=10 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix=build/fuzz/$name- -print_final_stats=1 "$corpus" "${seeds[@]}" \
    >build/fuzz/$name.log 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|.*runtime error|.*Test unit written)' \
    build/fuzz/$name.log || true
  if [ "$status" != 0 ] || ls build/fuzz/$name-crash-* build/fuzz/$name-leak-* build/fuzz/$name-timeout-* \
       build/fuzz/$name-oom-* >/dev/null 2>&1; then
    echo "$name fuzzer: failed (exit status $status); its output is in build/fuzz/$name.log" >&2
    tail -5 build/fuzz/$name.log >&2
    exit 1
  fi
done
