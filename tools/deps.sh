#!/usr/bin/env bash
# Installs the Debian packages a make target needs, or says exactly what to run.
# Usage: tools/deps.sh GROUP...   (groups: build test desktop xvfb web browser fuzz style)
set -euo pipefail

pkgs_for() {
  case "$1" in
    build)   echo "g++ cmake make pkg-config nlohmann-json3-dev libstb-dev fonts-dejavu-core python3-fonttools libcli11-dev" ;;
    test)    echo "libgtest-dev libgmock-dev libbenchmark-dev" ;;
    desktop) echo "libsdl2-dev fonts-dejavu-core libstb-dev lld librsvg2-bin" ;;
    xvfb)    echo "xvfb xauth" ;;
    web)     echo "emscripten node-acorn nodejs python3 librsvg2-bin brotli" ;;
    # npm comes with some nodejs builds (and then conflicts with Debian's npm package).
    browser) echo "chromium"; command -v npm >/dev/null 2>&1 || echo "npm" ;;
    fuzz)    echo "clang libclang-rt-14-dev" ;;
    style)   echo "clang-format black" ;;
    *) echo "unknown dependency group: $1" >&2; exit 2 ;;
  esac
}

want=()
for group in "$@"; do
  for p in $(pkgs_for "$group"); do want+=("$p"); done
done

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
    apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
  fi
else
  echo "Missing Debian packages. Run as root:" >&2
  echo "  sudo $line" >&2
  exit 1
fi
