#!/usr/bin/env bash
# Kill loop: the game plays whole visits, one launch after another; each round it is SIGKILLed a
# random while after one of its own saves begins, and every reload is checked (one whole save, the
# last finished one or the one under way, never older).
#
#   tools/save_kill_loop.sh [--kills N] [--seed N] [--asan] [--no-build]
#
# Runs the optimised build (build/bin) unless --asan (build/asan/bin, as CI does). The data
# folder is build/kill-loop, on the same disk as the build. Prints the counts; exit status 1
# when any reload was wrong.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
KILLS=10000 SEED=1 PRESET=dev BIN=build/bin BUILD=1
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) KILLS=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --asan) PRESET=asan BIN=build/asan/bin; shift ;;
    --no-build) BUILD=0; shift ;;
    *) echo "usage: $0 [--kills N] [--seed N] [--asan] [--no-build]" >&2; exit 2 ;;
  esac
done
if [ "$BUILD" = 1 ]; then
  cmake --preset "$PRESET" >/dev/null
  cmake --build --preset "$PRESET" -j "$JOBS" --target pocket-clinic-save-kill-loop >/dev/null
fi
# Leaks are not the question here, and a killed child cannot report them anyway.
ASAN_OPTIONS=detect_leaks=0 "$BIN/pocket-clinic-save-kill-loop" --kills "$KILLS" --seed "$SEED" \
  --data-dir "$PWD/build/kill-loop"
