#!/usr/bin/env bash
# score-mirrored.sh BIN: read from the right, the score screen stands its photo on the right and its score on the left,
# as the feeds do: the score's button at its mirror place across the window, and the photo clear of the score.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

timeout 600 "$bin/velmora-drive" --data-dir "$data/game" --size 1280x720 >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
wait 2
include tests/play/steps/chapter-one.play
tap Play
include tests/play/steps/take-photo.play
wait 3
expect-apart SafeArea/Photo SafeArea/Panel 40
where "Next"
language arabic
wait 0.5
expect-apart SafeArea/Photo SafeArea/Panel 40
where "التالي"
shot score-mirrored-arabic.jpg
SCRIPT

python3 - "$data/out" <<'PY' || { cat "$data/out"; exit 1; }
import json, sys
points = [json.loads(line) for line in open(sys.argv[1]) if line.startswith('{"target"')]
assert len(points) == 2, points
english, arabic = points
assert english["x"] > 640, f"in English the score stands at {english['x']}, not on the right"
assert arabic["x"] < 640, f"in Arabic the score stands at {arabic['x']}, not on the left"
assert abs((1280 - arabic["x"]) - english["x"]) <= 2, f"not mirrored: {english['x']} and {arabic['x']}"
PY
