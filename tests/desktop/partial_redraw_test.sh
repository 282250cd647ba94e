#!/usr/bin/env bash
# The desktop draws again only the part of the window that changed. What it leaves in the window
# must be the picture a whole redraw makes: replays of the main menu (its pulsing play button, a
# button pressed and let go), the way to the ward and a surgery's dragged tools are shot at
# several moments, once as the window shows it and once with the screenshot's frame drawn whole
# (POCKET_SCREENSHOT_WHOLE=1); the PNGs must be the same byte for byte. Runs on SDL's offscreen
# video driver, no display needed. The recordings, then the replays, run side by side.
# usage: tests/desktop/partial_redraw_test.sh BINARY SIM_BINARY
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:?usage: partial_redraw_test.sh BINARY SIM_BINARY}
sim=${2:?usage: partial_redraw_test.sh BINARY SIM_BINARY}
. tests/desktop/offscreen_setup.sh partial_redraw_test

# The input, recorded headless at the window's size so taps and drags land where they should.
# On the menu, a press on "more games" dragged off it: its pressed tint comes and goes again, so a
# picture the same as one drawn a few frames before must be drawn again.
printf '%s\n' 'frames 1' 'ads fill off' 'tap @SplashManage.OnClickYes' 'until scene MainMenu within 7' 'wait 9' \
  'drag MoreGames by 0 -300' 'wait 1' >"$work/menu.play"
{ cat bench/boot_to_ward.play; printf 'wait 5\n'; } >"$work/ward.play"
pids=()
"$sim" play "$work/menu.play" --fresh --data-dir "$work/rec-menu" --size 390x844 --record "$work/menu.rec" \
  >/dev/null &
pids+=($!)
"$sim" play "$work/ward.play" --fresh --data-dir "$work/rec-ward" --size 390x844 --record "$work/ward.rec" \
  >/dev/null &
pids+=($!)
"$sim" play tests/e2e/head_operation.play --fresh --data-dir "$work/rec-head" --scene GamePlayHead --size 390x844 \
  --record "$work/head.rec" >/dev/null &
pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || fail "a recording failed"; done

# shoot MODE NAME RECORDING AFTER [OPTIONS...]: a screenshot at game time AFTER of the replay.
shoot() {
  local mode=$1 name=$2 recording=$3 after=$4
  shift 4
  local full=0
  [ "$mode" = whole ] && full=1
  env POCKET_SCREENSHOT_WHOLE=$full DISPLAY=:offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    XDG_RUNTIME_DIR="$work/xdg" "$bin" --fresh --data-dir "$work/data-$mode-$name" --software --size 390x844 \
    --fast-replay "$work/$recording" --screenshot "$work/$mode-$name.png" --after "$after" "$@" \
    >"$work/$mode-$name.log" 2>&1 || { cat "$work/$mode-$name.log"; fail "$mode $name: the game failed"; }
  [ -s "$work/$mode-$name.png" ] || fail "$mode $name: no screenshot (the replay ended before $after s?)"
}

shots=(
  "menu-pulse menu.rec 11.37"
  "menu-pressed-and-let-go menu.rec 15.6"
  "ward ward.rec 26"
  "head-drag head.rec 40.3 --scene GamePlayHead"
  "head-late head.rec 52 --scene GamePlayHead"
)
pids=()
for shot in "${shots[@]}"; do
  read -r -a words <<<"$shot"
  shoot changes "${words[@]}" &
  pids+=($!)
  shoot whole "${words[@]}" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" = 0 ] || fail "a replay failed"
for shot in "${shots[@]}"; do
  read -r -a words <<<"$shot"
  cmp -s "$work/changes-${words[0]}.png" "$work/whole-${words[0]}.png" ||
    fail "${words[0]}: the partly redrawn window differs from a whole redraw (${words[*]})"
done
echo "partial_redraw_test: ok"
