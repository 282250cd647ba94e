#!/usr/bin/env bash
# The code style, checked: clang-format (.clang-format) over the C++ of engine/ game/ apps/ tests/
# bench/, black (pyproject.toml) over the Python of tools/ and tests/. A file that differs is named
# and the run fails. --write formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
write=0
[ "${1:-}" = "--write" ] && write=1

mapfile -t cpp < <(git ls-files -co --exclude-standard 'engine/*.cpp' 'engine/*.h' 'game/*.cpp' 'game/*.h' \
  'apps/*.cpp' 'apps/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' | sort -u)
mapfile -t py < <(git ls-files -co --exclude-standard 'tools/*.py' 'tests/*.py' | sort -u)

if [ "$write" = 1 ]; then
  clang-format -i "${cpp[@]}"
  black -q "${py[@]}"
  echo "style: formatted ${#cpp[@]} C++ and ${#py[@]} Python files"
  exit 0
fi

failed=0
bad=$(clang-format --dry-run "${cpp[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "style: not as clang-format writes them (tools/style.sh --write):" >&2
  sed 's/^/  /' <<<"$bad" >&2
  failed=1
fi
if ! black -q --check "${py[@]}" 2>/dev/null; then
  echo "style: not as black writes them (tools/style.sh --write):" >&2
  black --check "${py[@]}" 2>&1 | sed -n 's/^would reformat /  /p' >&2
  failed=1
fi
[ "$failed" = 0 ] && echo "style: ${#cpp[@]} C++ and ${#py[@]} Python files as the formatters write them"
exit "$failed"
