#!/usr/bin/env bash
# Our engine beside two engines a developer might pick for this game, Godot 3 (GDScript) and LÖVE
# (LuaJIT), on the same micro-programs:
#   idle       nothing to step, 60 frames a second, no window: CPU and peak memory
#   objects    1,000 and 10,000 objects with an empty every-frame step: one frame's time per object
#   startup    process start to a marker printed from the first every-frame step, and to exit
#   window     a 390 x 844 window on a private Xvfb display showing one screen of sprites and text
#              (100 boxes, 100 circles, 20 lines in the game's font): process start to the marker
#              printed once that first frame is shown (wall and CPU time), then the same screen
#              kept shown at 60 frames a second: CPU and peak memory
# and the game itself beside them: its desktop front end's launch to its first drawn frame, and
# its idle main menu (CPU and peak memory), in the same kind of window on the same display.
# Sources: tools/peers/ours_micro.cpp, ours_window.cpp, tools/peers/godot*/, tools/peers/love*/.
# Installs the Debian packages when they are missing (as root, with apt-get): godot3-server (no
# window), godot3 (window), love, xvfb. A measuring tool, not a test.
#
# Runs alternate between the engines (each round starts with the next one) and every figure is the
# median of RUNS rounds (RUNS=5). A ratio is ours divided by theirs: below 1, ours is faster or smaller.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
MEASURE=tools/peers/measure.py
WORK=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/xdg" && chmod 700 "$WORK/xdg"
export XDG_RUNTIME_DIR="$WORK/xdg" LC_ALL=C.UTF-8

load() { cut -d' ' -f1-3 /proc/loadavg; }
field() { awk -v k="$1" '$1 == k { print $2; exit }'; }

# The peers, installed when missing.
missing=()
command -v godot3-server >/dev/null || missing+=(godot3-server)
command -v godot3 >/dev/null || missing+=(godot3)
command -v love >/dev/null || missing+=(love)
command -v Xvfb >/dev/null || missing+=(xvfb)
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
# The window programs, on a private X display.
window_engines=(ours game)
command -v godot3 >/dev/null && window_engines+=(godot) || echo "peers: no godot3; leaving Godot's window out"
command -v love >/dev/null && window_engines+=(love)
source tools/xvfb_display.sh
if ! start_xvfb "$WORK"; then
  echo "peers: no Xvfb; leaving the window programs out"
  window_engines=()
fi
export PEERS_FONT=$PWD/build/font/pocket_clinic.ttf SDL_AUDIODRIVER=dummy

# Our micro-programs, against the dev build's engine library.
[ -f build/libengine.a ] || { echo "peers: build/libengine.a is missing; run make build first" >&2; exit 1; }
mkdir -p build/peers
g++ -std=c++20 -O2 -DNDEBUG -I. -DPOCKET_ASSETS_DIR="\"$PWD/assets\"" tools/peers/ours_micro.cpp build/libengine.a \
  -o build/peers/ours_micro
if [ ${#window_engines[@]} -gt 0 ]; then
  for f in build/libdesktop_core.a build/bin/pocket-clinic "$PEERS_FONT"; do
    [ -e "$f" ] || { echo "peers: $f is missing; run make build first (with SDL2)" >&2; exit 1; }
  done
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -DNDEBUG -I. $(pkg-config --cflags sdl2) -DPOCKET_FONT_FILE="\"$PEERS_FONT\"" \
    tools/peers/ours_window.cpp apps/desktop/sdl_batch_renderer.cpp apps/desktop/sdl_text_cache.cpp \
    build/libdesktop_core.a build/libengine.a $(pkg-config --libs sdl2) -o build/peers/ours_window
  # The game's later launches: consent given, they boot through the splash to the main menu.
  printf 'frames 1\nads fill off\ntap @SplashManage.OnClickYes\nuntil scene MainMenu within 7\n' >"$WORK/consent.play"
  build/bin/pocket-clinic-sim play "$WORK/consent.play" --fresh --data-dir "$WORK/menu" >/dev/null
fi

# The command line of a micro-program on an engine.
program() {
  local engine=$1
  shift
  case $engine in
    ours) echo build/peers/ours_micro "$@" ;;
    ours-bare) echo build/peers/ours_micro "$@" bare ;;
    godot) echo godot3-server --path tools/peers/godot -s main.gd "$@" ;;
    love) echo love tools/peers/love "$@" ;;
    ours-window) echo build/peers/ours_window "$@" ;;
    godot-window) echo godot3 --path tools/peers/godot_window -s main.gd --audio-driver Dummy "$@" ;;
    love-window) echo love tools/peers/love_window "$@" ;;
    # The game itself: startup is a fresh launch to its first drawn frame, idle its main menu.
    game-window)
      case $1 in
        startup) echo build/bin/pocket-clinic --fresh --data-dir "$WORK/game" --software --size 390x844 --verbose ;;
        idle) echo build/bin/pocket-clinic --data-dir "$WORK/menu" --software --size 390x844 ;;
      esac
      ;;
  esac
}

# One run's figures as "key value" lines: measure.py's, and ns_per_object when the program prints it.
# The game marks its first frame with its own line; the game's idle run settles on the main menu first.
measure_one() {
  local engine=$1 opts=$2
  shift 2
  local words
  read -r -a words <<<"$opts"
  if [ "$engine" = game-window ]; then
    for i in "${!words[@]}"; do
      [ "${words[$i]}" = ready ] && words[i]="first frame drawn"
      [ "${words[$i]}" = --idle ] && words[i + 1]=10
    done
  fi
  # shellcheck disable=SC2046
  python3 "$MEASURE" run "${words[@]}" -- $(program "$engine" "$@") | sed 's/^out ns_per_object /ns_per_object /'
}

declare -A values
# collect NAME "KEY..." OPTS ARGS...: every engine, RUNS rounds, alternating who goes first; the
# figure KEY of each run goes to values[NAME/KEY,engine].
collect() {
  local name=$1 keys=$2 opts=$3 list=("${engines[@]}")
  shift 3
  [ "$name" = objects ] && list+=(ours-bare)
  if [[ $name == window* ]]; then
    list=()
    for e in "${window_engines[@]}"; do list+=("$e-window"); done
    [ ${#list[@]} -gt 0 ] || return 0
  fi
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

echo "Peers (median of $RUNS alternating rounds; load average $(load); $(nproc) cores, $(sed -n 's/^model name\t*: //p' /proc/cpuinfo | head -1))"
echo "  godot3-server $(dpkg-query -W -f '${Version}' godot3-server 2>/dev/null || echo -), godot3 $(dpkg-query -W -f '${Version}' godot3 2>/dev/null || echo -), love $(dpkg-query -W -f '${Version}' love 2>/dev/null || echo -)"
[ -n "$xvfb_pid" ] && echo "  window programs on Xvfb $DISPLAY (software drawing: no GPU; Godot and LÖVE draw with OpenGL through Mesa on the CPU)"
collect objects ns_per_object "" objects 1000 20000
values_rename() { for e in "${engines[@]}" ours-bare; do values[$2,$e]=${values[$1,$e]:-}; unset "values[$1,$e]"; done; }
values_rename objects/ns_per_object objects1k
collect objects ns_per_object "" objects 10000 2000
values_rename objects/ns_per_object objects10k
collect startup "marker_ms wall_ms" "--marker ready" startup
collect idle "cpu_pct maxrss_kb" "--rss --idle 1 4" idle 10
collect window_startup "marker_ms marker_cpu_ms" "--marker ready --stop-at-marker" startup
collect window_idle "cpu_pct maxrss_kb" "--rss --idle 1 4" idle 20

# A table row: figure, unit, name in values[, which of ours[, the suffix of theirs]].
printrow() {
  local label=$1 unit=$2 name=$3 ours suffix=${5:-}
  ours=$(median_of "$name" "${4:-ours}")
  local line
  line=$(printf '  %-58s %12s' "$label" "$ours $unit")
  for e in godot love; do
    if [[ " ${engines[*]} " == *" $e "* ]]; then
      local theirs
      theirs=$(median_of "$name" "$e$suffix")
      line+=$(awk -v o="$ours" -v t="$theirs" -v u="$unit" 'BEGIN { printf "   %12s  (x%.2f)", t " " u, (t > 0 ? o / t : 0) }')
    fi
  done
  echo "$line"
}

# Peak memory in MB: megabytes NAME KB_NAME ENGINE...
megabytes() {
  local name=$1 from=$2
  shift 2
  for e in "$@"; do
    local converted=""
    for kb in ${values[$from,$e]:-}; do
      [[ $kb =~ ^[0-9]+$ ]] && converted+="$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }') "
    done
    values[$name,$e]=$converted
  done
}

header=$(printf '  %-58s %12s' "micro-program" "ours")
for e in godot love; do [[ " ${engines[*]} " == *" $e "* ]] && header+=$(printf '   %12s  %7s' "$e" "(ratio)"); done
echo "$header"
printrow "one frame per object, empty step, 1,000 objects" ns objects1k
printrow "one frame per object, empty step, 10,000 objects" ns objects10k
printrow "  ours without the contact and sound systems, 1,000" ns objects1k ours-bare
printrow "  ours without the contact and sound systems, 10,000" ns objects10k ours-bare
printrow "start-up: process start to the first step's marker" ms startup/marker_ms
printrow "start-up: process start to exit after it" ms startup/wall_ms
printrow "CPU while idle at 60 fps, no window (4 s after 1 s)" % idle/cpu_pct
megabytes idle_mb idle/maxrss_kb "${engines[@]}"
printrow "peak resident memory, idle, no window" MB idle_mb
if [ ${#window_engines[@]} -gt 0 ]; then
  w=(); for e in "${window_engines[@]}"; do w+=("$e-window"); done
  megabytes window_idle_mb window_idle/maxrss_kb "${w[@]}"
  echo "  window, one screen of sprites and text (Xvfb):"
  printrow "window: process start to its first frame shown" ms window_startup/marker_ms ours-window -window
  printrow "  the same in CPU time" ms window_startup/marker_cpu_ms ours-window -window
  printrow "window: CPU keeping it shown at 60 fps (4 s after 1 s)" % window_idle/cpu_pct ours-window -window
  printrow "window: peak resident memory" MB window_idle_mb ours-window -window
  echo "  the game itself (desktop, software renderer, 390x844 window on the same display):"
  printrow "game: fresh launch to its first drawn frame" ms window_startup/marker_ms game-window -window
  printrow "  the same in CPU time" ms window_startup/marker_cpu_ms game-window -window
  printrow "game: CPU idling on its main menu (4 s after 10 s)" % window_idle/cpu_pct game-window -window
  printrow "game: peak resident memory, boot to main menu and 4 s there" MB window_idle_mb game-window -window
fi
echo "  (load average after: $(load))"
