#!/usr/bin/env bash
# Random-input pass: seeded random play (taps on and near controls, drags, back presses, pause and
# resume with odd gaps, idle stretches, screen-size changes) into the game built with
# AddressSanitizer and UndefinedBehaviorSanitizer, one process per seed.
#
#   tools/random_input.sh [--seeds N] [--first S] [--events N] [--timeout SECONDS] [--no-build]
#
# --events is per seed. Reports crashes, sanitizer reports, hangs (a seed still running after
# its timeout) and runs that ended stuck in a scene with no way out, and the scenes the runs
# ended in and went through. What a failing seed played stays in build/random-input/seed-N/
# (input.rec, replayable with build/asan/bin/pocket-clinic-sim replay, and its output).
# Exit status 1 on a crash, a sanitizer report or a hang; stuck runs fail it too when
# STRICT_STUCK=1 (while scenes are still being written, a scene without controls is expected).
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
SEEDS=24 FIRST=1 EVENTS=400 TIMEOUT=300 BUILD=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seeds) SEEDS=$2; shift 2 ;;
    --first) FIRST=$2; shift 2 ;;
    --events) EVENTS=$2; shift 2 ;;
    --timeout) TIMEOUT=$2; shift 2 ;;
    --no-build) BUILD=0; shift ;;
    *) echo "usage: $0 [--seeds N] [--first S] [--events N] [--timeout SECONDS] [--no-build]" >&2; exit 2 ;;
  esac
done

if [ "$BUILD" = 1 ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$JOBS" --target pocket-clinic-random-input pocket-clinic-sim >/dev/null
fi
BIN=${RANDOM_INPUT_BIN:-build/asan/bin}  # another sanitized build may be named
OUT=build/random-input
rm -rf "$OUT"
mkdir -p "$OUT"

# One seed: prints "SEED RESULT FRAMES ENDED VISITED RESTARTS".
run_seed() {
  local seed=$1 dir="$OUT/seed-$1" rc=0 result
  mkdir -p "$dir/data"
  # The simulated ad network fills most requests, so ads come up over the game now and then.
  printf '{"sdkKey": "random-input-key", "adUnits": {"interstitial": "ri-inter", "rewarded": "ri-rewarded",
    "banner": "ri-banner", "rectBanner": "ri-mrec", "appOpen": "ri-appopen"},
    "simulation": {"fill": 0.7, "seed": %s}}\n' "$seed" > "$dir/data/ads.json"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -k 5 "$TIMEOUT" "$BIN/pocket-clinic-random-input" --seed "$seed" --events "$EVENTS" \
    --record "$dir/input.rec" --data-dir "$dir/data" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer' "$dir/stderr"; then
    result=sanitizer
  elif [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    result=hang
  elif [ "$rc" = 3 ]; then
    result=stuck
  elif [ "$rc" = 0 ]; then
    result=ok
  else
    result=crash
  fi
  local line frames ended visited restarts
  line=$(grep '^seed ' "$dir/stdout" || true)
  frames=$(sed -n 's/.* events, \([0-9]*\) frames,.*/\1/p' <<<"$line")
  ended=$(sed -n 's/.*, ended in \([^:]*\):.*/\1/p' <<<"$line")
  visited=$(sed -n 's/.*, visited \([^ ]*\), ended in.*/\1/p' <<<"$line")
  restarts=$(sed -n 's/.* launches (\([0-9]*\) after a dead end).*/\1/p' <<<"$line")
  if [ "$result" = sanitizer ] || [ "$result" = crash ]; then
    # The recording, replayed under the sanitizers, to confirm and to keep next to it.
    timeout -k 5 "$TIMEOUT" "$BIN/pocket-clinic-sim" replay "$dir/input.rec" >"$dir/replay.txt" 2>&1 || true
  fi
  [ "$result" = ok ] || [ "$result" = stuck ] && rm -rf "$dir/data" "$dir/input.rec"* 
  [ "$result" = ok ] && rm -rf "$dir"
  echo "$seed $result ${frames:-0} ${ended:--} ${visited:--} ${restarts:-0}"
}
export -f run_seed
export OUT BIN EVENTS TIMEOUT

seq "$FIRST" $((FIRST + SEEDS - 1)) | xargs -P "$JOBS" -I{} bash -c 'run_seed {}' >"$OUT/results.txt"

awk -v events="$EVENTS" -v out="$OUT" '
  { runs++; count[$2]++; frames += $3; ended[$4]++; restarts += $6
    n = split($5, v, ","); for (i = 1; i <= n; i++) if (v[i] != "-") visited[v[i]]++
    if ($2 != "ok") bad[runs] = "  seed " $1 ": " $2 " (ended in " $4 "), see " out "/seed-" $1 }
  END {
    printf "random input: %d runs, %d events, %d frames: %d crashes, %d sanitizer reports, %d hangs, %d stuck, %d ok\n",
      runs, runs * events, frames, count["crash"], count["sanitizer"], count["hang"], count["stuck"], count["ok"]
    printf "  ended in:"; for (s in ended) printf " %s %d", s, ended[s]; printf "\n"
    printf "  went through:"; for (s in visited) printf " %s %d", s, visited[s]; printf "\n"
    printf "  launched again %d times after a minute in a scene with no control\n", restarts
    shown = 0; for (i in bad) if (shown++ < 20) print bad[i]
  }' "$OUT/results.txt"

failed=$(awk '$2 == "crash" || $2 == "sanitizer" || $2 == "hang"' "$OUT/results.txt" | wc -l)
stuck=$(awk '$2 == "stuck"' "$OUT/results.txt" | wc -l)
if [ "$failed" -gt 0 ] || { [ "${STRICT_STUCK:-0}" = 1 ] && [ "$stuck" -gt 0 ]; }; then
  exit 1
fi
