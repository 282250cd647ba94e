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
  "tools/theatre/scar_prefab.py|assets/prefabs/hub_scar.json"
  "tools/emergency/scene.py|assets/prefabs/emergency.json"
  "tools/ward/counter_prefab.py|assets/prefabs/hub_counter.json"
  "tools/hub/nose_room.py|assets/prefabs/hub_nose_surgery.json"
  "tools/sprite_block.py|assets/sprites.json"
  "tools/minigames/mini_game_one.py|assets/prefabs/hub_mini_game_one.json"
  "tools/minigames/mini_game_two.py|assets/prefabs/hub_mini_game_two.json"
  "tools/minigames/lips.py|assets/prefabs/hub_lips.json"
  "tools/minigames/hair_sampling.py|assets/prefabs/hub_hair_sampling.json"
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

# Generators that write a folder of e2e parts: every file there that names the generator on its
# first line is the generator's, and the generator writes no other.
FOLDER_GENERATORS=(
  "tools/emergency/plays.py|tests/e2e/parts"
)
parts=0
for g in "${FOLDER_GENERATORS[@]}"; do
  script=${g%%|*}
  folder=${g#*|}
  mkdir -p "$tmp/$folder"
  if ! python3 "$script" "$tmp/$folder"; then
    echo "regen: $script failed" >&2
    failed=1
    continue
  fi
  for file in "$tmp/$folder"/*; do
    name=$folder/$(basename "$file")
    parts=$((parts + 1))
    if ! head -n 1 "$file" | grep -q "Written by $script"; then
      echo "regen: $name: its first line does not name $script" >&2
      failed=1
    elif ! cmp -s "$file" "$name"; then
      if [ "$write" = 1 ]; then
        cp "$file" "$name"
        echo "regen: wrote $name"
      else
        echo "regen: $name differs from what $script writes (edit the script, then tools/regen.sh --write)" >&2
        diff -u "$name" "$file" 2>&1 | head -n 20 >&2 || true
        failed=1
      fi
    fi
  done
  for kept in $(grep -l "^# Written by $script" "$folder"/* 2>/dev/null); do
    if [ ! -e "$tmp/$kept" ]; then
      echo "regen: $kept names $script, which no longer writes it" >&2
      failed=1
    fi
  done
done

# The hand-written ward scene binds its ward controller to the emergency prefab's parts.
python3 tools/emergency/scene.py --check-ward assets/scenes/GamePlayReceptionAndEmergency.json || failed=1
if ! head -n 1 apps/desktop/hot_code.txt | grep -q "Written by tools/hot_code.sh"; then
  echo "regen: apps/desktop/hot_code.txt: its first line does not name tools/hot_code.sh" >&2
  failed=1
fi

if [ "$failed" = 0 ]; then
  echo "regen: $((${#GENERATORS[@]} + parts)) generated files as their generators write them"
fi
exit "$failed"
