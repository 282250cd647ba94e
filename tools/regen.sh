#!/usr/bin/env bash
# Runs every generator of a committed file into a temporary tree and compares what it writes with
# the repository: a file that differs is named and the run fails. --write writes them in place.
# Each generated file's first line names its writer; a file is either generated whole or edited by
# hand, never both (apps/desktop/hot_code.txt is measured, by tools/hot_code.sh: only its first
# line is checked here).
set -euo pipefail
cd "$(dirname "$0")/.."
write=0
[ "${1:-}" = "--write" ] && write=1

# generator | the file it writes
GENERATORS=(
  "tools/theatre/nose_scene.py|assets/scenes/GamePlayNose.json"
  "tools/theatre/foot_scene.py|assets/scenes/GamePlayFoot.json"
  "tools/theatre/hand_scene.py|assets/scenes/GamePlayHand.json"
  "tools/theatre/surgery_menus.py|assets/prefabs/surgery_menus.json"
  "tools/emergency/scene.py|assets/prefabs/emergency.json"
  "tools/sprite_block.py|assets/sprites.json"
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
for g in "${GENERATORS[@]}"; do
  script=${g%%|*}
  file=${g#*|}
  mkdir -p "$tmp/$(dirname "$file")"
  if ! python3 "$script" "$tmp/$file"; then
    echo "regen: $script failed" >&2
    failed=1
    continue
  fi
  if ! head -n 2 "$tmp/$file" | grep -q "Written by $script"; then
    echo "regen: $file: its first lines do not name $script" >&2
    failed=1
  fi
  if ! cmp -s "$tmp/$file" "$file"; then
    if [ "$write" = 1 ]; then
      cp "$tmp/$file" "$file"
      echo "regen: wrote $file"
    else
      echo "regen: $file differs from what $script writes (edit the script, then tools/regen.sh --write)" >&2
      diff -u "$file" "$tmp/$file" | head -n 20 >&2 || true
      failed=1
    fi
  fi
done

# The hand-written ward scene binds its ward controller to the emergency prefab's parts.
python3 tools/emergency/scene.py --check-ward assets/scenes/GamePlayReceptionAndEmergency.json || failed=1
if ! head -n 1 apps/desktop/hot_code.txt | grep -q "Written by tools/hot_code.sh"; then
  echo "regen: apps/desktop/hot_code.txt: its first line does not name tools/hot_code.sh" >&2
  failed=1
fi

if [ "$failed" = 0 ]; then
  echo "regen: ${#GENERATORS[@]} generated files as their generators write them"
fi
exit "$failed"
