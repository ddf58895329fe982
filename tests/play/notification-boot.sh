#!/usr/bin/env bash
# notification-boot.sh BIN: the game quits with a breed running, so the nursery's notification is scheduled; tapped,
# it starts the game, which boots first and then opens the nursery, and counts the link it was opened with.
set -uo pipefail
bin=$1 data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen

play() {
    timeout 600 "$bin/velmora-drive" --data-dir "$data/player" "$@" >"$data/out" 2>&1 || { cat "$data/out"; exit 1; }
}

play <<'SCRIPT'
wait-view SanctuaryScreen
tap BreedingSection
wait-view NurseryScreen
tap Breed
wait-view BreedingSelect
tap Buttons/Breed
wait-view NurseryScreen
trigger GoToSanctuary
wait-view SanctuaryScreen
SCRIPT
python3 - "$data/player/notifications.json" <<'CHECK' || exit 1
import json, sys
links = [json.loads(one["payload"]).get("deep_link") for one in json.load(open(sys.argv[1]))["scheduled"]]
wanted = "/Nursery?id=4&source=local&title=notif.breed_collect_title&body=notif.breed_collect_desc"
if wanted not in links:
    sys.exit("quitting scheduled no nursery notification: %s" % links)
CHECK

# The nursery's by its id: another of the day's notifications may be due first, such as the end of a contest.
play --tap-notification 4 <<'SCRIPT'
wait-view NurseryScreen 30
expect "Expecting kittens"
trigger GoToSanctuary
wait-view SanctuaryScreen
wait 2
expect-not "Expecting kittens"
SCRIPT
grep -q '"impressionName":"breed-collect-title_breed-collect-desc"' "$data/player/analytics/"*.jsonl ||
    { echo "the link was not counted"; exit 1; }
echo "notification-boot: passed"
