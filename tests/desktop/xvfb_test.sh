#!/usr/bin/env bash
# The desktop game under Xvfb: a fresh start shows the splash and the consent panel (in a
# portrait window and in a landscape one, without bars); a recorded
# tap on "yes" leads to the main menu; what --record wrote replays to the same picture; the answer
# is saved at exit, so the next launch skips the panel.
# Screenshots are kept in the artifacts folder.
# usage: tests/desktop/xvfb_test.sh [BINARY] [ARTIFACTS_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/bin/pocket-clinic}
out=${2:-build/artifacts/desktop}
check="python3 tests/desktop/check_png.py"

# The consent panel's accept control, in reference units (the 720 x 1280 portrait screen).
yes_x=360
yes_y=780
tap_frame=60        # 1 s into the game, while the panel shows
menu_after=10       # the boot waits 3 + 3 s after the answer; the title's intro takes 1.3 s

if [ ! -x "$bin" ]; then echo "xvfb_test: no $bin (build it first)"; exit 1; fi
if ! command -v xvfb-run >/dev/null; then echo "xvfb_test: needs xvfb-run (tools/deps.sh xvfb)"; exit 1; fi
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
# Sanitizer builds: the X, D-Bus and font libraries keep caches until exit.
export LSAN_OPTIONS="suppressions=$PWD/tests/desktop/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

game() {
  local log=$1
  shift
  xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --data-dir "$data" --software --size 450x800 "$@" >"$log" 2>&1
}
fail() {
  echo "xvfb_test: $*"
  for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

# No display: one line that names the alternatives, exit code 2.
rc=0
lines=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" 2>&1) || rc=$?
[ $rc -eq 2 ] || fail "no-display exit code $rc, not 2"
[ "$(printf '%s\n' "$lines" | wc -l)" -eq 1 ] || fail "no-display output is not one line: $lines"
case "$lines" in *"make web"*pocket-clinic-sim*) ;; *) fail "no-display line names no alternative: $lines" ;; esac

# A tap on the consent panel's yes, recorded on the reference screen, one frame every 1/60 s.
replay="$work/answer_yes.txt"
{
  echo "# tap the consent panel's yes"
  for ((i = 0; i <= menu_after * 60 + 30; i++)); do
    echo "frame $i dt 0.016666666666666666"
    [ $i -eq 0 ] && echo "screen 720 1280"
    [ $i -eq $tap_frame ] && echo "down $yes_x $yes_y"
    [ $i -eq $((tap_frame + 4)) ] && echo "up $yes_x $yes_y"
  done
} >"$replay"

game "$work/splash.log" --fresh --screenshot "$out/splash.png" --after 0.3 --expect-scene Splash ||
  fail "splash run failed"
$check "$out/splash.png" --min-colours 2 || fail "splash picture"
# The terminal shows the game's log lines only with --verbose (warnings and errors always).
! grep -q "Scene loaded: Splash" "$work/splash.log" || fail "the game's log lines reach the terminal without --verbose"
game "$work/verbose.log" --fresh --verbose --screenshot "$work/verbose.png" --after 0.3 --expect-scene Splash ||
  fail "verbose run failed"
grep -q "Scene loaded: Splash" "$work/verbose.log" || fail "--verbose does not show the game's log lines"

game "$work/consent.log" --fresh --screenshot "$out/consent.png" --after 1.4 --expect-scene Splash ||
  fail "consent run failed"
$check "$out/consent.png" || fail "consent picture"

game "$work/menu.log" --fresh --replay "$replay" --record "$work/recorded.txt" --screenshot "$out/main_menu.png" \
  --after "$menu_after" --expect-scene MainMenu || fail "the tap on yes did not lead to the main menu"
# The title logo: 600 x 220 units centred 210 units below the top.
$check "$out/main_menu.png" --region 0.1 0.09 0.9 0.24 --differs "$out/consent.png" || fail "main menu picture"

# What --record wrote replays to the same picture.
game "$work/replayed.log" --fresh --replay "$work/recorded.txt" --screenshot "$work/replayed.png" \
  --after "$menu_after" --expect-scene MainMenu || fail "replaying the recording failed"
cmp -s "$out/main_menu.png" "$work/replayed.png" || fail "the recorded input replays to another picture"

# The answer was saved at exit: a second launch shows no panel at the same moment.
game "$work/second.log" --screenshot "$out/second_launch.png" --after 1.4 --expect-scene Splash ||
  fail "second launch failed"
$check "$out/second_launch.png" --min-colours 2 --differs "$out/consent.png" ||
  fail "the consent panel came back on the second launch"

# A landscape window: the game stays centred, backgrounds fill the sides, no bars anywhere.
xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --data-dir "$work/wide" --software --size 1280x720 --fresh \
  --screenshot "$out/landscape.png" --after 1.4 --expect-scene Splash >"$work/landscape.log" 2>&1 ||
  fail "landscape run failed"
# The consent panel (620 x 760 of the 720 x 1280 frame) stands in the middle third.
$check "$out/landscape.png" --size 1280x720 --no-bars --region 0.4 0.3 0.6 0.7 || fail "landscape picture"

echo "xvfb_test: ok (screenshots in $out)"
