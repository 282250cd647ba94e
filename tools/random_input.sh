#!/usr/bin/env bash
# Random-input pass: seeded random play (taps on and near controls, drags, back presses, pause and
# resume with odd gaps, idle stretches, screen-size changes) into the game built with
# AddressSanitizer and UndefinedBehaviorSanitizer, one process per seed.
#
#   tools/random_input.sh [--seeds N] [--first S] [--events N] [--timeout SECONDS] [--no-build]
#
# --events is per seed. Seed N takes start N-1 of a list (round the list): each scene of the build
# list, so that every scene is played from its start, then the hub's screens that only a long
# exact sequence leads to (the nose operation's bone zoom and the rate pop-up after its report),
# reached by a lead-in (tools/robustness/hub_nose_operation.play, the e2e parts) before the random
# events. A scene start has the hub's level map at progress (N-1)/STARTS mod 7 (stored level
# keys), so that each of its screens is open to some runs. Reports crashes, sanitizer reports, hangs (a seed still
# running after its timeout), logged errors, launches again out of a dead end, controls whose
# handler changed nothing a player could notice, and runs that ended stuck in a scene with no way
# out; then, per scene of the build list and per screen of the hub, how many runs reached it. What a failing seed played stays in build/random-input/seed-N/ (input.rec,
# replayable with build/asan/bin/pocket-clinic-sim replay [--scene SCENE], and its output).
# Exit status 1 on any of these (STRICT_STUCK=0 lets stuck runs pass).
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
OUT=${RANDOM_INPUT_OUT:-build/random-input}  # another folder may be named (a long run beside the tests)
rm -rf "$OUT"
mkdir -p "$OUT"
# The build list's scene names, in index order.
SCENES=$(sed -n 's/.*"index": *\([0-9]*\), *"name": *"\([^"]*\)".*/\1 \2/p' assets/build.json | sort -n | awk '{print $2}' | paste -sd' ')
[ -n "$SCENES" ] || { echo "random input: no scenes in assets/build.json" >&2; exit 1; }
# The hub's screens: the last part of each "Screens/..." line of its menu list.
HUB_SCREENS=$(sed -n 's/^ *"Screens\/\([^"]*\)",\{0,1\} *$/\1/p' assets/scenes/Hub.json | sed 's/.*\///' | paste -sd' ')
[ -n "$HUB_SCREENS" ] || { echo "random input: no screens in assets/scenes/Hub.json" >&2; exit 1; }
# The level keys of each progress step of the hub's map, in the order they are earned.
LEVEL_KEYS="levelTwo levelTwoSurgery levelThree levelThreeSurgery levelFour levelFourSurgery"
# The hub screens that seeds start on after the lead-in, after the scenes in the list of starts.
LEAD_IN=tools/robustness/hub_nose_operation.play
LEAD_IN_SCREENS="NoseSurgeryZoom RateUs"

# One seed: prints "SEED RESULT FRAMES ENDED VISITED RESTARTS SCREENS".
run_seed() {
  local seed=$1 dir="$OUT/seed-$1" rc=0 result scenes screens levels scene="" start=() keys=()
  read -r -a scenes <<<"$SCENES"
  read -r -a screens <<<"$LEAD_IN_SCREENS"
  read -r -a levels <<<"$LEVEL_KEYS"
  local starts=$(( ${#scenes[@]} + ${#screens[@]} )) at=$(( (seed - 1) % (${#scenes[@]} + ${#screens[@]}) ))
  if [ "$at" -lt ${#scenes[@]} ]; then
    scene=${scenes[$at]}
    start=(--scene "$scene")
    local progress=$(( (seed - 1) / starts % (${#levels[@]} + 1) ))
    for ((k = 0; k < progress; k++)); do keys+=(--key "${levels[$k]}=1"); done
  else
    start=(--lead-in "$LEAD_IN" --lead-in-until "${screens[$((at - ${#scenes[@]}))]}")
  fi
  mkdir -p "$dir/data"
  # The simulated ad network fills most requests, so ads come up over the game now and then.
  printf '{"sdkKey": "random-input-key", "adUnits": {"interstitial": "ri-inter", "rewarded": "ri-rewarded",
    "banner": "ri-banner", "rectBanner": "ri-mrec", "appOpen": "ri-appopen"},
    "simulation": {"fill": 0.7, "seed": %s}}\n' "$seed" > "$dir/data/ads.json"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    timeout -k 5 "$TIMEOUT" "$BIN/pocket-clinic-random-input" --seed "$seed" --events "$EVENTS" \
    --record "$dir/input.rec" --data-dir "$dir/data" "${start[@]}" "${keys[@]}" >"$dir/stdout" 2>"$dir/stderr" || rc=$?
  if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer' "$dir/stderr"; then
    result=sanitizer
  elif [ "$rc" = 124 ] || [ "$rc" = 137 ]; then
    result=hang
  elif [ "$rc" = 3 ]; then
    result=stuck
  elif [ "$rc" = 4 ]; then
    result=error
  elif [ "$rc" = 5 ]; then
    result=dead-end
  elif [ "$rc" = 6 ]; then
    result=does-nothing
  elif [ "$rc" = 0 ]; then
    result=ok
  else
    result=crash
  fi
  local line frames ended visited restarts screens
  line=$(grep '^seed ' "$dir/stdout" || true)
  frames=$(sed -n 's/.* events, \([0-9]*\) frames,.*/\1/p' <<<"$line")
  ended=$(sed -n 's/.*, ended in \([^:]*\):.*/\1/p' <<<"$line")
  visited=$(sed -n 's/.*, visited \([^ ]*\), screens .*/\1/p' <<<"$line")
  screens=$(sed -n 's/.*, screens \([^ ]*\), ended in.*/\1/p' <<<"$line")
  restarts=$(sed -n 's/.* launches (\([0-9]*\) after a dead end).*/\1/p' <<<"$line")
  if [ "$result" = sanitizer ] || [ "$result" = crash ]; then
    # The recording, replayed under the sanitizers, to confirm and to keep next to it.
    timeout -k 5 "$TIMEOUT" "$BIN/pocket-clinic-sim" replay "$dir/input.rec" ${scene:+--scene "$scene"} >"$dir/replay.txt" 2>&1 || true
  fi
  [ "$result" = ok ] || [ "$result" = stuck ] && rm -rf "$dir/data" "$dir/input.rec"* 
  [ "$result" = ok ] && rm -rf "$dir"
  echo "$seed $result ${frames:-0} ${ended:--} ${visited:--} ${restarts:-0} ${screens:--}"
}
export -f run_seed
export OUT BIN EVENTS TIMEOUT SCENES LEVEL_KEYS LEAD_IN LEAD_IN_SCREENS

seq "$FIRST" $((FIRST + SEEDS - 1)) | xargs -P "$JOBS" -I{} bash -c 'run_seed {}' >"$OUT/results.txt"

awk -v events="$EVENTS" -v out="$OUT" -v scenes="$SCENES" -v hub="$HUB_SCREENS" '
  { runs++; count[$2]++; frames += $3; ended[$4]++; restarts += $6
    n = split($5, v, ","); for (i = 1; i <= n; i++) if (v[i] != "-") visited[v[i]]++
    n = split($7, v, ","); for (i = 1; i <= n; i++) if (v[i] != "-") screen[v[i]]++
    if ($2 != "ok") bad[runs] = "  seed " $1 ": " $2 " (ended in " $4 "), see " out "/seed-" $1 "/stdout" }
  END {
    printf "random input: %d runs, %d events, %d frames: %d crashes, %d sanitizer reports, %d hangs, %d logged errors, %d dead ends, %d controls that do nothing, %d stuck, %d ok\n",
      runs, runs * events, frames, count["crash"], count["sanitizer"], count["hang"], count["error"], count["dead-end"],
      count["does-nothing"], count["stuck"], count["ok"]
    printf "  ended in:"; for (s in ended) printf " %s %d", s, ended[s]; printf "\n"
    n = split(scenes, list, " "); missed = 0
    printf "  runs that reached each scene:"
    for (i = 1; i <= n; i++) { printf " %s %d", list[i], visited[list[i]] + 0; if (!visited[list[i]]) missed++ }
    printf "\n"
    if (missed) printf "  %d scene(s) of the build list reached by no run\n", missed
    n = split(hub, list, " "); missed = 0
    printf "  runs that reached each screen of the hub:"
    for (i = 1; i <= n; i++) { printf " %s %d", list[i], screen[list[i]] + 0; if (!screen[list[i]]) missed++ }
    printf "\n"
    if (missed) printf "  %d screen(s) of the hub reached by no run\n", missed
    printf "  launched again %d times after a minute in a scene with no control\n", restarts
    shown = 0; for (i in bad) if (shown++ < 20) print bad[i]
  }' "$OUT/results.txt"

failed=$(awk '$2 != "ok" && $2 != "stuck"' "$OUT/results.txt" | wc -l)
stuck=$(awk '$2 == "stuck"' "$OUT/results.txt" | wc -l)
if [ "$failed" -gt 0 ] || { [ "${STRICT_STUCK:-1}" = 1 ] && [ "$stuck" -gt 0 ]; }; then
  exit 1
fi
