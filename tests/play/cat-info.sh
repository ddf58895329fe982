#!/usr/bin/env bash
# cat-info.sh BIN: a kitten kept from a litter is reported once, with its looks, its parents and where it came from,
# as the server's analytics data of it asks, and the server then forgets that data.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

timeout 600 "$bin/velmora-drive" --data-dir "$data/game" >"$data/out" 2>&1 <<'SCRIPT' || { cat "$data/out"; exit 1; }
wait-view SanctuaryScreen
tap BreedingSection
wait-view NurseryScreen
tap Breed
wait-view BreedingSelect
tap Mother/Stage/Previous
expect "Bella"
tap Buttons/Breed
wait-view NurseryScreen
advance 5
wait 0.5
tap Meet
wait-view CatReveal 8
back
wait 0.5
tap "Great!"
wait 1.5
tap Continue
wait-view SanctuaryScreen 10
expect "3/6"
wait 2
restart
wait-view SanctuaryScreen
wait 2
SCRIPT

python3 - "$data/game/analytics/mobile-analytics.jsonl" <<'PY' || { cat "$data/out"; exit 1; }
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
infos = [e for e in events if e.get("event") == "Cat Info"]
gains = [e for e in events if e.get("event") == "Currency Gained" and e["attributes"].get("currencyType") == "Cat"]
if len(infos) != 1 or len(gains) != 1:
    sys.exit(f"expected one Cat Info and one cat gained, got {len(infos)} and {len(gains)}")
info = infos[0]
wanted = {"catSource": "breeding", "catGender": None, "catEyes": None, "catBody": None}
missing = [key for key in wanted if key not in info["attributes"]]
if missing or info["attributes"]["catSource"] != "breeding" or "catMotherID" not in info["metrics"]:
    sys.exit(f"Cat Info lacks {missing}: {info}")
if gains[0]["attributes"]["exchangedFor"] != "breeding" or gains[0]["metrics"]["catID"] != info["metrics"]["catID"]:
    sys.exit(f"the gain is not of that kitten: {gains[0]}")
PY
