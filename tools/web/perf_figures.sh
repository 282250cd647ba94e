#!/usr/bin/env bash
# Prints the browser build's drawing figures (tests/web/perf_figures.mjs) with the machine they
# were taken on: the CPU model, the load average before and after, the command.
# Usage: tools/web/perf_figures.sh [--dir DIR]... [--demo-seconds N] [--idle-seconds N]
#   (default: build/web, built first when missing). To compare with another branch, build its page
#   (tools/web.sh build), copy build/web aside, and pass both with --dir.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/deps.sh web browser
[ -f build/web/index.html ] || tools/web.sh build
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
echo "command: tools/web/perf_figures.sh $*"
echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//') ($(nproc) cores)"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 node tests/web/perf_figures.mjs "$@"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "(the machine is shared: figures move with its load)"
