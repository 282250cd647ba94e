#!/usr/bin/env bash
# Figures of the desktop front end on a private Xvfb display: launch to first drawn frame, peak
# resident memory over the boot flow to the main menu, and CPU use while idling on the main menu.
# usage: tests/desktop/measure.sh [BINARY] [--software|--accelerated|--default]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/bin/pocket-clinic}
renderer=${2:---software}
[ "$renderer" = "--default" ] && renderer=""
work=$(mktemp -d)
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Our own X server, on the first free display number it finds.
source tools/xvfb_display.sh
xvfb_pid=""
start_xvfb "$work" || { xpid=$xvfb_pid; echo "measure: Xvfb did not start" >&2; exit 1; }
xpid=$xvfb_pid

# Boot flow input: tap the consent panel's yes at 1 s, ten seconds of 1/60 s frames.
replay="$work/yes.txt"
{
  for ((i = 0; i <= 600; i++)); do
    echo "frame $i dt 0.016666666666666666"
    [ $i -eq 0 ] && echo "screen 720 1280"
    [ $i -eq 60 ] && echo "down 360 780"
    [ $i -eq 64 ] && echo "up 360 780"
  done
} >"$replay"

echo "renderer: ${renderer:-default} ($DISPLAY)"
for i in 1 2 3 4 5 6 7; do
  "$bin" --data-dir "$work/d$i" --fresh $renderer --screenshot "$work/f.png" --after 0.5 --verbose 2>&1 |
    sed -n 's/.*first frame drawn \([0-9.]*\) ms.*/\1/p'
done | sort -n | awk '{a[NR]=$1} END {printf "launch to first drawn frame: median %s ms (%d runs, %s..%s)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'

/usr/bin/time -v -o "$work/time.txt" "$bin" --data-dir "$work/rss" --fresh $renderer --replay "$replay" \
  --screenshot "$work/menu.png" --after 10 --expect-scene MainMenu >/dev/null 2>&1
echo "peak resident memory to the main menu: $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") KB"

"$bin" --data-dir "$work/cpu" --fresh $renderer --replay "$replay" >/dev/null 2>&1 &
game=$!
sleep 13
hz=$(getconf CLK_TCK)
read -r -a a </proc/"$game"/stat
t0=$((a[13] + a[14]))
sleep 10
read -r -a a </proc/"$game"/stat
t1=$((a[13] + a[14]))
echo "CPU idling on the main menu: $(awk -v t=$((t1 - t0)) -v hz="$hz" 'BEGIN {printf "%.1f", t * 100 / hz / 10}')% of one core over 10 s"
kill "$game"
wait "$game" || true
