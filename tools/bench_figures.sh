#!/usr/bin/env bash
# The game's performance figures, each beside its goal (run by `make bench` after the benchmarks).
# Every figure is the median of RUNS runs (RUNS=5; IDLE_RUNS=3 for the 15 s idle runs and the
# desktop's boot to the ward; VISIT_RUNS=1 for the desktop's whole visits, a few seconds each), with the
# load average printed before and after: on a busy machine, compare figures taken at a like load.
#
# The desktop runs open a real window, with the software renderer, on a private Xvfb display (the
# way a player's window is shown, handing each frame to the X server); without Xvfb they fall back
# to SDL's offscreen driver, and say so.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
IDLE_RUNS=${IDLE_RUNS:-3}
VISIT_RUNS=${VISIT_RUNS:-1}
BIN=${BIN:-build/bin}  # BIN=DIR measures the programs there (another build of the game)
MEASURE=tools/peers/measure.py
WORK=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$WORK"' EXIT
source tools/xvfb_display.sh
if start_xvfb "$WORK"; then
  VIDEO="x11 window on Xvfb $DISPLAY"
else
  VIDEO="SDL offscreen driver (no Xvfb: tools/deps.sh xvfb)"
fi

load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { python3 "$MEASURE" median "$@"; }
# The value of KEY in a measure.py report.
field() { awk -v k="$1" '$1 == k { print $2; exit }'; }
# "met" or "not met": verdict VALUE le|ge GOAL
verdict() { awk -v v="$1" -v op="$2" -v g="$3" 'BEGIN { ok = op == "le" ? v <= g : v >= g; print ok ? "met" : "NOT MET" }'; }
row() { printf '  %-72s %10s   %-10s %s\n' "$1" "$2" "$3" "$4"; }
skip() { printf '  %-72s %10s   %s\n' "$1" "-" "skipped: $2"; }

desktop_env() {
  mkdir -p "$WORK/xdg"
  chmod 700 "$WORK/xdg"
  if [ -n "$xvfb_pid" ]; then
    env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK/xdg" "$@"
  else
    env DISPLAY="${DISPLAY:-:offscreen}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK/xdg" "$@"
  fi
}

for b in pocket-clinic-bench pocket-clinic-sim; do
  [ -x "$BIN/$b" ] || { echo "bench_figures: $BIN/$b is missing; run make build first" >&2; exit 1; }
done

echo
echo "Figures (median of $RUNS runs; load average $(load); $(nproc) cores, $(sed -n 's/^model name\t*: //p' /proc/cpuinfo | head -1))"
echo "Desktop figures: $VIDEO"
row "figure" "ours" "goal" ""

# One frame per object with an empty every-frame step, 10,000 objects (the engine alone).
# The median ns_per_behaviour of a benchmark.
bench_ns() {
  "$BIN/pocket-clinic-bench" --benchmark_filter="$1" --benchmark_repetitions="$RUNS" --benchmark_min_time=0.2 \
    --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; r=[b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name")=="median"]; print("%.2f" % r[0]["ns_per_behaviour"])'
}
# The walk beside its floor, a plain loop of virtual calls over as many objects, from one run of
# both (repetitions interleaved by object count, so both see the same load): median ns and the ratio.
walk_and_floor() {
  "$BIN/pocket-clinic-bench" --benchmark_filter="^BM_(FrameWithEmptyBehaviours|PlainVirtualCallLoop)/$1\$" \
    --benchmark_repetitions="$RUNS" --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys
r={b["run_name"].split("/")[0]:b["ns_per_behaviour"] for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name")=="median"}
w,f=r["BM_FrameWithEmptyBehaviours"],r["BM_PlainVirtualCallLoop"]
print("%.2f %.2f %.2f" % (w,f,w/f))'
}
for n in 1000 10000; do
  read -r w f ratio < <(walk_and_floor "$n")
  label=$(sed 's/000$/,000/' <<<"$n")
  row "one frame per object, empty every-frame step, $label objects" "$w ns" "<= 5 ns" "$(verdict "$w" le 5)"
  row "  its floor, a plain loop of virtual calls over $label objects" "$f ns" "" ""
  row "  the walk over its floor, $label objects" "${ratio}x" "<= 1.3x" "$(verdict "$ratio" le 1.3)"
done
v=$(bench_ns 'BM_FrameWithEmptyBehavioursAndSystems/10000$')
row "  the same with the contact and sound systems installed" "$v ns" "<= 5 ns" "$(verdict "$v" le 5)"

# Launch to the first frame, headless: process start to exit after one frame.
vals=()
for _ in $(seq "$RUNS"); do
  vals+=("$(python3 "$MEASURE" run -- "$BIN/pocket-clinic-sim" run --seconds 0.02 --fresh | field wall_ms)")
done
v=$(median "${vals[@]}")
row "launch to first frame, headless (process start to exit)" "$v ms" "<= 40 ms" "$(verdict "$v" le 40)"

# Launch to the first drawn frame, desktop, software renderer, fresh settings: the marker is
# printed once the first frame is handed to the window, and the game is stopped then (no screenshot).
# Its CPU time beside: on a busy machine the wall time also counts waiting for a core.
if [ -x "$BIN/pocket-clinic" ]; then
  vals=()
  cpu=()
  inside=()
  for i in $(seq "$RUNS"); do
    report=$(desktop_env python3 "$MEASURE" run --marker "first frame drawn" --stop-at-marker -- "$BIN/pocket-clinic" \
      --fresh --data-dir "$WORK/first$i" --software --size 390x844 --verbose)
    vals+=("$(field marker_ms <<<"$report")")
    cpu+=("$(field marker_cpu_ms <<<"$report")")
    inside+=("$(sed -n 's/.*first frame drawn \([0-9.]*\) ms after launch.*/\1/p' <<<"$report")")
  done
  v=$(median "${vals[@]}")
  row "launch to first drawn frame, desktop, software (process start)" "$v ms" "<= 20 ms" "$(verdict "$v" le 20)"
  row "  its CPU time" "$(median "${cpu[@]}") ms" "" ""
  row "  the same from main() (the game's own --verbose figure)" "$(median "${inside[@]}") ms" "" ""

  # Drawing per frame of the full-screen animated scenes, in the window a player gets (its default
  # size on the 720x1280 display): the game's --verbose average over its first 600 frames.
  for scene in AmbulanceIntro GamePlayReceptionAndEmergency; do
    for size in default 390x844; do
      wall=()
      cpu=()
      sizeArg=()
      [ "$size" = default ] || sizeArg=(--size "$size")
      for i in $(seq "$IDLE_RUNS"); do
        out=$(desktop_env "$BIN/pocket-clinic" --fresh --data-dir "$WORK/draw-$scene-$size-$i" --software "${sizeArg[@]}" \
          --scene "$scene" --verbose --screenshot "$WORK/draw.png" --after 11 2>&1 || true)
        line=$(grep -m1 'per frame:' <<<"$out" || true)
        wall+=("$(sed -n 's/.* draw \([0-9.]*\) ms.*/\1/p' <<<"$line")")
        cpu+=("$(sed -n 's/.* draw [0-9.]* ms (CPU \([0-9.]*\) ms).*/\1/p' <<<"$line")")
        pixels=$(sed -n 's/.*first frame drawn.*, \([0-9]*x[0-9]*\)).*/\1/p' <<<"$out")
      done
      label="$scene, ${pixels:-?}"
      v=$(median "${wall[@]}")
      row "drawing a frame (first 600), $label" "$v ms" "<= 1 ms" "$(verdict "$v" le 1)"
      row "  its CPU time" "$(median "${cpu[@]}") ms" "" ""
    done
  done
else
  skip "launch to first drawn frame, desktop" "no desktop build (SDL2 missing)"
fi

# Peak memory and idle CPU, desktop: a later launch (consent given) boots through the splash to the
# main menu and idles there at 60 frames a second.
if [ -x "$BIN/pocket-clinic" ]; then
  printf 'frames 1\nads fill off\ntap @SplashManage.OnClickYes\nuntil scene MainMenu within 7\n' >"$WORK/consent.play"
  "$BIN/pocket-clinic-sim" play "$WORK/consent.play" --fresh --data-dir "$WORK/menu" >/dev/null
  rss=()
  cpu=()
  xcpu=()
  also=()
  [ -n "$xvfb_pid" ] && also=(--also "$xvfb_pid")
  for _ in $(seq "$IDLE_RUNS"); do
    report=$(desktop_env python3 "$MEASURE" run --rss --idle 10 5 "${also[@]}" -- "$BIN/pocket-clinic" --data-dir "$WORK/menu" \
      --software --size 390x844 --verbose)
    grep -q "Scene loaded: MainMenu" <<<"$report" || { echo "bench_figures: the desktop did not reach the main menu" >&2; exit 1; }
    rss+=("$(field maxrss_kb <<<"$report")")
    cpu+=("$(field cpu_pct <<<"$report")")
    xcpu+=("$(field also_cpu_pct <<<"$report")")
  done
  v=$(awk -v k="$(median "${rss[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
  row "peak resident memory, desktop, boot to main menu and 5 s there" "$v MB" "<= 20 MB" "$(verdict "$v" le 20)"
  v=$(awk -v c="$(median "${cpu[@]}")" 'BEGIN { printf "%.2f", c }')
  row "CPU idling on the main menu, 60 fps, the game (median of $IDLE_RUNS, 5 s each)" "$v %" "<= 1 %" "$(verdict "$v" le 1)"
  if [ -n "$xvfb_pid" ]; then
    row "  the X server (Xvfb) showing it, over the same seconds" "$(median "${xcpu[@]}") %" "" ""
  fi
  # Boot to the ward: the boot-to-ward script's input, recorded headless, replayed on the desktop
  # from fresh settings (consent, menu, patient, ride, ward), with every sound it plays.
  # Recorded at the window's size: taps land where the buttons are laid out at that aspect.
  "$BIN/pocket-clinic-sim" play bench/boot_to_ward.play --fresh --size 390x844 --record "$WORK/ward.rec" >/dev/null
  rss=()
  for i in $(seq "$IDLE_RUNS"); do
    report=$(desktop_env python3 "$MEASURE" run --rss -- "$BIN/pocket-clinic" --fresh \
      --data-dir "$WORK/ward$i" --software --size 390x844 --fast-replay "$WORK/ward.rec" --verbose)
    grep -q "Scene loaded: GamePlayReceptionAndEmergency" <<<"$report" ||
      { echo "bench_figures: the replayed visit did not reach the ward" >&2; exit 1; }
    rss+=("$(field maxrss_kb <<<"$report")")
  done
  v=$(awk -v k="$(median "${rss[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
  row "peak resident memory, desktop, boot to ward (replayed)" "$v MB" "<= 20 MB" "$(verdict "$v" le 20)"
else
  skip "peak resident memory and idle CPU, desktop" "no desktop build (SDL2 missing)"
fi

# Headless, boot to the ward: peak memory, and game seconds per wall second with process start.
speed=()
rss=()
for _ in $(seq "$RUNS"); do
  report=$(python3 "$MEASURE" run -- "$BIN/pocket-clinic-sim" play bench/boot_to_ward.play --fresh)
  [ "$(field rc <<<"$report")" = 0 ] || { echo "bench_figures: bench/boot_to_ward.play failed:" >&2; echo "$report" >&2; exit 1; }
  game=$(sed -n 's/.* \([0-9.]*\) s of game time.*/\1/p' <<<"$report")
  wall=$(field wall_ms <<<"$report")
  speed+=("$(awk -v g="$game" -v w="$wall" 'BEGIN { printf "%.0f", g / (w / 1000) }')")
  # Peak memory from a run of its own: GNU time's start would count in the speed.
  report=$(python3 "$MEASURE" run --rss -- "$BIN/pocket-clinic-sim" play bench/boot_to_ward.play --fresh)
  rss+=("$(field maxrss_kb <<<"$report")")
done
v=$(awk -v k="$(median "${rss[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
row "peak resident memory, headless, boot to ward" "$v MB" "<= 20 MB" "$(verdict "$v" le 20)"
v=$(median "${speed[@]}")
# The goal is for whole visits (below); process start is most of this short run.
row "headless game seconds per wall second, boot to ward, with start" "${v}x" "" "(goal is per whole visit)"

# Whole visits, one per patient (each e2e visit script there is): launch, consent, menu, the
# patient's stages to the level-complete window and on to patient selection. Headless: game
# seconds per wall second, and per second of the process's CPU time (user and system), process
# start included in both; on a busy machine the wall figure mostly tells how long the process
# waited for a core. Desktop: the same input, recorded headless at the window's size and
# replayed unpaced (--fast-replay), for its peak resident memory.
for script in tests/e2e/visit_patient[0-9].play; do
  [ -f "$script" ] || continue
  patient=$(sed 's/.*visit_patient\([0-9]*\)\.play/\1/' <<<"$script")
  speed=()
  cpuSpeed=()
  for _ in $(seq "$RUNS"); do
    report=$(python3 "$MEASURE" run -- "$BIN/pocket-clinic-sim" play "$script" --fresh)
    [ "$(field rc <<<"$report")" = 0 ] || { echo "bench_figures: $script failed:" >&2; echo "$report" >&2; exit 1; }
    game=$(sed -n 's/.* \([0-9.]*\) s of game time.*/\1/p' <<<"$report")
    speed+=("$(awk -v g="$game" -v w="$(field wall_ms <<<"$report")" 'BEGIN { printf "%.0f", g / (w / 1000) }')")
    cpuSpeed+=("$(awk -v g="$game" -v c="$(field cpu_ms <<<"$report")" 'BEGIN { printf "%.0f", g / (c / 1000) }')")
  done
  v=$(median "${speed[@]}")
  verdictV=$(verdict "$v" ge 20000)
  [ "$verdictV" = met ] || verdictV="$verdictV ($(verdict "$v" ge 10000) at >= 10000x)"
  row "headless, patient $patient's whole visit ($(printf %.0f "$game") game s), game s per wall s" "${v}x" ">= 20000x" "$verdictV"
  v=$(median "${cpuSpeed[@]}")
  row "  the same per CPU s of the process (user and system)" "${v}x" ">= 20000x" "$(verdict "$v" ge 20000)"
  if [ -x "$BIN/pocket-clinic" ]; then
    "$BIN/pocket-clinic-sim" play "$script" --fresh --trace --size 390x844 --record "$WORK/visit$patient.rec" \
      >"$WORK/visit$patient.out" 2>&1
    last=$(grep -o 'Scene loaded: [A-Za-z0-9_-]*' "$WORK/visit$patient.out" | tail -1)
    rss=()
    for i in $(seq "$VISIT_RUNS"); do
      report=$(desktop_env python3 "$MEASURE" run --rss -- "$BIN/pocket-clinic" --fresh \
        --data-dir "$WORK/visit$patient-$i" --software --size 390x844 --fast-replay "$WORK/visit$patient.rec" --verbose)
      [ "$(grep -o 'Scene loaded: [A-Za-z0-9_-]*' <<<"$report" | tail -1)" = "$last" ] ||
        { echo "bench_figures: the replayed visit of patient $patient did not end in the headless run's scene ($last)" >&2; exit 1; }
      rss+=("$(field maxrss_kb <<<"$report")")
    done
    v=$(awk -v k="$(median "${rss[@]}")" 'BEGIN { printf "%.1f", k / 1024 }')
    verdictV=$(verdict "$v" le 20)
    [ "$verdictV" = met ] || verdictV="$verdictV ($(verdict "$v" le 40) at <= 40 MB)"
    row "peak resident memory, desktop, patient $patient's whole visit (replayed)" "$v MB" "<= 20 MB" "$verdictV"
  fi
done

# The browser build's download.
if [ -d build/web ] && [ -n "$(ls -A build/web)" ]; then
  total=0
  while IFS= read -r f; do total=$((total + $(gzip -9 -c "$f" | wc -c))); done < <(find build/web -type f)
  v=$(awk -v b="$total" 'BEGIN { printf "%.1f", b / 1024 }')
  row "web download, gzip -9, every file in build/web (KB of 1,024 bytes)" "$v KB" "<= 600 KB" "$(verdict "$v" le 600)"
else
  skip "web download, gzip -9" "no build/web (make web-build)"
fi

echo "  (load average after: $(load))"
