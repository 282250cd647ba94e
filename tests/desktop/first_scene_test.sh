#!/usr/bin/env bash
# A first scene that is not in the build list stops the desktop game before any window opens:
# one error line, a non-zero exit, no display needed. A listed scene goes on (here, to the
# no-display line, as there is none).
# usage: tests/desktop/first_scene_test.sh BINARY
set -uo pipefail
bin=${1:?usage: first_scene_test.sh BINARY}
fail() { echo "first_scene_test: $*"; exit 1; }

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --scene Nope 2>&1)
rc=$?
[ $rc -ne 0 ] || fail "--scene Nope exited 0"
[ $rc -ne 2 ] || fail "--scene Nope was refused only for want of a display: $out"
[ "$out" = "pocket-clinic: Scene 'Nope' is not in the build list" ] || fail "--scene Nope said: $out"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --scene MainMenu 2>&1)
rc=$?
[ $rc -eq 2 ] || fail "--scene MainMenu without a display exited $rc, not 2: $out"
case "$out" in *"build list"*) fail "--scene MainMenu was refused: $out" ;; esac
echo "first_scene_test: ok"
