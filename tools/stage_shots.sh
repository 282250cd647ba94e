#!/usr/bin/env bash
# Screenshots of every stage at the phone shapes and a landscape window, for looking at:
# each patient's visit (splash, menu, patient selection, intro, reception, form, emergency,
# operation, presentation, level complete), the exit dialog and the hub's screens, played by
# real input through the e2e parts. Usage: tools/stage_shots.sh OUTDIR [WxH ...]
# (default sizes 390x844 360x800 1280x720); PNGs go to OUTDIR/WxH/.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:?usage: tools/stage_shots.sh OUTDIR [WxH ...]}
shift
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(390x844 360x800 1280x720)
SIM=${SIM:-$ROOT/build/bin/pocket-clinic-sim}
TOURS="$ROOT/tools/shots"
status=0
for size in "${SIZES[@]}"; do
  mkdir -p "$OUT/$size"
  for tour in "$TOURS"/*.play; do
    name=$(basename "$tour" .play)
    # A first line "# sim: OPTIONS" gives the tour's options, as in the e2e tests.
    read -r -a opts <<<"$(sed -n '1s/^# sim: //p' "$tour")"
    if ! "$SIM" play "$tour" "${opts[@]}" --fresh --data-dir "$(mktemp -d)" --size "$size" \
      --screenshot-dir "$OUT/$size" >"$OUT/$size/$name.log" 2>&1; then
      echo "$size $name: failed (see $OUT/$size/$name.log)"
      status=1
    fi
  done
  echo "$size: $(ls "$OUT/$size"/*.png 2>/dev/null | wc -l) pictures in $OUT/$size"
done
exit $status
