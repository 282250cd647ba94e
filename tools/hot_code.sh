#!/usr/bin/env bash
# Writes apps/desktop/hot_code.txt: the desktop's functions that run while it replays each e2e
# visit, which the desktop link places side by side (apps/desktop/desktop.cmake). The code a
# session runs then fills a few hundred pages of its own instead of touching pages all over the
# program, and less of the program is resident. Needs valgrind and a dev build (make build).
# Run it again after large changes to the game's code: a stale list only costs memory.
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build/bin
OUT=apps/desktop/hot_code.txt
for b in pocket-clinic pocket-clinic-sim; do
  [ -x "$BIN/$b" ] || { echo "hot_code: $BIN/$b is missing; run make build first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "hot_code: needs valgrind (apt-get install valgrind)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/xdg"
chmod 700 "$WORK/xdg"

# The same input the memory figure replays (tools/bench_figures.sh), one run per visit at once.
pids=()
for script in tests/e2e/visit_patient[0-9].play; do
  [ -f "$script" ] || continue
  name=$(basename "$script" .play)
  "$BIN/pocket-clinic-sim" play "$script" --fresh --size 390x844 --record "$WORK/$name.rec" >"$WORK/$name.out" 2>&1
  env DISPLAY=:offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$WORK/xdg" \
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$WORK/$name.cg" "$BIN/pocket-clinic" --fresh \
    --data-dir "$WORK/$name-data" --software --size 390x844 --fast-replay "$WORK/$name.rec" >"$WORK/$name.log" 2>&1 &
  pids+=("$!")
done
[ ${#pids[@]} -gt 0 ] || { echo "hot_code: no tests/e2e/visit_patient*.play" >&2; exit 1; }
for pid in "${pids[@]}"; do wait "$pid" || { echo "hot_code: a replay under valgrind failed ($WORK)" >&2; exit 1; }; done

/usr/bin/python3 - "$BIN/pocket-clinic" "$OUT" "$WORK"/*.cg <<'PY'
import os, re, subprocess, sys

binary, out, profiles = sys.argv[1], sys.argv[2], sys.argv[3:]
program = os.path.realpath(binary)
# Callgrind names objects and functions once, as "ob=(id) name", then by id alone.
entry = re.compile(r"^(ob|cob|fn|cfn)=\((\d+)\)(?: (.*))?$")
ran = set()
for path in profiles:
    objects, functions, current = {}, {}, None
    with open(path, errors="replace") as f:
        for line in f:
            m = entry.match(line)
            if not m:
                continue
            kind, key, name = m.groups()
            table = objects if kind in ("ob", "cob") else functions
            if name:
                table[key] = name
            if kind == "ob":
                current = objects.get(key)
            elif kind == "fn" and current and os.path.realpath(current) == program:
                ran.add(functions[key])
symbols = set()
for line in subprocess.run(["nm", binary], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3 and parts[1] in "tTwW":
        symbols.add(parts[2])
hot = sorted(ran & symbols)
if not hot:
    sys.exit("hot_code: no function of the program ran; nothing written")
with open(out, "w") as f:
    f.write("# Written by tools/hot_code.sh (a valgrind run of the e2e visits); run it again, do not edit.\n")
    f.write("# The desktop's functions that run in the e2e visits, placed side by side by the desktop link; one symbol a line.\n")
    f.write("\n".join(hot) + "\n")
print(f"hot_code: {len(hot)} functions in {out}")
PY
