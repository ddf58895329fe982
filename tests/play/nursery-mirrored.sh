#!/usr/bin/env bash
# nursery-mirrored.sh BIN: read from the right, the nursery's visitors stand down the right of the screen, as the HUD's
# corners change sides, and a visitor's details open beside them on the left, their pointers turned to the list.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

timeout 600 "$bin/velmora-drive" --data-dir "$data/game" --size 1280x720 >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
tap BreedingSection
wait-view NurseryScreen
wait 1
where Visitors/List
language arabic
wait 0.5
where Visitors/List
shot nursery-mirrored-arabic.jpg
tap List/Visitor1
wait 1
expect-apart Details Visitors/List
shot nursery-visitor-arabic.jpg
SCRIPT

python3 - "$data/out" <<'PY' || { cat "$data/out"; exit 1; }
import json, sys
points = [json.loads(line) for line in open(sys.argv[1]) if line.startswith('{"target"')]
assert len(points) == 2, points
english, arabic = points
assert english["x"] < 640, f"in English the visitors stand at {english['x']}, not on the left"
assert arabic["x"] > 640, f"in Arabic the visitors stand at {arabic['x']}, not on the right"
assert abs((1280 - arabic["x"]) - english["x"]) <= 2, f"not mirrored: {english['x']} and {arabic['x']}"
PY
