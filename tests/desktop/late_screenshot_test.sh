#!/usr/bin/env bash
# A screenshot asked for after the end of a fast replay is taken when the replay ends, and the exit
# code says it came late (3), with a line saying when; one within the replay is on time (0); one
# with no --after is the replay's last frame, on time (0), the whole replay played first.
# Runs on SDL's offscreen video driver, no display needed.
# usage: tests/desktop/late_screenshot_test.sh BINARY SIM_BINARY
set -uo pipefail
cd "$(dirname "$0")/../.."
bin=${1:?usage: late_screenshot_test.sh BINARY SIM_BINARY}
sim=${2:?usage: late_screenshot_test.sh BINARY SIM_BINARY}
. tests/desktop/offscreen_setup.sh late_screenshot_test

printf '%s\n' 'frames 1' 'wait 2' >"$work/splash.play"
"$sim" play "$work/splash.play" --fresh --size 390x844 --record "$work/splash.rec" >/dev/null ||
  fail "the recording failed"
# shoot NAME RECORDING [OPTION...]: runs the replay, prints the exit code.
shoot() {
  local name=$1 recording=$2
  shift 2
  env DISPLAY=:offscreen SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/xdg" "$bin" --fresh \
    --data-dir "$work/data-$name" --software --size 390x844 --fast-replay "$work/$recording" \
    --screenshot "$work/$name.png" "$@" >"$work/$name.log" 2>&1
  echo $?
}
rc=$(shoot late splash.rec --after 30)
[ "$rc" -eq 3 ] || fail "after the replay's end: exit code $rc, not 3: $(cat "$work/late.log")"
[ -s "$work/late.png" ] || fail "after the replay's end: no screenshot"
grep -q "the replay ended at 2.0[0-9]* s, before 30.000 s; screenshot taken now" "$work/late.log" ||
  fail "after the replay's end, it said: $(cat "$work/late.log")"
rc=$(shoot on-time splash.rec --after 1)
[ "$rc" -eq 0 ] || fail "within the replay: exit code $rc, not 0: $(cat "$work/on-time.log")"
[ -s "$work/on-time.png" ] || fail "within the replay: no screenshot"
# Consent given, the splash hands over to the main menu within the recording: at frame 0 it would
# still show.
printf '%s\n' 'frames 1' 'tap @SplashManage.OnClickYes' 'until scene MainMenu within 7' 'wait 1' >"$work/menu.play"
"$sim" play "$work/menu.play" --fresh --size 390x844 --record "$work/menu.rec" >/dev/null ||
  fail "the recording to the main menu failed"
rc=$(shoot at-end menu.rec --expect-scene MainMenu)
[ "$rc" -eq 0 ] || fail "with no --after: exit code $rc, not 0: $(cat "$work/at-end.log")"
[ -s "$work/at-end.png" ] || fail "with no --after: no screenshot"
! grep -q "screenshot taken now" "$work/at-end.log" || fail "with no --after, it said: $(cat "$work/at-end.log")"
echo "late_screenshot_test: ok"
