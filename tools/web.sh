#!/usr/bin/env bash
# The browser build. Usage: tools/web.sh build [serve] [test]
#   build  configure with emcmake into build/web-build, build, copy the page into build/web with
#          its file list (files.js) and brotli copies, print each file's gzip -9 size and fail
#          above the 1.0 MB budget
#   serve  serve build/web compressed on http://$HOST:$PORT (HOST=127.0.0.1, PORT=8000; HOST=0.0.0.0
#          for a phone; the offline copy and installing need https or this machine's own address)
#   test   the browser tests in headless Chromium (tests/web/browser_test.mjs, demo_test.mjs)
# The build is incremental: a second run rebuilds only what changed. JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUDGET=${WEB_BUDGET_BYTES:-1048576}
HOST=${HOST:-127.0.0.1}
PORT=${PORT:-8000}
BUILD_TYPE=${WEB_BUILD_TYPE:-MinSizeRel}
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs

# One build or test at a time: they share build/web-build and build/web.
locked=0
lock() {
  [ "$locked" -eq 1 ] && return
  mkdir -p build
  exec 9>build/web.lock
  if ! flock -n 9; then
    echo "Waiting for another tools/web.sh run to finish..."
    flock 9
  fi
  locked=1
}
unlock() {
  [ "$locked" -eq 1 ] || return 0
  flock -u 9
  exec 9>&-
  locked=0
}

build() {
  lock
  tools/deps.sh build web
  # Only nlohmann/ and stb/ may be on emscripten's include path: all of /usr/include breaks its libc.
  # Copied with its timestamps and only when it changed, so the build after it is incremental.
  if ! diff -rq /usr/include/nlohmann build/web-include/nlohmann >/dev/null 2>&1; then
    rm -rf build/web-include
    mkdir -p build/web-include
    cp -rp /usr/include/nlohmann build/web-include/nlohmann
  fi
  mkdir -p build/web-include/stb
  cmp -s /usr/include/stb/stb_truetype.h build/web-include/stb/stb_truetype.h ||
    cp -p /usr/include/stb/stb_truetype.h build/web-include/stb/
  if ! emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
      -DPOCKET_JSON_INCLUDE="$ROOT/build/web-include" -DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON \
      -DPOCKET_TESTS=OFF -DPOCKET_BENCH=OFF >build/web-configure.log 2>&1; then
    cat build/web-configure.log >&2
    exit 1
  fi
  grep -A4 'CMake Warning' build/web-configure.log || true
  cmake --build build/web-build --target pocket-clinic-web -j "$JOBS"
  rm -rf build/web
  mkdir -p build/web
  for f in index.html style.css loader.js sw.js manifest.webmanifest privacy.html icon-180.png icon-192.png \
           icon-512.png pocket-clinic.js pocket-clinic.wasm pocket-clinic.data; do
    if [ -f "build/web-build/bin/$f" ]; then cp "build/web-build/bin/$f" build/web/; fi
  done
  python3 tools/web/files_list.py build/web
  # Brotli copies beside the files that shrink, for a browser that asks for them (tools/web/serve.py).
  for f in build/web/*.html build/web/*.css build/web/*.js build/web/*.webmanifest build/web/*.wasm build/web/*.data; do
    [ -f "$f" ] && brotli -f -q 11 -o "$f.br" "$f"
  done
  sizes
}

# gzip -9 size of every file in build/web and the total, against the budget.
sizes() {
  local total=0 size
  echo "build/web, gzip -9 sizes:"
  while IFS= read -r f; do
    size=$(gzip -9 -c "$f" | wc -c)
    total=$((total + size))
    printf '  %-28s %9d bytes  (%d raw)\n' "${f#build/web/}" "$size" "$(wc -c <"$f")"
  done < <(find build/web -type f ! -name '*.br' | sort)
  if [ -f build/web-build/font/pocket_clinic.ttf ]; then
    printf '  %-28s %9d bytes  (%d raw; counted in the total)\n' "of which the font (.data)" \
      "$(gzip -9 -c build/web-build/font/pocket_clinic.ttf | wc -c)" "$(wc -c <build/web-build/font/pocket_clinic.ttf)"
  fi
  printf '  %-28s %9d bytes  (budget %d)\n' "total" "$total" "$BUDGET"
  if [ "$total" -gt "$BUDGET" ]; then
    echo "build/web is over the size budget: $total > $BUDGET bytes after gzip -9" >&2
    exit 1
  fi
}

serve() {
  unlock
  tools/deps.sh web
  echo "Serving build/web on http://$HOST:$PORT/ (Ctrl-C stops)"
  if [ "$HOST" = "127.0.0.1" ] || [ "$HOST" = "localhost" ]; then
    echo "Only this machine can open it. For a phone on the same network: make web HOST=0.0.0.0"
  else
    for ip in $(hostname -I 2>/dev/null); do
      case "$ip" in *:*) ;; *) echo "  on the phone, open http://$ip:$PORT/" ;; esac
    done
  fi
  # As a host would send them: compressed (brotli when asked, else gzip), the page revalidated.
  exec python3 tools/web/serve.py build/web --host "$HOST" --port "$PORT"
}

browser_test() {
  lock
  tools/deps.sh web browser
  [ -f build/web/index.html ] || build
  (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts)
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 node tests/web/browser_test.mjs
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 node tests/web/demo_test.mjs
}

[ $# -gt 0 ] || set -- build
for step in "$@"; do
  case "$step" in
    build) build ;;
    sizes) sizes ;;
    serve) serve ;;
    test) browser_test ;;
    *) echo "unknown step: $step (build, sizes, serve, test)" >&2; exit 2 ;;
  esac
done
