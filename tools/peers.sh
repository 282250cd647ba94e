#!/usr/bin/env bash
# Our engine beside two engines a developer might pick for this game, Godot 3 (godot3-server,
# GDScript _process) and LÖVE (LuaJIT), on the same three micro-programs:
#   idle       nothing to step, 60 frames a second: CPU and peak memory
#   objects    1,000 and 10,000 objects with an empty every-frame step: one frame's time per object
#   startup    process start to a marker printed from the first every-frame step, and to exit
# Sources: tools/peers/ours_micro.cpp, tools/peers/godot/, tools/peers/love/. Installs the two
# Debian packages when they are missing (as root, with apt-get). A measuring tool, not a test.
#
# Runs alternate between the engines (each round starts with the next one) and every figure is the
# median of RUNS rounds (RUNS=5). A ratio is ours divided by theirs: below 1, ours is faster or smaller.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
MEASURE=tools/peers/measure.py
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/xdg" && chmod 700 "$WORK/xdg"
export XDG_RUNTIME_DIR="$WORK/xdg" LC_ALL=C.UTF-8

load() { cut -d' ' -f1-3 /proc/loadavg; }
field() { awk -v k="$1" '$1 == k { print $2; exit }'; }

# The peers, installed when missing.
missing=()
command -v godot3-server >/dev/null || missing+=(godot3-server)
command -v love >/dev/null || missing+=(love)
if [ ${#missing[@]} -gt 0 ]; then
  echo "peers: installing ${missing[*]}"
  if ! { apt-get install -y --no-install-recommends "${missing[@]}" >"$WORK/apt.log" 2>&1 ||
         { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends "${missing[@]}" >"$WORK/apt.log" 2>&1; }; }; then
    echo "peers: could not install ${missing[*]}:" >&2
    tail -5 "$WORK/apt.log" >&2
  fi
fi
engines=(ours)
command -v godot3-server >/dev/null && engines+=(godot) || echo "peers: no godot3-server; leaving Godot out"
command -v love >/dev/null && engines+=(love) || echo "peers: no love; leaving LÖVE out"

# Our micro-programs, against the dev build's engine library.
[ -f build/libengine.a ] || { echo "peers: build/libengine.a is missing; run make build first" >&2; exit 1; }
mkdir -p build/peers
g++ -std=c++20 -O2 -DNDEBUG -I. -DPOCKET_ASSETS_DIR="\"$PWD/assets\"" tools/peers/ours_micro.cpp build/libengine.a \
  -o build/peers/ours_micro

# The command line of a micro-program on an engine.
program() {
  local engine=$1
  shift
  case $engine in
    ours) echo build/peers/ours_micro "$@" ;;
    ours-bare) echo build/peers/ours_micro "$@" bare ;;
    godot) echo godot3-server --path tools/peers/godot -s main.gd "$@" ;;
    love) echo love tools/peers/love "$@" ;;
  esac
}

# One run's figures as "key value" lines: measure.py's, and ns_per_object when the program prints it.
measure_one() {
  local engine=$1 opts=$2
  shift 2
  # shellcheck disable=SC2046,SC2086
  python3 "$MEASURE" run $opts -- $(program "$engine" "$@") | sed 's/^out ns_per_object /ns_per_object /'
}

declare -A values
# collect NAME "KEY..." OPTS ARGS...: every engine, RUNS rounds, alternating who goes first; the
# figure KEY of each run goes to values[NAME/KEY,engine].
collect() {
  local name=$1 keys=$2 opts=$3 list=("${engines[@]}")
  shift 3
  [ "$name" = objects ] && list+=(ours-bare)
  local n=${#list[@]}
  for r in $(seq 0 $((RUNS - 1))); do
    for k in $(seq 0 $((n - 1))); do
      local e=${list[$(((r + k) % n))]} report
      report=$(measure_one "$e" "$opts" "$@")
      for key in $keys; do values[$name/$key,$e]+="$(field "$key" <<<"$report") "; done
    done
  done
}

median_of() {
  # shellcheck disable=SC2086
  [ -n "${values[$1,$2]:-}" ] && python3 "$MEASURE" median ${values[$1,$2]} || echo "n/a"
}

echo "Peers (median of $RUNS alternating rounds; load average $(load); $(nproc) cores)"
echo "  godot3-server $(dpkg-query -W -f '${Version}' godot3-server 2>/dev/null || echo -), love $(dpkg-query -W -f '${Version}' love 2>/dev/null || echo -)"
collect objects ns_per_object "" objects 1000 20000
values_rename() { for e in "${engines[@]}" ours-bare; do values[$2,$e]=${values[$1,$e]:-}; unset "values[$1,$e]"; done; }
values_rename objects/ns_per_object objects1k
collect objects ns_per_object "" objects 10000 2000
values_rename objects/ns_per_object objects10k
collect startup "marker_ms wall_ms" "--marker ready" startup
collect idle "cpu_pct maxrss_kb" "--rss --idle 1 4" idle 10

# A table row: figure, unit, name in values[, which of ours].
printrow() {
  local label=$1 unit=$2 name=$3 ours
  ours=$(median_of "$name" "${4:-ours}")
  local line
  line=$(printf '  %-52s %12s' "$label" "$ours $unit")
  for e in godot love; do
    if [[ " ${engines[*]} " == *" $e "* ]]; then
      local theirs
      theirs=$(median_of "$name" "$e")
      line+=$(awk -v o="$ours" -v t="$theirs" -v u="$unit" 'BEGIN { printf "   %12s  (x%.2f)", t " " u, (t > 0 ? o / t : 0) }')
    fi
  done
  echo "$line"
}

header=$(printf '  %-52s %12s' "micro-program" "ours")
for e in godot love; do [[ " ${engines[*]} " == *" $e "* ]] && header+=$(printf '   %12s  %7s' "$e" "(ratio)"); done
echo "$header"
printrow "one frame per object, empty step, 1,000 objects" ns objects1k
printrow "one frame per object, empty step, 10,000 objects" ns objects10k
printrow "  ours without the contact and sound systems, 1,000" ns objects1k ours-bare
printrow "  ours without the contact and sound systems, 10,000" ns objects10k ours-bare
printrow "start-up: process start to the first step's marker" ms startup/marker_ms
printrow "start-up: process start to exit after it" ms startup/wall_ms
printrow "CPU while idle at 60 fps (4 s after 1 s)" % idle/cpu_pct
# Peak memory in MB.
for e in "${engines[@]}"; do
  converted=""
  for kb in ${values[idle/maxrss_kb,$e]:-}; do
    [[ $kb =~ ^[0-9]+$ ]] && converted+="$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }') "
  done
  values[idle_mb,$e]=$converted
done
printrow "peak resident memory, idle" MB idle_mb
echo "  (load average after: $(load))"
