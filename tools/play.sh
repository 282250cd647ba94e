#!/usr/bin/env bash
# `make play`: the game in a desktop window, or one line on what to do without a display.
cd "$(dirname "$0")/.."
bin=build/bin/pocket-clinic
no_display="pocket-clinic: no display found; play in a browser with \`make web\`, or headless with build/bin/pocket-clinic-sim"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "$no_display"
  exit 2
fi
if [ ! -x "$bin" ]; then
  echo "pocket-clinic: the desktop build is missing (needs SDL2: tools/deps.sh desktop, then make build)"
  exit 1
fi
exec "$bin" "$@"
