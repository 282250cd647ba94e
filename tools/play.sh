#!/usr/bin/env bash
# `make play`: the game in a desktop window. Without a display it says so at once and builds
# nothing; otherwise it installs what is missing and builds only the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
bin=build/bin/pocket-clinic
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "pocket-clinic: no display found; play in a browser with \`make web\`, or headless with" \
    "build/bin/pocket-clinic-sim (make build)"
  exit 2
fi
tools/deps.sh build test desktop
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$JOBS" --target pocket-clinic
exec "$bin" "$@"
