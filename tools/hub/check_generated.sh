#!/usr/bin/env bash
# Writes the hub's generated assets again into a temporary tree and compares them with the
# checked-in ones: the operating room prefab and the hub's sprite entries of assets/sprites.json.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/hub/nose_room.py" "$work/hub_nose_surgery.json"
cmp "$work/hub_nose_surgery.json" "$root/assets/prefabs/hub_nose_surgery.json" ||
  { echo "assets/prefabs/hub_nose_surgery.json differs from what tools/hub/nose_room.py writes" >&2; exit 1; }
cp "$root/assets/sprites.json" "$work/sprites.json"
python3 "$root/tools/hub/hub_sprites.py" "$work/sprites.json"
cmp "$work/sprites.json" "$root/assets/sprites.json" ||
  { echo "assets/sprites.json: the hub_* entries differ from what tools/hub/hub_sprites.py writes" >&2; exit 1; }
echo "hub generated assets: up to date"
