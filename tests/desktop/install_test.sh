#!/usr/bin/env bash
# `cmake --install` of the desktop game: the program, its assets, font, icon, privacy text, the
# .desktop entry and the icons land in the standard places; the installed tree, moved to another
# folder, runs from any working folder on its own files (not the source tree's) and shows the splash.
# usage: tests/desktop/install_test.sh BUILD_DIR [ARTIFACTS_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: install_test.sh BUILD_DIR [ARTIFACTS_DIR]}
out=${2:-build/artifacts/desktop}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LSAN_OPTIONS="suppressions=$PWD/tests/desktop/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fail() {
  echo "install_test: $*"
  for f in "$work"/*.log; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"
mv "$work/prefix" "$work/moved"
p="$work/moved"
for f in bin/pocket-clinic share/pocket-clinic/assets/build.json share/pocket-clinic/assets/sprites.json \
         share/pocket-clinic/font.ttf share/pocket-clinic/icon.png share/pocket-clinic/privacy.html \
         share/applications/pocket-clinic.desktop share/icons/hicolor/256x256/apps/pocket-clinic.png \
         share/icons/hicolor/48x48/apps/pocket-clinic.png share/icons/hicolor/scalable/apps/pocket-clinic.svg; do
  [ -f "$p/$f" ] || fail "not installed: $f"
done
grep -qx 'Exec=pocket-clinic' "$p/share/applications/pocket-clinic.desktop" || fail ".desktop entry without Exec"
grep -qx 'Icon=pocket-clinic' "$p/share/applications/pocket-clinic.desktop" || fail ".desktop entry without Icon"
python3 tests/desktop/check_png.py "$p/share/icons/hicolor/256x256/apps/pocket-clinic.png" --size 256x256 --min-colours 3 ||
  fail "the icon is not a picture"

version=$(cd / && "$p/bin/pocket-clinic" --version)
case "$version" in "pocket-clinic "[0-9]*) ;; *) fail "--version printed: $version" ;; esac

# From the root folder, the moved install shows the splash, read from its own share folder.
(cd / && xvfb-run -a -s "-screen 0 720x1280x24" "$p/bin/pocket-clinic" --data-dir "$work/data" --fresh --software \
  --size 450x800 --verbose --screenshot "$out/installed_splash.png" --after 0.3 --expect-scene Splash) \
  >"$work/run.log" 2>&1 || fail "the installed game did not show the splash"
grep -q "assets from $p/share/pocket-clinic/assets" "$work/run.log" || fail "the installed game read other assets"
grep -q "cannot be read" "$work/run.log" && fail "a file of the install could not be read"
python3 tests/desktop/check_png.py "$out/installed_splash.png" --min-colours 2 || fail "splash picture"
echo "install_test: ok ($version, installed and moved, run from /)"
