#!/usr/bin/env bash
# The demo mode: the bot plays on a store of its own until the first click, which hands the
# player's own game over at the main menu, with the player's stored keys as they were and none
# of the demo's (its consent at the terms panel). Runs on SDL's offscreen video driver.
# usage: tests/desktop/demo_handover_test.sh BINARY SIM_BINARY
set -uo pipefail
cd "$(dirname "$0")/../.."
bin=${1:?usage: demo_handover_test.sh BINARY SIM_BINARY}
sim=${2:?usage: demo_handover_test.sh BINARY SIM_BINARY}
. tests/desktop/offscreen_setup.sh demo_handover_test

"$sim" run --data-dir "$work/data" --fresh --key levelTwo=1 --seconds 0 >/dev/null || fail "the player's store was not written"
# Ten seconds of demo (the bot answers the terms panel by then), a click, six seconds of game.
dt=0.016666666666666666
{
  echo "frame 0 dt $dt"
  echo "screen 390 844"
  echo "frame 600 dt $dt"
  echo "down 20 20"
  echo "frame 601 dt $dt"
  echo "up 20 20"
  echo "frame 1100 dt $dt"
} >"$work/click.rec"
env DISPLAY=:offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/xdg" "$bin" --demo \
  --data-dir "$work/data" --software --size 390x844 --fast-replay "$work/click.rec" --screenshot "$work/after.png" \
  --after 7 --expect-scene MainMenu >"$work/run.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc (0: the main menu showed 7 s after the click): $(cat "$work/run.log")"
printf 'frame 0 dt %s\n' "$dt" >"$work/none.rec"
keys=$("$sim" replay "$work/none.rec" --data-dir "$work/data" | grep '^key ')
echo "$keys" | grep -qx 'key levelTwo 1' || fail "the player's key levelTwo is gone: $keys"
if echo "$keys" | grep -q '^key userConsent '; then fail "the demo's consent reached the player's store: $keys"; fi
echo "demo_handover_test: ok"
